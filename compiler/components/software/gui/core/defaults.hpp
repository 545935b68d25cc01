#pragma once
// The defaults of the optional text parameters, each written once. They are
// plain texts: a typed signature gives one as its default argument
// (`Value anchor = CENTER`), and a host may use them as the texts they are.
// The calling-by-name table gives the same constant (interface_table.hpp,
// `or_default<CENTER>()`), which takes the constant's parameter from
// parameter_of below; the build refuses a table text default that is none
// of the constants given a parameter there and listed in kTextDefaults. A
// test (tests/core/typed_defaults_test.cpp) reads every typed signature's
// defaults from the headers and fails where one differs from its table row,
// so the typed call and the call by name start from the same values.

#include <string_view>

namespace vistrel {

/// Tk's center anchor, the default anchor of the content methods.
inline constexpr char CENTER[] = "center";
/// Text alignment of display_text and display_checkbox.
inline constexpr char kDefaultTextAlign[] = "MiddleCenter";
/// Image alignment of the button's and the label's display_image.
inline constexpr char kDefaultIconAlign[] = "MiddleRight";
/// Image alignment of the check box's, radio group's and picture box's display_image.
inline constexpr char kDefaultImageAlign[] = "MiddleCenter";
/// The text box's password character: none, the text shows as typed.
inline constexpr char kDefaultPasswordChar[] = "";

namespace detail {
/// The parameter whose default the constant `K` above is: the table's
/// `or_default<K>()` takes its name from here. Empty for any other text,
/// even one equal to a constant's, which the build then refuses.
template <const char* K>
inline constexpr std::string_view parameter_of{};
template <>
inline constexpr std::string_view parameter_of<CENTER> = "anchor";
template <>
inline constexpr std::string_view parameter_of<kDefaultTextAlign> = "text_align";
template <>
inline constexpr std::string_view parameter_of<kDefaultIconAlign> = "image_align";
template <>
inline constexpr std::string_view parameter_of<kDefaultImageAlign> = "image_align";
template <>
inline constexpr std::string_view parameter_of<kDefaultPasswordChar> = "password_char";

/// A constant above, the identifier it is declared as (by which a test
/// reads the typed signatures' defaults), its parameter and its text.
struct NamedTextDefault {
    std::string_view identifier;
    std::string_view parameter;
    std::string_view text;
};
#define VISTREL_TEXT_DEFAULT(K) NamedTextDefault{#K, parameter_of<K>, K}
/// Every constant above: the only text defaults the table may hold.
inline constexpr NamedTextDefault kTextDefaults[] = {
    VISTREL_TEXT_DEFAULT(CENTER),           VISTREL_TEXT_DEFAULT(kDefaultTextAlign),
    VISTREL_TEXT_DEFAULT(kDefaultIconAlign), VISTREL_TEXT_DEFAULT(kDefaultImageAlign),
    VISTREL_TEXT_DEFAULT(kDefaultPasswordChar)};
#undef VISTREL_TEXT_DEFAULT
}  // namespace detail

}  // namespace vistrel
