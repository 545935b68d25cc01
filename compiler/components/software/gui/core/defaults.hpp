#pragma once
// The defaults of the optional text parameters, each written once. They are
// plain texts: a typed signature gives one as its default argument
// (`Value anchor = CENTER`), and a host may use them as the texts they are.
// The calling-by-name table gives the same constant (interface_table.hpp,
// `or_default<CENTER>()`), which finds the constant's parameter in
// kTextDefaults below; the build refuses a table text default that is none
// of the constants listed there. A test (tests/core/typed_defaults_test.cpp)
// reads every typed signature's defaults from the headers and fails where
// one differs from its table row, so the typed call and the call by name
// start from the same values.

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
/// A constant above, the identifier it is declared as (by which a test
/// reads the typed signatures' defaults) and the parameter it is the
/// default of.
struct NamedTextDefault {
    std::string_view identifier;
    std::string_view parameter;
    /// The constant itself: its address tells it from another of the same
    /// text (kDefaultTextAlign and kDefaultImageAlign are both "MiddleCenter").
    const char* text;
};
#define VISTREL_TEXT_DEFAULT(K, PARAMETER) NamedTextDefault{#K, PARAMETER, K}
/// Every constant above: the only text defaults the table may hold.
inline constexpr NamedTextDefault kTextDefaults[] = {
    VISTREL_TEXT_DEFAULT(CENTER, "anchor"),
    VISTREL_TEXT_DEFAULT(kDefaultTextAlign, "text_align"),
    VISTREL_TEXT_DEFAULT(kDefaultIconAlign, "image_align"),
    VISTREL_TEXT_DEFAULT(kDefaultImageAlign, "image_align"),
    VISTREL_TEXT_DEFAULT(kDefaultPasswordChar, "password_char"),
};
#undef VISTREL_TEXT_DEFAULT

/// The entry of the constant `text`. Evaluated by the build: for any
/// other text, even one equal to a constant's, the build fails here.
constexpr const NamedTextDefault& named_text_default(const char* text) {
    for (const NamedTextDefault& d : kTextDefaults)
        if (d.text == text) return d;
    throw "a table text default must be a constant of defaults.hpp's kTextDefaults";
}
}  // namespace detail

}  // namespace vistrel
