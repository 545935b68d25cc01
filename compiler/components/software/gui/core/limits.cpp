/*
 * Reduces a width or height to pixels, either from its own number or by having Tk read it as a
 * screen distance. It throws WrongTypeError when the rounded result would fall outside ±kMaxSide.
 * Values it cannot read are let through for the Tk call that uses them to refuse.
 */
#include "limits.hpp"

#include <cmath>
#include <string>

#include "errors.hpp"
#include "tk.hpp"

namespace vistrel::detail {

void check_pixels(Interp& tk, const Value& size, std::string_view what) {
    double pixels = 0;
    if (size.is_int() || size.is_bool()) {
        // In-range integers return without any conversion; 32001 goes on to the double test below
        // and is refused there.
        if (size.as_int() <= kMaxSide && size.as_int() >= -kMaxSide) return;
        pixels = static_cast<double>(size.as_int());
    } else if (size.is_double()) {
        pixels = size.as_double();
    } else if (size.is_string()) {
        // With the application gone there is no Tk to read the text, so the string passes
        // unchecked.
        if (!tk.alive()) return;
        // Tk's own reading of a screen distance, with the units of the root window.
        const TclObj distance = to_tcl(size);
        Tcl_Obj* words[] = {tk.literal("winfo"_w), tk.literal("fpixels"_w), tk.literal("."_w), distance.get()};
        if (Tcl_EvalObjv(tk.raw(), 4, words, TCL_EVAL_GLOBAL) != TCL_OK ||
            Tcl_GetDoubleFromObj(nullptr, Tcl_GetObjResult(tk.raw()), &pixels) != TCL_OK) {
            Tcl_ResetResult(tk.raw());
            return;
        }
        Tcl_ResetResult(tk.raw());
    } else {
        return;
    }
    // Tk rounds a distance to the nearest pixel.
    const double limit = static_cast<double>(kMaxSide) + 0.5;
    // So 32000.4 passes and 32000.5 fails; NaN and both infinities fail isfinite.
    if (std::isfinite(pixels) && pixels < limit && pixels > -limit) return;
    throw WrongTypeError("'" + std::string(what) + "' must be at most " + std::to_string(kMaxSide) +
                         " pixels (X takes no more) and no less than -" + std::to_string(kMaxSide) +
                         " (Tk keeps pixels in an int), not " + size.str());
}

void check_size(Interp& tk, const Value& width, const Value& height) {
    check_pixels(tk, width, "width");
    check_pixels(tk, height, "height");
}

}  // namespace vistrel::detail
