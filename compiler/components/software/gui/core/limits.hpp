#pragma once
// What X can take. The X protocol counts window, pixmap and drawing sizes in
// 16 bits, and the server refuses a pixmap or window beyond 32767 pixels a
// side; Xlib's default error handler then ends the process. So every size
// that can reach X is checked here, once, before it goes to Tk.
//
// Every widget calls check_pixels on each width or height it hands to Tk
// (options at creation, `configure`, `place -width`, `wm geometry`, photo
// sizes), before the first Tk call that uses it, so that a refused size
// changes nothing:
//
//     detail::check_pixels(tk, width, "width");
//     detail::check_pixels(tk, height, "height");
//     tk.call({"frame"_w, path, "-width"_w, width, "-height"_w, height});
//
// Positions need no check: X wraps them, it does not fail on them.

#include <cstdint>
#include <string_view>

#include "value.hpp"

namespace vistrel::detail {

class Interp;

/// The largest width or height, in pixels, that X takes for a window or a pixmap.
inline constexpr std::int64_t kMaxSide = 32767;

/// WrongTypeError naming `what` when `size`, a width or height about to
/// reach Tk, comes to more than kMaxSide pixels (or is not finite). Integers
/// and doubles count as pixels; a string is read as Tk reads a screen
/// distance ("120", "2.5c", "1i"). A value Tk would not take as a distance
/// at all is left to the Tk call that uses it, which fails as it always did;
/// so are negative sizes, which Tk treats as none.
void check_pixels(Interp& tk, const Value& size, std::string_view what);

}  // namespace vistrel::detail
