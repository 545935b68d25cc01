#include "font.hpp"

#include <cstdlib>
#include <optional>
#include <string>

#include "core/errors.hpp"
#include "core/limits.hpp"

namespace vistrel::detail {

TclObj build_font(Interp& tk, const Value& family, const Value& size, const Value& bold, const Value& italic) {
    // A font made before from the same family text and whole size is held
    // already, its text made and its font resolved: Tk takes it as it is.
    std::optional<Interp::FontKey> key;
    if (family.is_string() && size.is_int()) {
        key = Interp::FontKey{family.as_string(), size.as_int(), bold.truthy(), italic.truthy()};
        if (const TclObj* held = tk.held_font(*key)) return *held;
    }
    const TclObj size_obj = to_tcl(size);
    // Tk reads the size with this very call, so the check fails exactly where
    // Tk would, with its message, before any option is touched.
    int points = 0;
    if (Tcl_GetIntFromObj(tk.raw(), size_obj.get(), &points) != TCL_OK) tk.throw_error();
    if (std::abs(static_cast<long>(points)) > kMaxFontSize)
        throw WrongTypeError("a font size must be between -" + std::to_string(kMaxFontSize) + " and " +
                             std::to_string(kMaxFontSize) + " (X takes no larger glyphs), not " + size.str());

    const char* weight = bold.truthy() ? "bold" : "normal";
    const char* slant = italic.truthy() ? "italic" : "roman";
    const TclObj family_obj = to_tcl(family);
    // Tk reads a description that starts with "-" as an X font name when
    // its next "-" follows a non-blank, which a family such as "Noto-Sans"
    // would cause, losing the size and style. With the family last, the next
    // "-" always opens an option (or is a negative size's sign after a blank).
    Tcl_Obj* words[] = {Tcl_NewStringObj("-size", -1),   size_obj.get(),
                        Tcl_NewStringObj("-weight", -1), Tcl_NewStringObj(weight, -1),
                        Tcl_NewStringObj("-slant", -1),  Tcl_NewStringObj(slant, -1),
                        Tcl_NewStringObj("-family", -1), family_obj.get()};
    const TclObj font(Tcl_NewListObj(8, words));
    if (key)
        tk.hold_font(font, *key);
    else
        tk.hold_font(font);
    return font;
}

TclObj record_font(Interp& tk, const PropertyMap& properties) {
    const PropertyMap& record = properties.at("textFont").as_map();
    const Value& family = record.at("family");
    const Value& size = record.at("size");
    const Value& bold = record.at("bold");
    const Value& italic = record.at("italic");
    return build_font(tk, family, size, bold, italic);
}

}  // namespace vistrel::detail
