#pragma once
// Fonts for canvas text items and Tk widgets.

#include <utility>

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

/// The font the "textFont" record stored in `properties` describes, built
/// from its "family", "size", "bold" and "italic" (read in this order, so a
/// record lacking several names the first). MissingKeyError when the record
/// lacks one of them; ToolkitError for a size Tk refuses.
TclObj record_font(Interp& tk, const PropertyMap& properties);

/// A "textFont" record as the content methods store it: "bold", "italic",
/// "size" and "family" as given, in this order, and "textAlign" where the
/// widget keeps one.
inline PropertyMap text_font_record(Value bold, Value italic, Value size, Value family) {
    return PropertyMap{{"bold", std::move(bold)}, {"italic", std::move(italic)}, {"size", std::move(size)},
                       {"family", std::move(family)}};
}
inline PropertyMap text_font_record(Value bold, Value italic, Value size, Value family, Value text_align) {
    PropertyMap record = text_font_record(std::move(bold), std::move(italic), std::move(size), std::move(family));
    record.set("textAlign", std::move(text_align));
    return record;
}

}  // namespace vistrel::detail
