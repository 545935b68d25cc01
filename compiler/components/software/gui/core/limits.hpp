#pragma once
// What X can take. The X protocol counts window, pixmap and drawing sizes in
// 16 bits, and the server refuses a pixmap or window beyond 32767 pixels a
// side; Xlib's default error handler then ends the process. Tk asks for more
// than it shows (a canvas draws through a pixmap 30 pixels larger than its
// window, borders and rings add theirs), so the library keeps a margin:
// every size that can reach X is checked here, once, against 32000, before
// it goes to Tk.
//
// Whatever hands a width or height to Tk (options at creation, `configure`,
// `place -width`, `wm geometry`, a photo's size) checks it first, before the
// first Tk call that uses it, so that a refused size changes nothing. A
// constructor checks both sides before it makes its first window:
//
//     detail::Interp& tk = *interp_;
//     detail::check_size(tk, width, height);
//     detail::NewNames names(tk);
//     const std::string frame = names.child_path(win.path());
//
// and a row action that resizes checks its value:
//
//     detail::check_pixels(*interp_, width, "width");
//     interp_->call({detail::outer_word(*this), "configure"_w, "-width"_w, width});
//
// Already checked for every class: CompiledWidget::set_property refuses a
// "width" or "height" (flat or a record key) before storing it, save a flat
// one that the class's is_pixel_key says never reaches X as pixels (the
// progress bar only stores its "height", the table both; the combo box's
// "width" counts characters and its "height" rows);
// CanvasWidget::make_framed_canvas, frame_width and frame_height,
// NativeWidget::outer_width and outer_height, and load_resource_image check
// theirs. A new class built on those needs nothing more.
//
// Positions need no check: X wraps them, it does not fail on them.

#include <cstdint>
#include <string_view>

#include "value.hpp"

namespace vistrel::detail {

class Interp;

/// The largest width or height, in pixels, of a window, canvas or photo.
inline constexpr std::int64_t kMaxSide = 32000;

/// The largest font size, in points or (negative) pixels: the glyphs of a
/// larger font travel to X in requests longer than X takes (at 8000 points
/// already), which also ends the process.
inline constexpr int kMaxFontSize = 1000;

/// WrongTypeError naming `what` when `size`, a width or height about to
/// reach Tk, comes to more than kMaxSide pixels (or is not finite). Integers
/// and doubles count as pixels; a string is read as Tk reads a screen
/// distance ("120", "2.5c", "1i"). A value Tk would not take as a distance
/// at all is left to the Tk call that uses it, which fails as it always did;
/// so are small negative sizes, which Tk treats as none. Below -kMaxSide is
/// refused as well: Tk keeps pixels in an int, and a number that wraps there
/// turns into whatever size the wrapped bits say.
void check_pixels(Interp& tk, const Value& size, std::string_view what);

/// check_pixels for a widget's "width", then its "height": what a
/// constructor calls before it makes its first window.
void check_size(Interp& tk, const Value& width, const Value& height);

/// Whether a property name or record key names a width or height, which
/// CompiledWidget::set_property checks before it stores the value.
constexpr bool is_size_key(std::string_view name) noexcept { return name == "width" || name == "height"; }

}  // namespace vistrel::detail
