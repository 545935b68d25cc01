#pragma once
// The defaults of the optional text parameters, each written once, with the
// name of the parameter it belongs to. A typed signature gives the constant
// as its default argument (`Value anchor = CENTER`); the calling-by-name
// table gives the same constant (interface_table.hpp, `or_default<CENTER>()`),
// which brings its parameter's name along, and the build refuses a table
// text default that is none of the constants listed at the end. So the typed
// call and the call by name start from the same text, as long as a typed
// signature names the constant rather than spelling a text of its own.

#include <string_view>

#include "value.hpp"

namespace vistrel {

/// The default text of one optional parameter, and that parameter's name.
/// It converts to the Value a typed signature takes.
struct TextDefault {
    std::string_view parameter;
    std::string_view text;

    operator Value() const { return Value(text); }
};

/// Tk's center anchor, the default anchor of the content methods.
inline constexpr TextDefault CENTER{"anchor", "center"};
/// Text alignment of display_text and display_checkbox.
inline constexpr TextDefault kDefaultTextAlign{"text_align", "MiddleCenter"};
/// Image alignment of the button's and the label's display_image.
inline constexpr TextDefault kDefaultIconAlign{"image_align", "MiddleRight"};
/// Image alignment of the check box's, radio group's and picture box's display_image.
inline constexpr TextDefault kDefaultImageAlign{"image_align", "MiddleCenter"};
/// The text box's password character: none, the text shows as typed.
inline constexpr TextDefault kDefaultPasswordChar{"password_char", ""};

namespace detail {
/// Every constant above: the only text defaults the table may hold.
inline constexpr const TextDefault* kTextDefaults[] = {&CENTER, &kDefaultTextAlign, &kDefaultIconAlign,
                                                       &kDefaultImageAlign, &kDefaultPasswordChar};
}  // namespace detail

}  // namespace vistrel
