/*
 * Shared steps for canvas-drawn widgets. They build either a frame holding a canvas or a bare
 * choice canvas, make canvas items, load photos into them, and carry out the row actions that
 * property changes are dispatched to. Each Tk call names the canvas (path_) or the outer window
 * (outer_path_). Both are set by set_windows while the windows are built, so building must come
 * before any item or property step. Content calls store their property records before touching
 * items, because later row actions read those records back: apply_image_key reads "image", and
 * align_text and load_background read the stored "width" and "height".
 */
#include "canvas_widget.hpp"

#include <cmath>
#include <optional>
#include <utility>

#include "canvas/font.hpp"
#include "canvas/image.hpp"
#include "core/errors.hpp"
#include "core/limits.hpp"
#include "core/path.hpp"
#include "core/tk.hpp"

namespace vistrel {

using detail::operator""_w;

namespace {

// calculate_coords gives no value for a name outside the nine alignments; this turns that case
// into a WrongTypeError that quotes the name.
AlignedCoords aligned(std::optional<AlignedCoords> at, const Value& alignment) {
    if (!at) throw WrongTypeError("'" + alignment.str() + "' is none of the nine alignment names");
    return std::move(*at);
}

// A coordinate dropped to a whole pixel, toward zero (70.5 gives 70, -10.5 gives -10).
std::int64_t whole(const Value& v) {
    // An integer passes through unchanged. The finite check and the 9.2e18 bound keep the cast
    // inside int64's range of about ±9.22e18, so NaN, infinities and huge doubles raise an error
    // instead of being converted.
    if (!v.is_double()) return v.as_int();
    const double d = v.as_double();
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
        throw WrongTypeError("cannot place a text item at " + v.str());
    return static_cast<std::int64_t>(d);
}

}  // namespace

CanvasWidget::CanvasWidget(const Window& win, Value id) : CompiledWidget(win, std::move(id)) {}

const std::string& CanvasWidget::image_tk() const noexcept { return image_tk_.name(); }
const std::string& CanvasWidget::bg_image_tk() const noexcept { return bg_image_tk_.name(); }

PropertyMap CanvasWidget::image_record(const Value& width, const Value& height) {
    return PropertyMap{{"enabled", false}, {"imageName", ""}, {"imageAlign", ""}, {"width", width}, {"height", height}};
}

PropertyMap CanvasWidget::text_font_record() {
    return detail::text_font_record(false, false, 12, "Arial", "");
}

void CanvasWidget::make_framed_canvas(const Window& win, const Value& back_color, const Value& pos_x,
                                      const Value& pos_y, const Value& width, const Value& height) {
    detail::Interp& tk = *interp_;
    // The size is checked before any window exists, so a refused width or height leaves nothing
    // behind in win.
    detail::check_size(tk, width, height);
    detail::NewNames names(tk);
    // The frame is a child of win and the canvas a child of the frame. set_windows records the
    // canvas as path_ and the frame as outer_path_.
    const std::string frame = names.child_path(win.path());
    tk.call({"frame"_w, frame, "-bg"_w, back_color});
    set_windows(names.child_path(frame), frame);
    tk.call({"canvas"_w, path_, "-bg"_w, back_color, "-width"_w, width, "-height"_w, height, "-relief"_w, "sunken"_w});
    // The placer sizes the frame, and pack then puts the canvas inside it.
    tk.call({"place"_w, detail::outer_word(*this), "-x"_w, pos_x, "-y"_w, pos_y, "-width"_w, width, "-height"_w, height});
    tk.call({"pack"_w, detail::path_word(*this)});
}

void CanvasWidget::make_framed_canvas(const Window& win, const Value& back_color, const Value& pos_x,
                                      const Value& pos_y, const Value& width, const Value& height, const Value& ring,
                                      const Value& ring_size, const Value& ring_color) {
    detail::Interp& tk = *interp_;
    detail::check_size(tk, width, height);
    // Tk keeps a ring's thickness in an int: a larger number wraps into
    // whatever drawing it then makes of it.
    if (ring.truthy()) detail::check_pixels(tk, ring_size, "border_size");
    detail::NewNames names(tk);
    const std::string frame = names.child_path(win.path());
    // Options go with the creating commands: the same windows, fewer calls.
    tk.call({"frame"_w, frame, "-highlightbackground"_w, ring_color, "-highlightthickness"_w,
             ring.truthy() ? ring_size : Value(0), "-bd"_w, 0, "-bg"_w, back_color});
    set_windows(names.child_path(frame), frame);
    tk.call({"canvas"_w, path_, "-bg"_w, back_color, "-width"_w, width, "-height"_w, height, "-relief"_w, "sunken"_w});
    tk.call({"place"_w, detail::outer_word(*this), "-x"_w, pos_x, "-y"_w, pos_y, "-width"_w, width, "-height"_w, height});
    tk.call({"pack"_w, detail::path_word(*this)});
}

std::int64_t CanvasWidget::make_item(std::string_view type) {
    detail::Interp& tk = *interp_;
    // Any type other than "text" makes an image item. Tk returns the new item's id as a number,
    // which is read back as a wide int; a result that is not a number raises the interpreter's
    // error.
    const detail::TclObj id =
        tk.call({detail::path_word(*this), "create"_w, type == "text" ? "text"_w : "image"_w, 0, 0});
    Tcl_WideInt n = 0;
    if (Tcl_GetWideIntFromObj(tk.raw(), id.get(), &n) != TCL_OK) tk.throw_error();
    return static_cast<std::int64_t>(n);
}

void CanvasWidget::make_image_items(bool with_background) {
    // The background item comes first so that the foreground item stacks above it. Without a
    // background, bg_image_ keeps 0.
    if (with_background) bg_image_ = make_item("image");
    btn_img_ = make_item("image");
}

void CanvasWidget::set_item_visible(std::int64_t item, const Value& shown) {
    interp_->call({detail::path_word(*this), "itemconfigure"_w, item, "-state"_w,
                   shown.truthy() ? "normal"_w : "hidden"_w});
}

// ---- Content ----

void CanvasWidget::put_image(Value img_name, Value width, Value height, Value coords, Value anchor,
                             Value image_align) {
    detail::Interp& tk = *interp_;
    // The photo is loaded before anything is stored, so a file that cannot be loaded leaves the
    // "image" record and the item as they were.
    image_tk_.replace(detail::load_resource_image(interp_, img_name, width, height));
    const auto [x, y] = detail::unpack_coords(coords);
    properties_.set("image", PropertyMap{{"enabled", true},
                                         {"imageName", img_name},
                                         {"imageAlign", image_align},
                                         {"width", width},
                                         {"height", height}});
    // The item's point, not its box: moveto would put the box's corner
    // there, which is the point only while the item shows no image, so a
    // second identical call would shift an image already shown. A blank
    // coordinate keeps that axis, as moveto's does.
    const bool blank_x = x.is_string() && x.as_string().empty();
    const bool blank_y = y.is_string() && y.as_string().empty();
    if (blank_x || blank_y) {
        // Tk's current coordinates of the item supply the kept axis. For example, an item at (10,
        // 20) given coords ("", 5) goes to (10, 5).
        const detail::TclObj at = tk.call({detail::path_word(*this), "coords"_w, btn_img_});
        Tcl_Obj* old_x = nullptr;
        Tcl_Obj* old_y = nullptr;
        Tcl_ListObjIndex(nullptr, at.get(), 0, &old_x);
        Tcl_ListObjIndex(nullptr, at.get(), 1, &old_y);
        tk.call({detail::path_word(*this), "coords"_w, btn_img_,
                 blank_x ? detail::Word(detail::Borrowed{old_x}) : detail::Word(x),
                 blank_y ? detail::Word(detail::Borrowed{old_y}) : detail::Word(y)});
    } else {
        tk.call({detail::path_word(*this), "coords"_w, btn_img_, x, y});
    }
    // The anchor and the photo are set in a single call, after the point has been fixed.
    tk.call({detail::path_word(*this), "itemconfigure"_w, btn_img_, "-anchor"_w, anchor, "-image"_w, image_tk_.name()});
    image_tk_.shown();
}

void CanvasWidget::put_bg_image(Value img_name, Value width, Value height) {
    detail::Interp& tk = *interp_;
    // As in put_image, a failed load raises before "background" or "bgImageName" is stored.
    bg_image_tk_.replace(detail::load_resource_image(interp_, img_name, width, height));
    properties_.set("background", true);
    properties_.set("bgImageName", img_name);
    // The item keeps Tk's centre anchor, so its point goes to the middle of
    // the image's area (exact halves). Setting the point rather than moving
    // the box keeps a second call from shifting a background already shown.
    tk.call({detail::path_word(*this), "coords"_w, bg_image_, width.as_double() / 2, height.as_double() / 2});
    tk.call({detail::path_word(*this), "itemconfigure"_w, bg_image_, "-image"_w, bg_image_tk_.name()});
    bg_image_tk_.shown();
}

// ---- Row actions ----

void CanvasWidget::apply_image(const Value& value, std::string_view key) { apply_image_key(value, key, false); }

void CanvasWidget::apply_image_from_value(const Value& value, std::string_view key) {
    apply_image_key(value, key, true);
}

void CanvasWidget::apply_image_key(const Value& value, std::string_view key, bool reload_from_value) {
    detail::Interp& tk = *interp_;
    if (key == "enabled") {
        // "enabled" only changes the item's state. It neither reloads nor moves the photo.
        set_item_visible(btn_img_, value);
        return;
    }
    if (key == "imageAlign") {
        const PropertyMap& record = properties_.at("image").as_map();
        const Value& width = record.at("width");
        const Value& height = record.at("height");
        // The alignment is computed inside the image record's width and height, not the widget's.
        // A name outside the nine raises before the item moves.
        const AlignedCoords at = aligned(calculate_coords(*this, {}, value, width, height), value);
        // The move puts the box corner on the point under the item's present
        // anchor; the new anchor then shifts the box around the anchor point.
        tk.call({detail::path_word(*this), "moveto"_w, btn_img_, at.x, at.y});
        tk.call({detail::path_word(*this), "itemconfigure"_w, btn_img_, "-anchor"_w, at.anchor});
        return;
    }
    // Keys other than these three fall through here and change nothing.
    if (key != "imageName" && key != "width" && key != "height") return;
    const PropertyMap& record = properties_.at("image").as_map();
    // While the record is disabled, no photo is loaded and the item is not touched.
    if (!record.at("enabled").truthy()) return;
    // Only the key being changed comes from value when reload_from_value is set; the other two
    // always come from the stored record.
    const Value& name = reload_from_value && key == "imageName" ? value : record.at("imageName");
    const Value& width = reload_from_value && key == "width" ? value : record.at("width");
    const Value& height = reload_from_value && key == "height" ? value : record.at("height");
    image_tk_.replace(detail::load_resource_image(interp_, name, width, height));
    tk.call({detail::path_word(*this), "itemconfig"_w, btn_img_, "-image"_w, image_tk_.name()});
    image_tk_.shown();
}

void CanvasWidget::show_background(const Value& shown) { set_item_visible(bg_image_, shown); }

void CanvasWidget::load_background(const Value& img_name) {
    // The background is scaled to the widget's stored size, not to the "image" record's size.
    const Value& width = properties_.at("width");
    const Value& height = properties_.at("height");
    bg_image_tk_.replace(detail::load_resource_image(interp_, img_name, width, height));
    interp_->call({detail::path_word(*this), "itemconfigure"_w, bg_image_, "-image"_w, bg_image_tk_.name()});
    bg_image_tk_.shown();
}

void CanvasWidget::frame_option(const detail::Literal& option, const Value& value) {
    detail::Interp& tk = *interp_;
    // The choice canvas is its own outer window, so only the canvas is configured there. Elsewhere
    // the frame changes first and the canvas second.
    if (outer_path_ != path_) tk.call({detail::outer_word(*this), "configure"_w, option, value});
    tk.call({detail::path_word(*this), "configure"_w, option, value});
}

void CanvasWidget::frame_width(const Value& width) {
    // The check runs before either window is configured, so a refused width changes neither.
    detail::check_pixels(*interp_, width, "width");
    frame_option("-width"_w, width);
}

void CanvasWidget::frame_height(const Value& height) {
    detail::check_pixels(*interp_, height, "height");
    frame_option("-height"_w, height);
}
void CanvasWidget::frame_back_color(const Value& color) { frame_option("-bg"_w, color); }

// ---- Picture and choice widgets ----

void CanvasPictureWidget::display_image(Value img_name, Value width, Value height, Value coords, Value anchor,
                                        Value image_align) {
    put_image(std::move(img_name), std::move(width), std::move(height), std::move(coords), std::move(anchor),
              std::move(image_align));
}

void CanvasPictureWidget::display_bg_image(Value img_name, Value width, Value height) {
    put_bg_image(std::move(img_name), std::move(width), std::move(height));
}

void CanvasChoiceWidget::make_choice_canvas(const Window& win, const Value& back_color, const Value& pos_x,
                                            const Value& pos_y, const Value& width, const Value& height) {
    detail::Interp& tk = *interp_;
    detail::check_size(tk, width, height);
    detail::NewNames names(tk);
    // Here the canvas is the outer window, so set_windows receives the same path twice.
    // check_frame_ is a child of the canvas.
    const std::string canvas = names.child_path(win.path());
    tk.call({"canvas"_w, canvas, "-bg"_w, back_color, "-width"_w, width, "-height"_w, height, "-relief"_w, "sunken"_w});
    set_windows(canvas, canvas);
    check_frame_ = names.child_path(canvas);
    tk.call({"frame"_w, check_frame_, "-bg"_w, back_color});
    // No placer size: the canvas's own width and height options size it.
    tk.call({"place"_w, detail::path_word(*this), "-x"_w, pos_x, "-y"_w, pos_y});
    // The frame sits one pixel in from the canvas corner and takes the widget's full width and
    // height.
    tk.call({"place"_w, check_frame_, "-x"_w, 1, "-y"_w, 1, "-width"_w, width, "-height"_w, height});
}

void CanvasChoiceWidget::pack_or_drop(const std::string& button, const Value& anchor, bool in_a_row) {
    detail::Interp& tk = *interp_;
    // When pack fails, the button is destroyed without raising a second error, and the original
    // error is rethrown to the caller.
    try {
        if (in_a_row)
            tk.call({"pack"_w, button, "-side"_w, "left"_w, "-fill"_w, "both"_w, "-anchor"_w, anchor});
        else
            tk.call({"pack"_w, button, "-anchor"_w, anchor});
    } catch (...) {
        tk.call_quietly({"destroy"_w, button});
        throw;
    }
}

// ---- Text ----

void CanvasTextWidget::display_text(Value text, Value coords, Value font_family, Value font_size, Value color,
                                    Value is_bold, Value is_italic, Value anchor, Value text_align) {
    detail::Interp& tk = *interp_;
    // The font is built first, so a family or size that Tk refuses raises before any property is
    // stored.
    const detail::TclObj font = detail::build_font(tk, font_family, font_size, is_bold, is_italic);
    const auto [x, y] = detail::unpack_coords(coords);
    properties_.set("textFont", detail::text_font_record(is_bold, is_italic, font_size, font_family, text_align));
    properties_.set("text", text);
    properties_.set("foreColor", color);
    // moveto sets the box corner at (x, y). The anchor and the text are applied next, and the
    // final alignment through set_property moves the item again.
    tk.call({detail::path_word(*this), "moveto"_w, btn_text_, x, y});
    tk.call({detail::path_word(*this), "itemconfigure"_w, btn_text_, "-anchor"_w, anchor, "-text"_w, text, "-fill"_w,
             color, "-font"_w, font});
    // In the button's row table, this key reaches align_text.
    set_property("textFont/textAlign", text_align);
}

void CanvasTextWidget::display_image(Value img_name, Value width, Value height, Value coords, Value anchor,
                                     Value image_align) {
    // image_align is copied rather than moved, because it is used again on the next line.
    put_image(std::move(img_name), std::move(width), std::move(height), std::move(coords), std::move(anchor),
              image_align);
    set_property("image/imageAlign", image_align);
}

void CanvasTextWidget::align_text(const Value& value) {
    detail::Interp& tk = *interp_;
    const Value& width = properties_.at("width");
    const Value& height = properties_.at("height");
    // The text's box is aligned inside the widget's stored size, then truncated to whole pixels.
    // For example, 70.5 becomes 70.
    const AlignedCoords at = aligned(calculate_coords(*this, btn_text_, value, width, height), value);
    const std::int64_t x = whole(at.x);
    const std::int64_t y = whole(at.y);
    // moveto places the box itself, whatever the anchor, so anchoring first
    // and moving once leaves the item exactly where moving, anchoring and
    // moving again would.
    tk.call({detail::path_word(*this), "itemconfigure"_w, btn_text_, "-anchor"_w, at.anchor});
    tk.call({detail::path_word(*this), "moveto"_w, btn_text_, x, y});
}

void CanvasTextWidget::rebuild_font() {
    // The font is rebuilt from the whole stored "textFont" record, so the change takes effect on
    // the item only after the record already holds the new value.
    const detail::TclObj font = detail::record_font(*interp_, properties_);
    interp_->call({detail::path_word(*this), "itemconfigure"_w, btn_text_, "-font"_w, font});
}

void CanvasTextWidget::item_text(const Value& text) {
    interp_->call({detail::path_word(*this), "itemconfig"_w, btn_text_, "-text"_w, text});
}

void CanvasTextWidget::item_fill(const Value& color) {
    interp_->call({detail::path_word(*this), "itemconfig"_w, btn_text_, "-fill"_w, color});
}

}  // namespace vistrel
