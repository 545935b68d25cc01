/*
 * Lists, as constexpr data, the classes and the free function that can be called by name. For each
 * class it gives the constructor's parameters and each operation's parameters, in order, with how
 * each one may be left out. Helper functions make parameters that are required, default to none,
 * default to false, or default to a text constant. Parameter arrays and Operation rows are shared
 * between classes, so editing a shared one changes every row that uses it. row_of finds a class's
 * row while compiling, and Bind::code checks code against that row.
 */
#pragma once
// The interface table: every class's constructor and operations with their
// parameter names in order and their defaults, as data. Calls by name are
// checked against it, and each class's registered code is checked against
// its row when the library is compiled (binding_code.hpp).

#include <string_view>

#include "binding.hpp"
#include "defaults.hpp"

namespace vistrel::detail::table {

using D = Parameter::Default;

// A call by name must supply this parameter. The empty third field is the text default, which only
// Text parameters use.
constexpr Parameter req(std::string_view name) { return {name, D::Required, {}}; }
// If left out, the argument is none. The width and height of calculate_coords use this.
constexpr Parameter or_none(std::string_view name) { return {name, D::None, {}}; }
// If left out, the argument is false, as with the text box's read_only.
constexpr Parameter or_false(std::string_view name) { return {name, D::False, {}}; }
// A text default is a constant of defaults.hpp, the one the typed signature
// gives too, never a text written here; the parameter's name comes with it
// (parameter_of).
template <const char* Default>
constexpr Parameter or_default() {
    // The primary parameter_of is empty, so any pointer other than a specialised constant fails to
    // compile, even when its text is equal to one.
    static_assert(!parameter_of<Default>.empty(),
                  "a table text default must be a constant of defaults.hpp that parameter_of names");
    // The name comes from the constant. So kDefaultIconAlign and kDefaultImageAlign both name
    // image_align, while carrying different texts.
    return {parameter_of<Default>, D::Text, Default};
}

// Constructors.
inline constexpr Parameter kScreenNew[] = {req("id"),     req("title"),      req("width"),
                                    req("height"), req("back_color"), or_none("on_load_callback")};
// Bind::code compares only counts and where the defaults start. Swapping two required names here
// would send named arguments to the wrong typed parameter, and the build would not catch it.
inline constexpr Parameter kButtonNew[] = {req("win"),    req("id"),     req("back_color"),     req("pos_x"),
                                    req("pos_y"),  req("width"),  req("height"),         req("border_enabled"),
                                    req("border_size"), req("border_color")};
// Seven parameters are required and two have defaults, so the typed constructor must be callable
// with only its first seven arguments.
inline constexpr Parameter kTextBoxNew[] = {req("win"),   req("id"),     req("back_color"),
                                     req("pos_x"), req("pos_y"),  req("width"),
                                     req("height"), or_default<kDefaultPasswordChar>(), or_false("read_only")};
// Shared by the constructors of the label, progress bar, panel, table layout, listbox and picture
// box, so a change here changes all six.
inline constexpr Parameter kWidgetNew[] = {req("win"),   req("id"),    req("back_color"), req("pos_x"),
                                    req("pos_y"), req("width"), req("height")};
inline constexpr Parameter kCheckBoxNew[] = {req("win"),   req("id"),    req("back_color"),  req("pos_x"),    req("pos_y"),
                                      req("width"), req("height"), req("check_state"), req("checked")};
inline constexpr Parameter kRadioGroupNew[] = {req("win"),   req("id"),    req("back_color"), req("pos_x"),
                                        req("pos_y"), req("width"), req("height"),     req("checked_btn")};
inline constexpr Parameter kCalendarNew[] = {req("win"),    req("id"),   req("back_color"), req("pos_x"),
                                      req("pos_y"),  req("width"), req("height"),    req("year"),
                                      req("month"),  req("day"),  req("customFormat")};
// The color picker's constructor takes only the window.
inline constexpr Parameter kColorPickerNew[] = {req("win")};
// There is no back_color parameter, so passing one by name to the combobox is an unknown argument.
inline constexpr Parameter kComboboxNew[] = {req("win"), req("id"), req("pos_x"), req("pos_y"), req("width"), req("height")};
inline constexpr Parameter kNumericUpDownNew[] = {req("win"),   req("id"),    req("back_color"), req("fore_color"),
                                           req("pos_x"), req("pos_y"), req("width"),      req("height")};

// Content operations.
inline constexpr Parameter kDisplayText[] = {req("text"),    req("coords"),    req("font_family"),
                                      req("font_size"), req("color"),   req("is_bold"),
                                      req("is_italic"), or_default<CENTER>(), or_default<kDefaultTextAlign>()};
// Differs from kDisplayImageCenter only in the last default, MiddleRight. The button and the label
// use it.
inline constexpr Parameter kDisplayImageRight[] = {req("img_name"), req("width"), req("height"), req("coords"),
                                            or_default<CENTER>(), or_default<kDefaultIconAlign>()};
// Used by the check box, the radio group and the picture box.
inline constexpr Parameter kDisplayImageCenter[] = {req("img_name"), req("width"), req("height"), req("coords"),
                                             or_default<CENTER>(), or_default<kDefaultImageAlign>()};
inline constexpr Parameter kDisplayBgImage[] = {req("img_name"), req("width"), req("height")};
inline constexpr Parameter kSetText[] = {req("text")};
// Unlike kDisplayText, only the anchor has a default here, and there is no text_align.
inline constexpr Parameter kDisplayRadioButton[] = {req("val"),       req("text"),    req("coords"),
                                             req("font_family"), req("font_size"), req("color"),
                                             req("is_bold"),   req("is_italic"), or_default<CENTER>()};
inline constexpr Parameter kDisplayProgressBar[] = {req("fore_color"), req("minimum_val"), req("maximum_val"), req("step"),
                                             req("value")};
inline constexpr Parameter kDisplayCalendar[] = {req("font_family"), req("font_size"), req("is_bold"), req("is_italic"),
                                          req("fore_color"),  req("min_date"),  req("max_date"), req("hour"),
                                          req("minute"),      req("second")};
inline constexpr Parameter kConfigureColumns[] = {req("column_headers")};
inline constexpr Parameter kAddColumn[] = {req("name"), req("text"), req("width"), req("justify")};
// Shared by the table layout's add_row and the listbox's display_listbox.
inline constexpr Parameter kValuesAndFont[] = {req("values"),    req("font_family"), req("font_size"),
                                        req("is_bold"),   req("is_italic"),   req("fore_color")};
// text_align is required here, whereas kDisplayText gives it a default. The spinner below also
// requires it.
inline constexpr Parameter kDisplayCombobox[] = {req("font_family"), req("font_size"), req("is_bold"), req("is_italic"),
                                          req("values"),      req("state"),     req("text_align")};
inline constexpr Parameter kDisplaySpinner[] = {req("min"),           req("max"),   req("increment"), req("text_align"),
                                         req("up_down_align"), req("value"), req("separator")};

// Property operations.
inline constexpr Parameter kScreenProcess[] = {req("property_name"), req("value")};
// The screen's process parameters plus sub_property, which defaults to none. Through kProcess,
// every widget row except the color picker's uses it.
inline constexpr Parameter kWidgetProcess[] = {req("property_name"), req("value"), or_none("sub_property")};
inline constexpr Parameter kSetProperty[] = {req("property_name"), req("value")};
inline constexpr Parameter kGetProperty[] = {req("property_name")};

// Bind::code matches code to rows by these names, so they must equal the strings given to
// Bind::op.
inline constexpr Operation kProcess{"process_set_property", kWidgetProcess};
inline constexpr Operation kSet{"set_property", kSetProperty};
inline constexpr Operation kGet{"get_property", kGetProperty};

// The screen's process_set_property has two parameters, not three, so its typed member must take
// exactly two or the build fails.
inline constexpr Operation kScreenOps[] = {{"process_set_property", kScreenProcess}, kSet, kGet};
inline constexpr Operation kButtonOps[] = {{"display_text", kDisplayText},
                                    {"display_image", kDisplayImageRight},
                                    {"display_bg_image", kDisplayBgImage},
                                    kProcess, kSet, kGet};
inline constexpr Operation kTextBoxOps[] = {{"display_text", kDisplayText}, {"set_text", kSetText}, kProcess, kSet, kGet};
inline constexpr Operation kLabelOps[] = {{"display_text", kDisplayText}, {"display_image", kDisplayImageRight},
                                   kProcess, kSet, kGet};
// The name display_checkbox reuses kDisplayText, defaults included.
inline constexpr Operation kCheckBoxOps[] = {{"display_checkbox", kDisplayText},
                                      {"display_image", kDisplayImageCenter},
                                      {"display_bg_image", kDisplayBgImage},
                                      kProcess, kSet, kGet};
inline constexpr Operation kRadioGroupOps[] = {{"display_radiobutton", kDisplayRadioButton},
                                        {"display_image", kDisplayImageCenter},
                                        {"display_bg_image", kDisplayBgImage},
                                        kProcess, kSet, kGet};
inline constexpr Operation kProgressBarOps[] = {{"display_progressbar", kDisplayProgressBar}, kProcess, kSet, kGet};
inline constexpr Operation kPanelOps[] = {kProcess, kSet, kGet};
inline constexpr Operation kCalendarOps[] = {{"display_calendar", kDisplayCalendar}, kProcess, kSet, kGet};
inline constexpr Operation kTableLayoutOps[] = {{"configure_columns", kConfigureColumns},
                                         {"add_column", kAddColumn},
                                         {"add_row", kValuesAndFont},
                                         kProcess, kSet, kGet};
inline constexpr Operation kListboxOps[] = {{"display_listbox", kValuesAndFont}, kProcess, kSet, kGet};
// show takes no parameters. The row has no set_property or process_set_property, so the color
// picker's code must supply exactly show and get_property.
inline constexpr Operation kColorPickerOps[] = {{"show", {}}, kGet};
inline constexpr Operation kComboboxOps[] = {{"display_combobox", kDisplayCombobox}, kProcess, kSet, kGet};
inline constexpr Operation kNumericUpDownOps[] = {{"display_spinner", kDisplaySpinner}, kProcess, kSet, kGet};
inline constexpr Operation kPictureBoxOps[] = {{"display_image", kDisplayImageCenter},
                                        {"display_bg_image", kDisplayBgImage},
                                        kProcess, kSet, kGet};

// row_of searches in this order and returns the first match, so a doubled name would hide the
// later row. Each name must be the class's C++ name, because Bind::code looks rows up through
// class_name_of<T>().
inline constexpr ClassInterface kClasses[] = {
    {"Screen", kScreenNew, kScreenOps},
    {"CompiledButton", kButtonNew, kButtonOps},
    {"CompiledTextBox", kTextBoxNew, kTextBoxOps},
    {"CompiledLabel", kWidgetNew, kLabelOps},
    {"CompiledCheckBox", kCheckBoxNew, kCheckBoxOps},
    {"CompiledRadioGroup", kRadioGroupNew, kRadioGroupOps},
    {"CompiledProgressBar", kWidgetNew, kProgressBarOps},
    {"CompiledPanel", kWidgetNew, kPanelOps},
    {"CompiledCalendar", kCalendarNew, kCalendarOps},
    {"CompiledTableLayout", kWidgetNew, kTableLayoutOps},
    {"CompiledListbox", kWidgetNew, kListboxOps},
    {"CompiledColorPicker", kColorPickerNew, kColorPickerOps},
    {"CompiledCombobox", kComboboxNew, kComboboxOps},
    {"CompiledNumericUpDown", kNumericUpDownNew, kNumericUpDownOps},
    {"CompiledPictureBox", kWidgetNew, kPictureBoxOps},
};

// Listed in the typed order. width and height default to none, like the typed defaults Value{} in
// coords.hpp.
inline constexpr Parameter kCalculateCoords[] = {req("canvas"), req("widget"), req("alignment"), or_none("width"),
                                          or_none("height")};
// Free functions are kept apart from kClasses. Their code comes from detail::function rather than
// from Bind.
inline constexpr Operation kFunctions[] = {{"calculate_coords", kCalculateCoords}};


/// The row of the class `name`; naming a class the table lacks does not compile.
consteval const ClassInterface& row_of(std::string_view name) {
    // consteval: a name missing from kClasses reaches the throw during constant evaluation, so the
    // build fails rather than throwing at run time.
    for (const ClassInterface& c : kClasses)
        if (c.name == name) return c;
    throw "the interface table has no such class";
}

}  // namespace vistrel::detail::table
