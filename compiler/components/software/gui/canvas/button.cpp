/*
 * Builds a button drawn on a Tk canvas inside a placed frame, whose highlight ring serves as the
 * border, and sends later property changes to the steps that redraw it. The constructor makes the
 * windows first, then the property map that later row actions read, then the canvas items.
 * process_set_property picks its action from a table of rows keyed by property name and, for
 * records, by sub-key. class_code lists the operations and the constructor's argument types under
 * the names the binding code looks up.
 */
#include "button.hpp"

#include "core/binding_code.hpp"
#include "core/limits.hpp"
#include "core/rows.hpp"
#include "core/tk.hpp"

namespace vistrel {

using detail::operator""_w;

CompiledButton::CompiledButton(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y, Value width,
                               Value height, Value border_enabled, Value border_size, Value border_color)
    : CanvasTextWidget(win, std::move(id)),
      back_color_(std::move(back_color)),
      pos_x_(std::move(pos_x)),
      pos_y_(std::move(pos_y)),
      width_(std::move(width)),
      height_(std::move(height)),
      border_enabled_(std::move(border_enabled)),
      border_size_(std::move(border_size)),
      border_color_(std::move(border_color)) {
    // The windows must exist before anything else, because make_item addresses the canvas path
    // that this step sets. The ring's thickness is checked and used only while border_enabled is
    // truthy; otherwise the frame gets a thickness of 0.
    make_framed_canvas(win, back_color_, pos_x_, pos_y_, width_, height_, border_enabled_, border_size_,
                       border_color_);
    // The "border" record's sub-keys are the three keys apply_border handles. The "image" record
    // starts with the widget's own width and height, which apply_image later aligns and reloads
    // within.
    properties_ = PropertyMap{
        {"id", id_},
        {"width", width_},
        {"height", height_},
        {"backColor", back_color_},
        {"posX", pos_x_},
        {"posY", pos_y_},
        {"border", PropertyMap{{"enabled", border_enabled_}, {"borderSize", border_size_}, {"borderColor", border_color_}}},
        {"image", image_record(width_, height_)},
        {"background", false},
        {"bgImageName", ""},
        {"textFont", text_font_record()},
        {"text", ""},
        {"foreColor", "#000000"},
    };
    // Tk stacks canvas items in the order they are made, so making the background, then the
    // foreground image, then the text puts the text on top of both images.
    make_image_items(true);
    btn_text_ = make_item("text");
}

CompiledButton::~CompiledButton() { destroy_windows(); }

void CompiledButton::display_bg_image(Value img_name, Value width, Value height) {
    put_bg_image(std::move(img_name), std::move(width), std::move(height));
}

void CompiledButton::apply_border(const Value& value, std::string_view key) {
    detail::Interp& tk = *interp_;
    if (key == "enabled")
        // Turning the ring on gives it 1 pixel, not the stored "borderSize".
        tk.call({detail::outer_word(*this), "configure"_w, "-highlightthickness"_w, value.truthy() ? 1 : 0});
    else if (key == "borderSize") {
        // The thickness is checked before Tk sees it, for the int-wrapping reason given in
        // make_framed_canvas. This key sets the thickness whatever "enabled" holds, so a nonzero
        // size shows the ring even while it is disabled.
        detail::check_pixels(tk, value, "borderSize");
        tk.call({detail::outer_word(*this), "configure"_w, "-highlightthickness"_w, value});
    } else if (key == "borderColor")
        tk.call({detail::outer_word(*this), "configure"_w, "-highlightbackground"_w, value});
}

void CompiledButton::process_set_property(std::string_view property_name, const Value& value,
                                          const Value& sub_property) {
    using R = detail::Rows<CompiledButton>;
    // The textAlign row handles that one key. The plain "textFont" row rebuilds the font for the
    // record's other keys. Each flat row receives the whole value of its property.
    static constexpr R::Row rows[] = {
        R::record<&CompiledButton::apply_image>("image"),  // enabled, imageAlign, imageName, width, height
        R::key<&CompiledButton::align_text>("textFont", "textAlign"),
        R::record<&CompiledButton::rebuild_font>("textFont"),
        R::record<&CompiledButton::apply_border>("border"),  // enabled, borderSize, borderColor
        R::flat<&CompiledButton::frame_width>("width"),       // frame, then canvas: -width
        R::flat<&CompiledButton::frame_height>("height"),     // -height
        R::flat<&CompiledButton::frame_back_color>("backColor"),  // -bg
        R::flat<&CompiledButton::place_x>("posX"),
        R::flat<&CompiledButton::place_y>("posY"),
        R::flat<&CompiledButton::item_text>("text"),       // text item -text
        R::flat<&CompiledButton::item_fill>("foreColor"),  // text item -fill
        R::flat<&CompiledButton::show_background>("background"),
        R::flat<&CompiledButton::load_background>("bgImageName"),
    };
    // Selects the row that matches property_name and sub_property and runs its member function on
    // this button.
    detail::apply_rows(rows, *this, property_name, value, sub_property);
}

}  // namespace vistrel

namespace vistrel::detail {

template <>
const ClassCode& class_code<CompiledButton>() {
    using B = Bind<CompiledButton>;
    static constexpr OpCode ops[] = {
        B::op<&CompiledButton::display_text>("display_text"),
        B::op<&CompiledButton::display_image>("display_image"),
        B::op<&CompiledButton::display_bg_image>("display_bg_image"),
        B::op<&CompiledButton::process_set_property>("process_set_property"),
        B::op<&CompiledButton::set_property>("set_property"),
        B::op<&CompiledButton::get_property>("get_property"),
    };
    // The template arguments repeat the constructor's parameter list in order: the window, then
    // the nine Values from id through border_color.
    static constexpr ClassCode code = B::code<const Window&, Value, Value, Value, Value, Value, Value, Value, Value, Value>(ops);
    return code;
}

}  // namespace vistrel::detail
