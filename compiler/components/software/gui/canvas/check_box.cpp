#include "check_box.hpp"

#include "canvas/font.hpp"
#include "core/binding_code.hpp"
#include "core/errors.hpp"
#include "core/path.hpp"
#include "core/rows.hpp"
#include "core/tk.hpp"

namespace vistrel {

using detail::operator""_w;

namespace {

// The variable value for a "checked" value. Tk's check button compares its
// variable with "1" and "0" as text, so every accepted form becomes one of
// the two: a truth value or an integer by its truth, a string only when it
// is a boolean word ("yes", "Off", "TRUE", "0"). Anything else (another
// string, a floating-point number, none, a list, ...) is refused.
int tick(detail::Interp& tk, const Value& checked) {
    switch (checked.kind()) {
        case Value::Kind::Bool:
            return checked.as_bool() ? 1 : 0;
        case Value::Kind::Int:
            return checked.as_int() != 0 ? 1 : 0;
        case Value::Kind::String: {
            // Tcl's strict reading, that of `string is boolean -strict`: "1",
            // "0" or a boolean word, with Tcl's own message for the rest.
            // (Tcl_GetBooleanFromObj would also take "2", "1.5" or "0x10".)
            const detail::TclObj text = detail::to_tcl(checked);
            int b = 0;
            if (Tcl_GetBoolean(tk.raw(), Tcl_GetString(text.get()), &b) != TCL_OK) tk.throw_error();
            return b ? 1 : 0;
        }
        default:
            throw ToolkitError("expected boolean value but got " + checked.str());
    }
}

}  // namespace

CompiledCheckBox::CompiledCheckBox(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y,
                                   Value width, Value height, Value check_state, Value checked)
    : CanvasChoiceWidget(win, std::move(id)), checked_(std::move(checked)), check_state_(std::move(check_state)) {
    make_choice_canvas(win, back_color, pos_x, pos_y, width, height);
    properties_ = PropertyMap{
        {"id", id_},
        {"width", width},
        {"height", height},
        {"backColor", back_color},
        {"posX", pos_x},
        {"posY", pos_y},
        {"checkState", check_state_},
        {"checked", checked_},
        {"image", image_record(width, height)},
        {"background", false},
        {"bgImageName", ""},
        {"textFont", text_font_record()},
        {"text", ""},
        {"foreColor", "#000000"},
    };
    make_image_items(true);
}

CompiledCheckBox::~CompiledCheckBox() { destroy_windows(); }

std::string CompiledCheckBox::value() const { return values_.empty() ? std::string() : values_.back()->name(); }

detail::Variable& CompiledCheckBox::newest_value() const {
    if (values_.empty()) throw MissingMemberError("value");
    return *values_.back();
}

const std::string& CompiledCheckBox::newest_checkbox() const {
    if (checkbox_.empty()) throw MissingMemberError("checkbox");
    return checkbox_;
}

Value CompiledCheckBox::read_live_key() const { return newest_value().get_bool(); }

void CompiledCheckBox::display_checkbox(Value text, Value coords, Value font_family, Value font_size, Value color,
                                        Value is_bold, Value is_italic, Value anchor, Value text_align) {
    detail::Interp& tk = *interp_;
    const detail::TclObj font = detail::build_font(tk, font_family, font_size, is_bold, is_italic);
    detail::unpack_coords(coords);  // checked, not used
    // The new variable and check button become the widget's together, once
    // both stand: a refused option leaves "checked" on the button it had.
    auto variable = std::make_unique<detail::Variable>(interp_, tick(tk, checked_));
    values_.reserve(values_.size() + 1);
    detail::NewNames names(tk);
    const std::string button = names.child_path(check_frame_);
    tk.run_dropping_global({"checkbutton"_w, button, "-text"_w, text, "-variable"_w, variable->name(), "-font"_w,
                            font, "-fg"_w, color, "-anchor"_w, anchor},
                           button.substr(button.rfind('.') + 1));
    pack_or_drop(button, anchor, true);
    values_.push_back(std::move(variable));
    checkbox_ = button;
    properties_.set("text", text);
    properties_.set("textFont", detail::text_font_record(is_bold, is_italic, font_size, font_family, text_align));
}

// ---- Row actions ----

void CompiledCheckBox::set_checked(const Value& checked) {
    detail::Variable& variable = newest_value();
    variable.set(tick(*interp_, checked));
}

void CompiledCheckBox::checkbox_font() {
    const detail::TclObj font = detail::record_font(*interp_, properties_);
    interp_->call({newest_checkbox(), "configure"_w, "-font"_w, font});
}

void CompiledCheckBox::checkbox_back_color(const Value& color) {
    frame_back_color(color);
    interp_->call({newest_checkbox(), "configure"_w, "-bg"_w, color});
}

void CompiledCheckBox::checkbox_text(const Value& text) {
    interp_->call({newest_checkbox(), "configure"_w, "-text"_w, text});
}

void CompiledCheckBox::checkbox_fore_color(const Value& color) {
    interp_->call({newest_checkbox(), "configure"_w, "-fg"_w, color});
}

void CompiledCheckBox::process_set_property(std::string_view property_name, const Value& value,
                                            const Value& sub_property) {
    using R = detail::Rows<CompiledCheckBox>;
    static constexpr R::Row rows[] = {
        // enabled, imageAlign, imageName, width, height: a reload uses the value just set
        R::record<&CompiledCheckBox::apply_image_from_value>("image"),
        R::key("textFont", "textAlign", R::stored_only),  // the caption is the check button's, not aligned
        R::record<&CompiledCheckBox::checkbox_font>("textFont"),   // newest check button -font
        R::flat<&CompiledCheckBox::frame_width>("width"),          // canvas -width; check_frame keeps its size
        R::flat<&CompiledCheckBox::frame_height>("height"),        // canvas -height
        R::flat<&CompiledCheckBox::checkbox_back_color>("backColor"),  // canvas, then check button -bg
        R::flat<&CompiledCheckBox::place_x>("posX"),
        R::flat<&CompiledCheckBox::place_y>("posY"),
        R::flat<&CompiledCheckBox::checkbox_text>("text"),            // check button -text
        R::flat<&CompiledCheckBox::checkbox_fore_color>("foreColor"),  // check button -fg
        R::flat<&CompiledCheckBox::set_checked>("checked"),            // variable: 1 or 0
        R::flat<&CompiledCheckBox::show_background>("background"),
        R::flat<&CompiledCheckBox::load_background>("bgImageName"),
    };
    detail::apply_rows(rows, *this, property_name, value, sub_property);
}

}  // namespace vistrel

namespace vistrel::detail {

template <>
const ClassCode& class_code<CompiledCheckBox>() {
    using B = Bind<CompiledCheckBox>;
    static constexpr OpCode ops[] = {
        B::op<&CompiledCheckBox::display_checkbox>("display_checkbox"),
        B::op<&CompiledCheckBox::display_image>("display_image"),
        B::op<&CompiledCheckBox::display_bg_image>("display_bg_image"),
        B::op<&CompiledCheckBox::process_set_property>("process_set_property"),
        B::op<&CompiledCheckBox::set_property>("set_property"),
        B::op<&CompiledCheckBox::get_property>("get_property"),
    };
    static constexpr ClassCode code =
        B::code<const Window&, Value, Value, Value, Value, Value, Value, Value, Value>(ops);
    return code;
}

}  // namespace vistrel::detail
