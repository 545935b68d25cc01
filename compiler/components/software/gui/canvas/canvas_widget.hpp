#pragma once
// What every canvas-drawn widget has: the canvas itself (the widget object
// is the canvas), a background and a foreground image item with the photos
// they show, and the steps that fill and change them. The button, label,
// check box, radio group and picture box derive from it and keep only what
// is theirs; CanvasTextWidget adds the text item of the button and label.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "held_photo.hpp"
#include "../core/coords.hpp"
#include "../core/defaults.hpp"
#include "../core/export.hpp"
#include "../core/widget.hpp"

namespace vistrel {

namespace detail {
struct Literal;
}

class VISTREL_API CanvasWidget : public CompiledWidget {
public:
    /// Canvas item ids of the background and the foreground image; 0 for a
    /// class without a background item.
    std::int64_t bg_image() const noexcept { return bg_image_; }
    std::int64_t btn_img() const noexcept { return btn_img_; }
    /// Tk names of the foreground and background photos; empty before the first load.
    const std::string& image_tk() const noexcept;
    const std::string& bg_image_tk() const noexcept;

protected:
    CanvasWidget(const Window& win, Value id);

    /// The "image" record a new widget stores: disabled, no name, no
    /// alignment, the widget's size.
    static PropertyMap image_record(const Value& width, const Value& height);
    /// The "textFont" record a new widget stores: Arial 12, plain, no alignment.
    static PropertyMap text_font_record();

    /// Makes the outer frame in `win`, the canvas packed in it (colour, size,
    /// sunken relief) and places the frame at (`pos_x`, `pos_y`) sized
    /// `width` x `height`. With `ring` truthy the frame's highlight ring is
    /// `ring_size` thick in `ring_color`, else it has none (the button's
    /// border); without a ring given, the frame has Tk's defaults.
    void make_framed_canvas(const Window& win, const Value& back_color, const Value& pos_x, const Value& pos_y,
                            const Value& width, const Value& height);
    void make_framed_canvas(const Window& win, const Value& back_color, const Value& pos_x, const Value& pos_y,
                            const Value& width, const Value& height, const Value& ring, const Value& ring_size,
                            const Value& ring_color);

    /// Makes an item of `type` ("image", "text") at (0, 0) with no options.
    std::int64_t make_item(std::string_view type);
    /// Makes the background item (when `with_background`), then the
    /// foreground item above it.
    void make_image_items(bool with_background);

    /// Loads the resources file into the foreground photo, stores a new
    /// "image" record (enabled), sets the item's point to `coords` and gives
    /// it `anchor` and the photo. Its state and alignment are left alone.
    void put_image(Value img_name, Value width, Value height, Value coords, Value anchor, Value image_align);
    /// Loads the resources file into the background photo, stores
    /// "background" true and "bgImageName", centres the item on
    /// (width / 2, height / 2) and gives it the photo. Its state is left alone.
    void put_bg_image(Value img_name, Value width, Value height);

    // ---- Row actions ----

    /// A key of the "image" record: "enabled" shows or hides the item,
    /// "imageAlign" moves it by the alignment inside the record's own size,
    /// and "imageName", "width" and "height" reload the photo from the
    /// record while it is enabled; other keys change nothing.
    void apply_image(const Value& value, std::string_view key);
    /// The same, but a reload takes the key that changed from `value`
    /// instead of the record (the two differ only when process_set_property
    /// is called without storing).
    void apply_image_from_value(const Value& value, std::string_view key);
    /// "background": shows or hides the background item.
    void show_background(const Value& shown);
    /// "bgImageName": loads the file at the stored "width" x "height" into
    /// the background photo and shows it on the item.
    void load_background(const Value& img_name);
    /// "width", "height", "backColor": the outer frame (where the canvas
    /// sits in one), then the canvas.
    void frame_width(const Value& width);
    void frame_height(const Value& height);
    void frame_back_color(const Value& color);

    /// The visibility rule of every item: normal when `shown` is truthy, else hidden.
    void set_item_visible(std::int64_t item, const Value& shown);

