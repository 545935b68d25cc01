#pragma once
// The defaults of the optional text parameters, each written once, with the
// name of the parameter it belongs to. A typed signature gives the constant
// as its default argument (`Value anchor = CENTER`); the calling-by-name
// table gives the same constant (interface_table.hpp, `or_default<CENTER>()`),
// which brings its parameter's name along, and the build refuses a table
// text default that is none of the constants listed at the end. A test
// (tests/core/typed_defaults_test.cpp) reads every typed signature's
// defaults from the headers and fails where one differs from its table row,
// so the typed call and the call by name start from the same values.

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
/// A constant above and the identifier it is declared as, by which a test
/// reads the typed signatures' defaults.
struct NamedTextDefault {
    std::string_view identifier;
    const TextDefault* value;
};
#define VISTREL_TEXT_DEFAULT(K) NamedTextDefault{#K, &K}
/// Every constant above: the only text defaults the table may hold.
inline constexpr NamedTextDefault kTextDefaults[] = {
    VISTREL_TEXT_DEFAULT(CENTER),           VISTREL_TEXT_DEFAULT(kDefaultTextAlign),
    VISTREL_TEXT_DEFAULT(kDefaultIconAlign), VISTREL_TEXT_DEFAULT(kDefaultImageAlign),
    VISTREL_TEXT_DEFAULT(kDefaultPasswordChar)};
#undef VISTREL_TEXT_DEFAULT
}  // namespace detail

}  // namespace vistrel
