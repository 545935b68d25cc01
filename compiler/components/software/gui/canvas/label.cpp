/*
 * Builds a label from a framed canvas that holds an image item under a text item, and routes each
 * property change through a row table to the frame, the canvas or an item. The constructor makes
 * the windows, fills the stored properties with their defaults and then creates the items.
 * class_code exposes the constructor and the methods by name.
 */
#include "label.hpp"

#include "core/binding_code.hpp"
#include "core/rows.hpp"

namespace vistrel {

CompiledLabel::CompiledLabel(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y, Value width,
                             Value height)
    : CanvasTextWidget(win, std::move(id)) {
    make_framed_canvas(win, back_color, pos_x, pos_y, width, height);
    // `id` was moved into the base class, so the map reads `id_` rather than the moved-from
    // parameter.
    properties_ = PropertyMap{
        {"id", id_},
        {"width", width},
        {"height", height},
        {"backColor", back_color},
        {"posX", pos_x},
        {"posY", pos_y},
        {"image", image_record(width, height)},
        {"textFont", text_font_record()},
        {"text", ""},
        {"foreColor", "#000000"},
    };
    // false creates no background item. The text item is created after the image item, and a Tk
    // canvas draws later items on top, so the text shows over the image.
    make_image_items(false);
    btn_text_ = make_item("text");
}

CompiledLabel::~CompiledLabel() { destroy_windows(); }

void CompiledLabel::process_set_property(std::string_view property_name, const Value& value,
                                         const Value& sub_property) {
    using R = detail::Rows<CompiledLabel>;
    // The textFont property has two rows: the textAlign key goes to align_text, and the rest of
    // the record goes to rebuild_font.
    static constexpr R::Row rows[] = {
        R::record<&CompiledLabel::apply_image>("image"),  // enabled, imageAlign, imageName, width, height
        R::key<&CompiledLabel::align_text>("textFont", "textAlign"),
        R::record<&CompiledLabel::rebuild_font>("textFont"),
        R::flat<&CompiledLabel::frame_width>("width"),           // frame, then canvas: -width
        R::flat<&CompiledLabel::frame_height>("height"),         // -height
        R::flat<&CompiledLabel::frame_back_color>("backColor"),  // -bg
        R::flat<&CompiledLabel::place_x>("posX"),
        R::flat<&CompiledLabel::place_y>("posY"),
        R::flat<&CompiledLabel::item_text>("text"),       // text item -text
        R::flat<&CompiledLabel::item_fill>("foreColor"),  // text item -fill
    };
    detail::apply_rows(rows, *this, property_name, value, sub_property);
}

}  // namespace vistrel

namespace vistrel::detail {

template <>
const ClassCode& class_code<CompiledLabel>() {
    using B = Bind<CompiledLabel>;
    static constexpr OpCode ops[] = {
        B::op<&CompiledLabel::display_text>("display_text"),
        B::op<&CompiledLabel::display_image>("display_image"),
        B::op<&CompiledLabel::process_set_property>("process_set_property"),
        B::op<&CompiledLabel::set_property>("set_property"),
        B::op<&CompiledLabel::get_property>("get_property"),
    };
    // The type list must match the constructor's parameters in the same order: the Window, then
    // six values.
    static constexpr ClassCode code = B::code<const Window&, Value, Value, Value, Value, Value, Value>(ops);
    return code;
}

}  // namespace vistrel::detail
