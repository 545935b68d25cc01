/*
 * Builds a radio group: a canvas with background and foreground image items, a frame inside it
 * that holds Tk radio buttons, and one Tk variable that all the buttons share. display_radiobutton
 * adds one button per call and records its path for later option changes, and its text in the
 * stored "group" list. Property rows pass text, font and colour changes on to every recorded
 * button. "checkedBtn" writes the variable and is read back from it through read_live_key.
 */
#include "radio_group.hpp"

#include "core/binding_code.hpp"
#include "core/path.hpp"
#include "core/rows.hpp"
#include "core/tk.hpp"
#include "canvas/font.hpp"

namespace vistrel {

using detail::operator""_w;

CompiledRadioGroup::CompiledRadioGroup(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y,
                                       Value width, Value height, Value checked_btn)
    : CanvasChoiceWidget(win, std::move(id)) {
    make_choice_canvas(win, back_color, pos_x, pos_y, width, height);
    // The variable starts with checked_btn, but the stored "checkedBtn" below starts at 0, and
    // reads of that property come from the variable instead.
    value_ = std::make_unique<detail::Variable>(interp_, checked_btn);
    properties_ = PropertyMap{
        {"id", id_},
        {"width", width},
        {"height", height},
        {"backColor", back_color},
        {"posX", pos_x},
        {"posY", pos_y},
        {"checkedBtn", 0},
        {"image", image_record(width, height)},
        {"background", false},
        {"bgImageName", ""},
        {"textFont", text_font_record()},
        {"text", ""},
        {"foreColor", "#000000"},
        {"group", List{}},
    };
    // true adds the background image item before the foreground one, so the foreground draws above
    // it.
    make_image_items(true);
}

CompiledRadioGroup::~CompiledRadioGroup() { destroy_windows(); }

const std::string& CompiledRadioGroup::value() const noexcept { return value_->name(); }

// get_int fails when the variable holds text that is not an integer, such as the empty string.
Value CompiledRadioGroup::read_live_key() const { return value_->get_int(); }

void CompiledRadioGroup::display_radiobutton(Value val, Value text, Value coords, Value font_family,
                                             Value font_size, Value color, Value is_bold, Value is_italic,
                                             Value anchor) {
    detail::Interp& tk = *interp_;
    // The font and the coords are checked before any Tk window exists, so a bad font or coords
    // list leaves the group unchanged.
    const detail::TclObj font = detail::build_font(tk, font_family, font_size, is_bold, is_italic);
    detail::unpack_coords(coords);  // checked, not used
    // Reserving first means the later push_back does not have to grow the vector after the Tk
    // button already exists.
    radiobuttons_.reserve(radiobuttons_.size() + 1);
    detail::NewNames names(tk);
    // The path is a new child of check_frame_, so the button sits inside the frame and below the
    // buttons made earlier.
    const std::string button = names.child_path(check_frame_);
    // The tri-state value is the button's own value, which selects it first:
    // a value no button has leaves every button plainly clear.
    tk.run_dropping_global({"radiobutton"_w, button, "-text"_w, text, "-padx"_w, 20, "-variable"_w, value_->name(),
                            "-font"_w, font, "-fg"_w, color, "-bg"_w, properties_.at("backColor"), "-value"_w, val,
                            "-tristatevalue"_w, val},
                           "selectedButton");
    // The path is listed and the text appended only after packing, so a pack that throws leaves
    // neither record.
    pack_or_drop(button, anchor, false);
    radiobuttons_.push_back(button);
    properties_.at("group").as_list().push_back(PropertyMap{{"text", text}});
}

// ---- Row actions ----

void CompiledRadioGroup::buttons_option(const detail::Literal& option, const Value& value) {
    // Buttons are configured in creation order. If one call throws, the buttons before it keep the
    // new option and the ones after it keep the old one.
    for (const std::string& button : radiobuttons_) interp_->call({button, "configure"_w, option, value});
}

void CompiledRadioGroup::buttons_font() {
    // The font is built from the stored textFont record, so every button ends up with the same
    // font, whatever font each was created with.
    const detail::TclObj font = detail::record_font(*interp_, properties_);
    for (const std::string& button : radiobuttons_) interp_->call({button, "configure"_w, "-font"_w, font});
}

void CompiledRadioGroup::buttons_back_color(const Value& color) {
    frame_back_color(color);
    buttons_option("-bg"_w, color);
}

void CompiledRadioGroup::buttons_fore_color(const Value& color) { buttons_option("-fg"_w, color); }

// The buttons follow the variable: a value equal to a button's -value selects that button, and any
// other value leaves every button clear.
void CompiledRadioGroup::set_checked_btn(const Value& value) { value_->set(value); }

void CompiledRadioGroup::process_set_property(std::string_view property_name, const Value& value,
                                              const Value& sub_property) {
    using R = detail::Rows<CompiledRadioGroup>;
    // Inside textFont, textAlign is only stored, because radio buttons are packed and not moved.
    // The other textFont keys rebuild every button's font.
    static constexpr R::Row rows[] = {
        // enabled, imageAlign, imageName, width, height: a reload uses the value just set
        R::record<&CompiledRadioGroup::apply_image_from_value>("image"),
        R::key("textFont", "textAlign", R::stored_only),
        R::record<&CompiledRadioGroup::buttons_font>("textFont"),     // every radio button -font
        R::flat<&CompiledRadioGroup::frame_width>("width"),           // canvas -width; check_frame keeps its size
        R::flat<&CompiledRadioGroup::frame_height>("height"),         // canvas -height
        R::flat<&CompiledRadioGroup::buttons_back_color>("backColor"),  // canvas, then every radio button -bg
        R::flat<&CompiledRadioGroup::place_x>("posX"),
        R::flat<&CompiledRadioGroup::place_y>("posY"),
        R::flat<&CompiledRadioGroup::buttons_fore_color>("foreColor"),  // every radio button -fg
        R::flat<&CompiledRadioGroup::set_checked_btn>("checkedBtn"),    // the variable, any value
        R::flat<&CompiledRadioGroup::show_background>("background"),
        R::flat<&CompiledRadioGroup::load_background>("bgImageName"),
    };
    detail::apply_rows(rows, *this, property_name, value, sub_property);
}

}  // namespace vistrel

namespace vistrel::detail {

template <>
const ClassCode& class_code<CompiledRadioGroup>() {
    using B = Bind<CompiledRadioGroup>;
    static constexpr OpCode ops[] = {
        B::op<&CompiledRadioGroup::display_radiobutton>("display_radiobutton"),
        B::op<&CompiledRadioGroup::display_image>("display_image"),
        B::op<&CompiledRadioGroup::display_bg_image>("display_bg_image"),
        B::op<&CompiledRadioGroup::process_set_property>("process_set_property"),
        B::op<&CompiledRadioGroup::set_property>("set_property"),
        B::op<&CompiledRadioGroup::get_property>("get_property"),
    };
    // Eight types here: the constructor also takes checked_btn.
    static constexpr ClassCode code = B::code<const Window&, Value, Value, Value, Value, Value, Value, Value>(ops);
    return code;
}

}  // namespace vistrel::detail
