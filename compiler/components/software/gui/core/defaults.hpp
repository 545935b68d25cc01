#pragma once
// The defaults of the operations' optional parameters, written once: the
// typed signatures and the calling-by-name table both use these.

namespace vistrel {

/// Tk's center anchor, the default anchor of the content methods.
inline constexpr const char* CENTER = "center";
/// Text alignment of display_text and display_checkbox.
inline constexpr const char* kDefaultTextAlign = "MiddleCenter";
/// Image alignment of the button's and the label's display_image.
inline constexpr const char* kDefaultIconAlign = "MiddleRight";
/// Image alignment of the check box's, radio group's and picture box's display_image.
inline constexpr const char* kDefaultImageAlign = "MiddleCenter";
/// The text box's password character: none, the text shows as typed.
inline constexpr const char* kDefaultPasswordChar = "";

}  // namespace vistrel