    std::int64_t bg_image_ = 0;
    std::int64_t btn_img_ = 0;
    detail::HeldPhoto image_tk_;
    detail::HeldPhoto bg_image_tk_;

private:
    void apply_image_key(const Value& value, std::string_view key, bool reload_from_value);
    void frame_option(const detail::Literal& option, const Value& value);
};

/// A canvas widget whose display_image only places the image: the check
/// box, the radio group and the picture box.
class VISTREL_API CanvasPictureWidget : public CanvasWidget {
public:
    /// Shows the resources file `img_name` scaled to `width` x `height` with
    /// its point at `coords` under `anchor`, and stores a new "image" record
    /// holding `image_align`, which is not applied. A hidden image stays hidden.
    void display_image(Value img_name, Value width, Value height, Value coords, Value anchor = CENTER,
                       Value image_align = kDefaultImageAlign);
    /// Shows the resources file `img_name` scaled to `width` x `height` as
    /// the background, centred on (`width` / 2, `height` / 2); stores
    /// "background" true and "bgImageName". A hidden background stays hidden.
    void display_bg_image(Value img_name, Value width, Value height);

protected:
    using CanvasWidget::CanvasWidget;
};

/// The check box and the radio group: a canvas placed in `win` by itself,
/// its size given by its own options, with the frame `check_frame` over it
/// that holds their Tk buttons.
class VISTREL_API CanvasChoiceWidget : public CanvasPictureWidget {
public:
    /// Tk path of the frame that holds the buttons.
    const std::string& check_frame() const noexcept { return check_frame_; }

protected:
    using CanvasPictureWidget::CanvasPictureWidget;

    /// Makes the canvas in `win` (colour, size, sunken relief), placed at
    /// (`pos_x`, `pos_y`), and `check_frame` in it at (1, 1) sized `width` x
    /// `height` in `back_color`. Neither is changed by a property later.
    void make_choice_canvas(const Window& win, const Value& back_color, const Value& pos_x, const Value& pos_y,
                            const Value& width, const Value& height);

    /// Packs `button`, made in `check_frame`, with `anchor`: side by side
    /// filling the frame's height when `in_a_row`, else one below the other.
    /// Destroys it when pack refuses, so that a failed content call leaves no
    /// stray button behind.
    void pack_or_drop(const std::string& button, const Value& anchor, bool in_a_row);

    std::string check_frame_;
};

/// A canvas widget with a line of text: the button and the label.
class VISTREL_API CanvasTextWidget : public CanvasWidget {
public:
    /// Shows `text` in the font, colour and style given, stores the
    /// "textFont" record, "text" and "foreColor", then aligns it by
    /// `text_align` inside the widget. `coords` is a list (x, y).
    void display_text(Value text, Value coords, Value font_family, Value font_size, Value color, Value is_bold,
                      Value is_italic, Value anchor = CENTER, Value text_align = kDefaultTextAlign);
    /// Shows the resources file `img_name` scaled to `width` x `height`,
    /// stores a new "image" record, then aligns the image by `image_align`
    /// inside its own size. A hidden image stays hidden.
    void display_image(Value img_name, Value width, Value height, Value coords, Value anchor = CENTER,
                       Value image_align = kDefaultIconAlign);

    /// The outer frame's Tk path.
    const std::string& btn_frame() const noexcept { return outer_path_; }
    /// Canvas item id of the text.
    std::int64_t btn_text() const noexcept { return btn_text_; }

protected:
    using CanvasWidget::CanvasWidget;

    // ---- Row actions ----

    /// "textFont/textAlign": puts the text item's box where `value` says
    /// inside the stored "width" and "height", on whole pixels.
    void align_text(const Value& value);
    /// Any other "textFont" key: the text item's font, rebuilt from the record.
    void rebuild_font();
    /// "text" and "foreColor" of the text item.
    void item_text(const Value& text);
    void item_fill(const Value& color);

    std::int64_t btn_text_ = 0;
};

}  // namespace vistrel
