/*
 * Shared helpers that canvas widgets call to show content and to apply property changes to Tk
 * canvas items addressed by integer id. The content methods (put_text, put_image, put_bg_image)
 * build or load what they need, rewrite the matching stored property record, and then move and
 * configure the item. The set-property steps read the stored map for any values a change does not
 * carry. The apply_*_property helpers return false for a name they do not handle, so a caller can
 * try them in turn.
 */
#include "steps.hpp"

#include <cmath>
#include <optional>

#include "canvas/font.hpp"
#include "canvas/image.hpp"
#include "core/coords.hpp"
#include "core/errors.hpp"
#include "core/tk.hpp"

namespace vistrel::detail {

namespace {

// calculate_coords returns nothing for an unknown alignment, and this turns that result into a
// WrongTypeError naming the value.
AlignedCoords aligned(std::optional<AlignedCoords> at, const Value& alignment) {
    if (!at) throw WrongTypeError("'" + alignment.str() + "' is none of the nine alignment names");
    return std::move(*at);
}

// A coordinate dropped to a whole pixel, toward zero (70.5 gives 70, -10.5 gives -10).
std::int64_t whole(const Value& v) {
    // Integers pass through unchanged; only doubles are checked and truncated.
    if (!v.is_double()) return v.as_int();
    const double d = v.as_double();
    // The range check keeps the cast defined: a NaN, an infinity or a double near or beyond 2^63
    // (about 9.22e18) has no int64 value.
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
        throw WrongTypeError("cannot place a text item at " + v.str());
    return static_cast<std::int64_t>(d);
}

}  // namespace

std::pair<Value, Value> unpack_coords(const Value& coords) {
    // Examples: 5 gives a WrongTypeError; [] gives "need more than 0 values to unpack"; [1] gives
    // "need more than 1 value to unpack"; [1, 2, 3] gives "too many values to unpack (expected
    // 2)".
    if (!coords.is_list())
        throw WrongTypeError(std::string("'coords' must be a list of two values, not ") + coords.kind_name());
    const List& xy = coords.as_list();
    if (xy.size() < 2)
        throw BadPathError("need more than " + std::to_string(xy.size()) + (xy.size() == 1 ? " value" : " values") +
                           " to unpack");
    if (xy.size() > 2) throw BadPathError("too many values to unpack (expected 2)");
    return {xy[0], xy[1]};
}

std::int64_t create_item(const Window& canvas, Literal type) {
    Interp& tk = *canvas.interp();
    // Tk returns the new item's id as text. It is read as a wide integer, and a result that is not
    // one raises the interpreter's error.
    const TclObj id = tk.call({path_word(canvas), "create"_w, type, 0, 0});
    Tcl_WideInt n = 0;
    if (Tcl_GetWideIntFromObj(tk.raw(), id.get(), &n) != TCL_OK) tk.throw_error();
    return static_cast<std::int64_t>(n);
}

void set_item_visible(const Window& canvas, std::int64_t item, const Value& shown) {
    // Any truthy value sets the state to normal and anything else sets it to hidden, so no other
    // state is ever set here.
    canvas.interp()->call({path_word(canvas), "itemconfigure"_w, item, "-state"_w, shown.truthy() ? "normal"_w : "hidden"_w});
}

std::string_view record_key(const Value& sub_property) noexcept {
    // A sub-property that is not a string maps to the empty key, which equals none of the keys the
    // steps test.
    return sub_property.is_string() ? std::string_view(sub_property.as_string()) : std::string_view();
}

// ---- Content methods ----

namespace {

Value stored(const PropertyMap& properties, std::string_view key) {
    // A missing key yields an empty Value instead of throwing.
    const Value* v = properties.find(key);
    return v ? *v : Value();
}

}  // namespace

void put_text(const Window& canvas, std::int64_t btn_text, PropertyMap& properties, const Value& text,
              const Value& coords, const Value& font_family, const Value& font_size, const Value& color,
              const Value& is_bold, const Value& is_italic, const Value& anchor, const Value& text_align) {
    Interp& tk = *canvas.interp();
    // The font and the coords are validated first, so a bad font or coords list throws before any
    // stored property changes.
    const TclObj font = build_font(tk, font_family, font_size, is_bold, is_italic);
    const auto [x, y] = unpack_coords(coords);
    // The arguments may be values of the record being replaced: it lives
    // until the end of the call.
    const Value previous = stored(properties, "textFont");
    properties.set("textFont", PropertyMap{{"bold", is_bold},
                                           {"italic", is_italic},
                                           {"size", font_size},
                                           {"family", font_family},
                                           {"textAlign", text_align}});
    properties.set("text", text);
    properties.set("foreColor", color);
    // moveto puts the top-left corner of the item's bounding box at (x, y), whatever the item's
    // anchor is.
    tk.call({path_word(canvas), "moveto"_w, btn_text, x, y});
    tk.call({path_word(canvas), "itemconfigure"_w, btn_text, "-anchor"_w, anchor, "-text"_w, text, "-fill"_w, color, "-font"_w,
             font});
}

void put_image(const Window& canvas, std::int64_t btn_img, HeldPhoto& image_tk, PropertyMap& properties,
               const Value& img_name, const Value& width, const Value& height, const Value& coords,
               const Value& anchor, const Value& image_align) {
    Interp& tk = *canvas.interp();
    // The load finishes before replace is entered, so a failed load leaves the held photo and the
    // stored record as they were.
    image_tk.replace(load_resource_image(canvas.interp(), img_name, width, height));
    const auto [x, y] = unpack_coords(coords);
    const Value previous = stored(properties, "image");  // as for "textFont" above
    properties.set("image", PropertyMap{{"enabled", true},
                                        {"imageName", img_name},
                                        {"imageAlign", image_align},
                                        {"width", width},
                                        {"height", height}});
    tk.call({path_word(canvas), "moveto"_w, btn_img, x, y});
    tk.call({path_word(canvas), "itemconfigure"_w, btn_img, "-anchor"_w, anchor, "-image"_w, image_tk.name()});
    image_tk.shown();
}

void put_bg_image(const Window& canvas, std::int64_t bg_image, HeldPhoto& bg_image_tk, PropertyMap& properties,
                  const Value& img_name, const Value& width, const Value& height) {
    Interp& tk = *canvas.interp();
    // A failed load throws here, before "background" or "bgImageName" is stored.
    bg_image_tk.replace(load_resource_image(canvas.interp(), img_name, width, height));
    properties.set("background", true);
    properties.set("bgImageName", img_name);
    // The item keeps Tk's centre anchor, so its point goes to the middle of
    // the image's area (exact halves). Setting the point rather than moving
    // the box keeps a second call from shifting a background already shown.
    tk.call({path_word(canvas), "coords"_w, bg_image, width.as_double() / 2, height.as_double() / 2});
    tk.call({path_word(canvas), "itemconfigure"_w, bg_image, "-image"_w, bg_image_tk.name()});
    bg_image_tk.shown();
}

// ---- process_set_property steps ----

void apply_image_subproperty(const Window& canvas, std::int64_t btn_img, HeldPhoto& image_tk,
                             const PropertyMap& properties, std::string_view key, const Value& value,
                             ReloadFrom reload_from) {
    Interp& tk = *canvas.interp();
    // Toggling enabled only shows or hides the item; it loads nothing.
    if (key == "enabled") {
        set_item_visible(canvas, btn_img, value);
        return;
    }
    if (key == "imageAlign") {
        const PropertyMap& record = properties.at("image").as_map();
        const Value& width = record.at("width");
        const Value& height = record.at("height");
        // The position comes from the image record's width and height, not the widget's. An
        // unknown alignment name throws before the item moves.
        const AlignedCoords at = aligned(calculate_coords(canvas, {}, value, width, height), value);
        // The move puts the box corner on the point under the item's present
        // anchor; the new anchor then shifts the box around the anchor point.
        tk.call({path_word(canvas), "moveto"_w, btn_img, at.x, at.y});
        tk.call({path_word(canvas), "itemconfigure"_w, btn_img, "-anchor"_w, at.anchor});
        return;
    }
    // Any other key leaves the canvas untouched.
    if (key != "imageName" && key != "width" && key != "height") return;
    const PropertyMap& record = properties.at("image").as_map();
    // While the image is disabled, a change to the name or the size triggers no load.
    if (!record.at("enabled").truthy()) return;
    const bool from_value = reload_from == ReloadFrom::Value;
    // In Value mode only the changed key takes the incoming value. For example, key "width" with
    // value 64 loads the stored name at width 64 and the stored height. In any other mode all
    // three come from the record.
    const Value& name = from_value && key == "imageName" ? value : record.at("imageName");
    const Value& width = from_value && key == "width" ? value : record.at("width");
    const Value& height = from_value && key == "height" ? value : record.at("height");
    // The new photo is loaded before the item is reconfigured, so a failed load keeps the old
    // image on screen.
    image_tk.replace(load_resource_image(canvas.interp(), name, width, height));
    tk.call({path_word(canvas), "itemconfig"_w, btn_img, "-image"_w, image_tk.name()});
    image_tk.shown();
}

void align_text_item(const Window& canvas, std::int64_t btn_text, const PropertyMap& properties,
                     const Value& value) {
    Interp& tk = *canvas.interp();
    // Text alignment uses the widget's own width and height, not the image record that imageAlign
    // uses.
    const Value& width = properties.at("width");
    const Value& height = properties.at("height");
    const AlignedCoords at = aligned(calculate_coords(canvas, btn_text, value, width, height), value);
    // whole drops fractions toward zero, so an x of 70.5 becomes 70.
    const std::int64_t x = whole(at.x);
    const std::int64_t y = whole(at.y);
    // moveto places the box itself, whatever the anchor, so anchoring first
    // and moving once leaves the item exactly where moving, anchoring and
    // moving again would.
    tk.call({path_word(canvas), "itemconfigure"_w, btn_text, "-anchor"_w, at.anchor});
    tk.call({path_word(canvas), "moveto"_w, btn_text, x, y});
}

void rebuild_text_font(const Window& canvas, std::int64_t btn_text, const PropertyMap& properties) {
    Interp& tk = *canvas.interp();
    // The record's textAlign is not part of the font and is not read here.
    const PropertyMap& record = properties.at("textFont").as_map();
    const Value& family = record.at("family");
    const Value& size = record.at("size");
    const Value& bold = record.at("bold");
    const Value& italic = record.at("italic");
    const TclObj font = build_font(tk, family, size, bold, italic);
    tk.call({path_word(canvas), "itemconfigure"_w, btn_text, "-font"_w, font});
}

void apply_border_subproperty(const Window& canvas, Borrowed btn_frame, std::string_view key,
                              const Value& value) {
    Interp& tk = *canvas.interp();
    // Keys other than these three are ignored.
    if (key == "enabled")
        // Turning the ring on gives it 1 pixel, not the stored "borderSize".
        tk.call({btn_frame, "configure"_w, "-highlightthickness"_w, value.truthy() ? 1 : 0});
    else if (key == "borderSize")
        tk.call({btn_frame, "configure"_w, "-highlightthickness"_w, value});
    else if (key == "borderColor")
        tk.call({btn_frame, "configure"_w, "-highlightbackground"_w, value});
}

bool apply_frame_property(const Window& canvas, Borrowed btn_frame, std::string_view name, const Value& value) {
    // Wrapping the last match in std::optional gives the whole conditional chain the type
    // optional<Literal>.
    const std::optional<Literal> option = name == "width"       ? "-width"_w
                                          : name == "height"    ? "-height"_w
                                          : name == "backColor" ? std::optional("-bg"_w)
                                                                : std::nullopt;
    if (!option) return false;
    Interp& tk = *canvas.interp();
    // The frame is configured first, then the canvas. If the frame call throws, the canvas keeps
    // its old value.
    tk.call({btn_frame, "configure"_w, *option, value});
    tk.call({path_word(canvas), "configure"_w, *option, value});
    return true;
}

bool apply_text_property(const Window& canvas, std::int64_t btn_text, std::string_view name, const Value& value) {
    const std::optional<Literal> option = name == "text"        ? "-text"_w
                                          : name == "foreColor" ? std::optional("-fill"_w)
                                                                : std::nullopt;
    if (!option) return false;
    // "text" sets the item's -text, and "foreColor" sets its -fill.
    canvas.interp()->call({path_word(canvas), "itemconfig"_w, btn_text, *option, value});
    return true;
}

bool apply_background_property(const Window& canvas, std::int64_t bg_image, HeldPhoto& bg_image_tk,
                               const PropertyMap& properties, std::string_view name, const Value& value) {
    if (name == "background") {
        set_item_visible(canvas, bg_image, value);
        return true;
    }
    // bgImageName reloads the image at the widget's stored width and height. The item's position,
    // set by put_bg_image, does not change.
    if (name != "bgImageName") return false;
    const Value& width = properties.at("width");
    const Value& height = properties.at("height");
    bg_image_tk.replace(load_resource_image(canvas.interp(), value, width, height));
    canvas.interp()->call({path_word(canvas), "itemconfigure"_w, bg_image, "-image"_w, bg_image_tk.name()});
    bg_image_tk.shown();
    return true;
}

}  // namespace vistrel::detail
