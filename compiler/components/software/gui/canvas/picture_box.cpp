/*
 * Builds a picture box: a placed frame with a canvas that carries a background image item and a
 * foreground image item, and no text. The constructor makes the windows and stores defaults, with
 * "background" false and an empty "bgImageName", before it creates the items. Property changes go
 * through a row table, and class_code binds the constructor and the methods by name.
 */
#include "picture_box.hpp"

#include "core/binding_code.hpp"
#include "core/rows.hpp"

namespace vistrel {

CompiledPictureBox::CompiledPictureBox(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y,
                                       Value width, Value height)
    : CanvasPictureWidget(win, std::move(id)) {
    make_framed_canvas(win, back_color, pos_x, pos_y, width, height);
    // `id` was moved into the base class, so the map takes `id_` and not the parameter.
    properties_ = PropertyMap{
        {"id", id_},
        {"width", width},
        {"height", height},
        {"backColor", back_color},
        {"posX", pos_x},
        {"posY", pos_y},
        {"image", image_record(width, height)},
        {"background", false},
        {"bgImageName", ""},
    };
    // true adds a background item, created before the foreground one, so the foreground draws
    // above it on the canvas.
    make_image_items(true);
}

CompiledPictureBox::~CompiledPictureBox() { destroy_windows(); }

void CompiledPictureBox::process_set_property(std::string_view property_name, const Value& value,
                                              const Value& sub_property) {
    using R = detail::Rows<CompiledPictureBox>;
    // There are no textFont, text or foreColor rows, because a picture box stores no text
    // properties.
    static constexpr R::Row rows[] = {
        // enabled, imageAlign, imageName, width, height: a reload uses the value just set
        R::record<&CompiledPictureBox::apply_image_from_value>("image"),
        R::flat<&CompiledPictureBox::frame_width>("width"),  // frame, then canvas -width; the placed size stays
        R::flat<&CompiledPictureBox::frame_height>("height"),         // -height
        R::flat<&CompiledPictureBox::frame_back_color>("backColor"),  // -bg
        R::flat<&CompiledPictureBox::place_x>("posX"),
        R::flat<&CompiledPictureBox::place_y>("posY"),
        R::flat<&CompiledPictureBox::show_background>("background"),
        R::flat<&CompiledPictureBox::load_background>("bgImageName"),
    };
    detail::apply_rows(rows, *this, property_name, value, sub_property);
}

}  // namespace vistrel

namespace vistrel::detail {

template <>
const ClassCode& class_code<CompiledPictureBox>() {
    using B = Bind<CompiledPictureBox>;
    static constexpr OpCode ops[] = {
        B::op<&CompiledPictureBox::display_image>("display_image"),
        B::op<&CompiledPictureBox::display_bg_image>("display_bg_image"),
        B::op<&CompiledPictureBox::process_set_property>("process_set_property"),
        B::op<&CompiledPictureBox::set_property>("set_property"),
        B::op<&CompiledPictureBox::get_property>("get_property"),
    };
    // The type list must match the constructor's seven parameters in order.
    static constexpr ClassCode code = B::code<const Window&, Value, Value, Value, Value, Value, Value>(ops);
    return code;
}

}  // namespace vistrel::detail
