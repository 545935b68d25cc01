#pragma once
// The steps the canvas widgets share: what their content methods and their
// process_set_property branches do to the canvas, its items, the outer frame
// and the photo members. Each widget passes its own canvas (the widget
// itself), item ids, frame and photo members, so every canvas widget calls
// the same code.
//
// Steps that apply a flat key return whether the key was theirs, so that a
// widget's branch table reads `step_a(...) || step_b(...)`.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "canvas/held_photo.hpp"
#include "core/value.hpp"
#include "core/tk.hpp"
#include "core/window.hpp"

namespace vistrel::detail {

/// The x and y of a content method's `coords`: a list of exactly two values.
/// BadPathError for fewer or more, WrongTypeError for anything but a list.
std::pair<Value, Value> unpack_coords(const Value& coords);

/// Creates an item of `type` ("image", "text") at (0, 0) with no options.
std::int64_t create_item(const Window& canvas, Literal type);

/// The visibility rule: state normal when `shown` is truthy, else hidden.
void set_item_visible(const Window& canvas, std::int64_t item, const Value& shown);

/// The record key of a path, or empty when it is no string.
std::string_view record_key(const Value& sub_property) noexcept;

// ---- Content methods ----

/// display_text up to its alignment: builds the font, stores a new
/// "textFont" record, "text" and "foreColor", moves the text item to `coords`
/// and gives it `anchor`, the text, the colour and the font. The caller then
/// sets "textFont/textAlign".
void put_text(const Window& canvas, std::int64_t btn_text, PropertyMap& properties, const Value& text,
              const Value& coords, const Value& font_family, const Value& font_size, const Value& color,
              const Value& is_bold, const Value& is_italic, const Value& anchor, const Value& text_align);

/// display_image up to its alignment: loads the photo into `image_tk`,
/// stores a new "image" record (enabled), moves the item to `coords` and
/// gives it `anchor` and the photo. The item's state is left alone.
void put_image(const Window& canvas, std::int64_t btn_img, HeldPhoto& image_tk, PropertyMap& properties,
               const Value& img_name, const Value& width, const Value& height, const Value& coords,
               const Value& anchor, const Value& image_align);

/// display_bg_image: loads the photo into `bg_image_tk`, stores
/// "background" true and "bgImageName", centres the item on
/// (width / 2, height / 2) and gives it the photo. The state is left alone.
void put_bg_image(const Window& canvas, std::int64_t bg_image, HeldPhoto& bg_image_tk, PropertyMap& properties,
                  const Value& img_name, const Value& width, const Value& height);

// ---- process_set_property steps ----

/// Where a reload of the "image" record takes the key that changed from:
/// the record itself (button, label), or `value` (picture box). The two
/// differ only when process_set_property is called without storing.
enum class ReloadFrom { Record, Value };

/// A key of the "image" record: "enabled" shows or hides the item,
/// "imageAlign" moves it by the alignment inside the record's width and
/// height and then re-anchors it, and "imageName", "width" and "height"
/// reload the photo while the record is enabled.
void apply_image_subproperty(const Window& canvas, std::int64_t btn_img, HeldPhoto& image_tk,
                             const PropertyMap& properties, std::string_view key, const Value& value,
                             ReloadFrom reload_from = ReloadFrom::Record);

/// "textFont/textAlign": puts the text item's box where `value` says inside
/// the stored "width" and "height", on whole pixels, with the row's anchor.
void align_text_item(const Window& canvas, std::int64_t btn_text, const PropertyMap& properties,
                     const Value& value);

/// Any other "textFont" key: the text item's font, rebuilt from the record.
void rebuild_text_font(const Window& canvas, std::int64_t btn_text, const PropertyMap& properties);

/// A key of the "border" record, on the frame's highlight ring.
void apply_border_subproperty(const Window& canvas, Borrowed btn_frame, std::string_view key,
                              const Value& value);

/// "width", "height", "backColor": the frame, then the canvas. (The widget
/// places its frame for "posX" and "posY" itself: CompiledWidget::place_position.)
bool apply_frame_property(const Window& canvas, Borrowed btn_frame, std::string_view name, const Value& value);

/// "text" and "foreColor" of the text item.
bool apply_text_property(const Window& canvas, std::int64_t btn_text, std::string_view name, const Value& value);

/// "background" shows or hides the background item; "bgImageName" loads
/// the photo at the stored "width" x "height" into `bg_image_tk`.
bool apply_background_property(const Window& canvas, std::int64_t bg_image, HeldPhoto& bg_image_tk,
                               const PropertyMap& properties, std::string_view name, const Value& value);

}  // namespace vistrel::detail
