#include "label.hpp"

#include "canvas/steps.hpp"
#include "core/binding_code.hpp"
#include "core/tk.hpp"

namespace vistrel {

using detail::operator""_w;

CompiledLabel::CompiledLabel(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y, Value width,
                             Value height)
    : CompiledWidget(win, std::move(id)) {
    detail::Interp& tk = *interp_;
    btn_frame_ = tk.child_path(win.path());
    const std::string canvas = tk.child_path(btn_frame_);
    tk.call({"frame"_w, btn_frame_, "-bg"_w, back_color});
    set_windows(canvas, btn_frame_);
    tk.call({"canvas"_w, canvas, "-bg"_w, back_color, "-width"_w, width, "-height"_w, height, "-relief"_w, "sunken"_w});
    tk.call({"place"_w, outer_word(), "-x"_w, pos_x, "-y"_w, pos_y, "-width"_w, width, "-height"_w, height});
    tk.call({"pack"_w, detail::path_word(*this)});
    properties_ = PropertyMap{
        {"id", id_},
        {"width", width},
        {"height", height},
        {"backColor", back_color},
        {"posX", pos_x},
        {"posY", pos_y},
        {"image", PropertyMap{{"enabled", false}, {"imageName", ""}, {"imageAlign", ""}, {"width", width}, {"height", height}}},
        {"textFont", PropertyMap{{"bold", false}, {"italic", false}, {"size", 12}, {"family", "Arial"}, {"textAlign", ""}}},
        {"text", ""},
        {"foreColor", "#000000"},
    };
    btn_img_ = detail::create_item(*this, "image"_w);
    btn_text_ = detail::create_item(*this, "text"_w);
}

CompiledLabel::~CompiledLabel() { destroy_windows(); }

const std::string& CompiledLabel::image_tk() const noexcept { return image_tk_.name(); }

void CompiledLabel::display_text(const Value& text, const Value& coords, const Value& font_family,
                                 const Value& font_size, const Value& color, const Value& is_bold,
                                 const Value& is_italic, const Value& anchor, const Value& text_align) {
    const Value align = text_align;  // the argument may live in the record put_text replaces
    detail::put_text(*this, btn_text_, properties_, text, coords, font_family, font_size, color, is_bold, is_italic,
                     anchor, text_align);
    set_property("textFont/textAlign", align);
}

void CompiledLabel::display_image(const Value& img_name, const Value& width, const Value& height,
                                  const Value& coords, const Value& anchor, const Value& image_align) {
    const Value align = image_align;  // the argument may live in the record put_image replaces
    detail::put_image(*this, btn_img_, image_tk_, properties_, img_name, width, height, coords, anchor, image_align);
    set_property("image/imageAlign", align);
}

void CompiledLabel::process_set_property(std::string_view property_name, const Value& value,
                                         const Value& sub_property) {
    using namespace detail;
    if (sub_property.truthy()) {
        const std::string_view key = record_key(sub_property);
        if (property_name == "image")
            apply_image_subproperty(*this, btn_img_, image_tk_, properties_, key, value);
        else if (property_name == "textFont" && key == "textAlign")
            align_text_item(*this, btn_text_, properties_, value);
        else if (property_name == "textFont")
            rebuild_text_font(*this, btn_text_, properties_);
        return;
    }
    place_position(outer_word(), property_name, value) ||
        apply_frame_property(*this, outer_word(), property_name, value) ||
        apply_text_property(*this, btn_text_, property_name, value);
}

}  // namespace vistrel

namespace vistrel::detail {

const ClassCode& compiled_label_code() {
    using B = Bind<CompiledLabel>;
    static constexpr OpCode ops[] = {
        B::op<&CompiledLabel::display_text>("display_text"),
        B::op<&CompiledLabel::display_image>("display_image"),
        B::op<&CompiledLabel::process_set_property>("process_set_property"),
        B::op<&CompiledLabel::set_property>("set_property"),
        B::op<&CompiledLabel::get_property>("get_property"),
    };
    static constexpr ClassCode code{"CompiledLabel", B::constructor<const Window&, Value, Value, Value, Value, Value, Value>(), ops};
    return code;
}

}  // namespace vistrel::detail
