#pragma once
// Fonts for canvas text items and Tk widgets.

#include "core/tk.hpp"
#include "core/value.hpp"

namespace vistrel::detail {

/// A Tk font description with exactly a family, a size, a weight (bold when
/// `bold` is truthy, else normal) and a slant (italic when `italic` is truthy,
/// else roman), to hand to one -font option. `family` and `size` go to Tk
/// unchanged. The description is anonymous: the item or widget that gets it
/// keeps its font, and no named font is left behind.
///
/// ToolkitError with Tk's own message when Tk would refuse the size (a size
/// that is no whole number), WrongTypeError for one beyond kMaxFontSize
/// (core/limits.hpp); nothing has changed then.
TclObj build_font(Interp& tk, const Value& family, const Value& size, const Value& bold, const Value& italic);

}  // namespace vistrel::detail
