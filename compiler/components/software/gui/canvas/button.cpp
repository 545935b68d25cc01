#include "button.hpp"

#include "canvas/steps.hpp"
#include "core/binding_code.hpp"
#include "core/tk.hpp"

namespace vistrel {

using detail::operator""_w;

CompiledButton::CompiledButton(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y, Value width,
                               Value height, Value border_enabled, Value border_size, Value border_color)
    : CompiledWidget(win, std::move(id)),
      back_color_(std::move(back_color)),
      pos_x_(std::move(pos_x)),
      pos_y_(std::move(pos_y)),
      width_(std::move(width)),
      height_(std::move(height)),
      border_enabled_(std::move(border_enabled)),
      border_size_(std::move(border_size)),
      border_color_(std::move(border_color)) {
    detail::Interp& tk = *interp_;
    btn_frame_ = tk.child_path(win.path());
    const std::string canvas = tk.child_path(btn_frame_);
    // Options go with the creating commands: the same windows, fewer calls.
    tk.call({"frame"_w, btn_frame_, "-highlightbackground"_w, border_color_, "-highlightthickness"_w,
             border_enabled_.truthy() ? border_size_ : Value(0), "-bd"_w, 0, "-bg"_w, back_color_});
    set_windows(canvas, btn_frame_);
    tk.call({"canvas"_w, canvas, "-bg"_w, back_color_, "-width"_w, width_, "-height"_w, height_, "-relief"_w, "sunken"_w});
    properties_ = PropertyMap{
        {"id", id_},
        {"width", width_},
        {"height", height_},
        {"backColor", back_color_},
        {"posX", pos_x_},
        {"posY", pos_y_},
        {"border", PropertyMap{{"enabled", border_enabled_}, {"borderSize", border_size_}, {"borderColor", border_color_}}},
        {"image", PropertyMap{{"enabled", false}, {"imageName", ""}, {"imageAlign", ""}, {"width", width_}, {"height", height_}}},
        {"background", false},
        {"bgImageName", ""},
        {"textFont", PropertyMap{{"bold", false}, {"italic", false}, {"size", 12}, {"family", "Arial"}, {"textAlign", ""}}},
        {"text", ""},
        {"foreColor", "#000000"},
    };
    tk.call({"place"_w, outer_word(), "-x"_w, pos_x_, "-y"_w, pos_y_, "-width"_w, width_, "-height"_w, height_});
    tk.call({"pack"_w, detail::path_word(*this)});
    bg_image_ = detail::create_item(*this, "image"_w);
    btn_img_ = detail::create_item(*this, "image"_w);
    btn_text_ = detail::create_item(*this, "text"_w);
}

CompiledButton::~CompiledButton() { destroy_windows(); }

const std::string& CompiledButton::image_tk() const noexcept { return image_tk_.name(); }
const std::string& CompiledButton::bg_image_tk() const noexcept { return bg_image_tk_.name(); }

void CompiledButton::display_text(const Value& text, const Value& coords, const Value& font_family,
                                  const Value& font_size, const Value& color, const Value& is_bold,
                                  const Value& is_italic, const Value& anchor, const Value& text_align) {
    const Value align = text_align;  // the argument may live in the record put_text replaces
    detail::put_text(*this, btn_text_, properties_, text, coords, font_family, font_size, color, is_bold, is_italic,
                     anchor, text_align);
    set_property("textFont/textAlign", align);
}

void CompiledButton::display_image(const Value& img_name, const Value& width, const Value& height,
                                   const Value& coords, const Value& anchor, const Value& image_align) {
    const Value align = image_align;  // the argument may live in the record put_image replaces
    detail::put_image(*this, btn_img_, image_tk_, properties_, img_name, width, height, coords, anchor, image_align);
    set_property("image/imageAlign", align);
}

void CompiledButton::display_bg_image(const Value& img_name, const Value& width, const Value& height) {
    detail::put_bg_image(*this, bg_image_, bg_image_tk_, properties_, img_name, width, height);
}

void CompiledButton::process_set_property(std::string_view property_name, const Value& value,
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
        else if (property_name == "border")
            apply_border_subproperty(*this, outer_word(), key, value);
        return;
    }
    place_position(outer_word(), property_name, value) ||
        apply_frame_property(*this, outer_word(), property_name, value) ||
        apply_text_property(*this, btn_text_, property_name, value) ||
        apply_background_property(*this, bg_image_, bg_image_tk_, properties_, property_name, value);
}

}  // namespace vistrel

namespace vistrel::detail {

const ClassCode& compiled_button_code() {
    using B = Bind<CompiledButton>;
    static constexpr OpCode ops[] = {
        B::op<&CompiledButton::display_text>("display_text"),
        B::op<&CompiledButton::display_image>("display_image"),
        B::op<&CompiledButton::display_bg_image>("display_bg_image"),
        B::op<&CompiledButton::process_set_property>("process_set_property"),
        B::op<&CompiledButton::set_property>("set_property"),
        B::op<&CompiledButton::get_property>("get_property"),
    };
    static constexpr ClassCode code{"CompiledButton", B::constructor<const Window&, Value, Value, Value, Value, Value, Value, Value, Value, Value>(), ops};
    return code;
}

}  // namespace vistrel::detail
