#pragma once
// CompiledButton: a button drawn on a Tk canvas inside a placed frame: a
// background image, a foreground image and a line of text, with the frame's
// highlight ring as its border. Clicks are the host's business: it binds
// them on the button, which is the canvas.

#include <cstdint>
#include <string>

#include "held_photo.hpp"
#include "../core/coords.hpp"
#include "../core/export.hpp"
#include "../core/widget.hpp"

namespace vistrel {

class VISTREL_API CompiledButton : public CompiledWidget {
public:
    /// Makes the frame `btn_frame` in `win` (ring `border_size` thick in
    /// `border_color` when `border_enabled` is truthy, else none), the canvas
    /// packed in it, places the frame at (`pos_x`, `pos_y`) sized `width` x
    /// `height`, and three empty items at (0, 0): background image,
    /// foreground image, text. ToolkitError for a value Tk refuses.
    CompiledButton(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y, Value width,
                   Value height, Value border_enabled, Value border_size, Value border_color);
    ~CompiledButton() override;

    /// Shows `text` in the font, colour and style given, stores the
    /// "textFont" record, "text" and "foreColor", then aligns it by
    /// `text_align` inside the button. `coords` is a list (x, y).
    void display_text(const Value& text, const Value& coords, const Value& font_family, const Value& font_size,
                      const Value& color, const Value& is_bold, const Value& is_italic, const Value& anchor = CENTER,
                      const Value& text_align = "MiddleCenter");
    /// Shows the resources file `img_name` scaled to `width` x `height`,
    /// stores a new "image" record, then aligns the image by `image_align`
    /// inside its own size. A hidden image stays hidden.
    void display_image(const Value& img_name, const Value& width, const Value& height, const Value& coords,
                       const Value& anchor = CENTER, const Value& image_align = "MiddleRight");
    /// Shows the resources file `img_name` scaled to `width` x `height` as
    /// the background, centred on (`width` / 2, `height` / 2); stores
    /// "background" true and "bgImageName". A hidden background stays hidden.
    void display_bg_image(const Value& img_name, const Value& width, const Value& height);

    /// Records "image", "textFont", "border"; flat keys "width", "height",
    /// "backColor", "posX", "posY", "text", "foreColor", "background",
    /// "bgImageName". Any other name changes nothing on screen.
    void process_set_property(std::string_view property_name, const Value& value,
                              const Value& sub_property = {}) override;

    /// The outer frame's Tk path.
    const std::string& btn_frame() const noexcept { return btn_frame_; }
    /// Canvas item ids of the background image, the foreground image and the text.
    std::int64_t bg_image() const noexcept { return bg_image_; }
    std::int64_t btn_img() const noexcept { return btn_img_; }
    std::int64_t btn_text() const noexcept { return btn_text_; }
    /// Tk names of the foreground and background photos; empty before the first load.
    const std::string& image_tk() const noexcept;
    const std::string& bg_image_tk() const noexcept;

    // The constructor's arguments, as given; property changes do not touch them.
    const Value& back_color() const noexcept { return back_color_; }
    const Value& pos_x() const noexcept { return pos_x_; }
    const Value& pos_y() const noexcept { return pos_y_; }
    const Value& width() const noexcept { return width_; }
    const Value& height() const noexcept { return height_; }
    const Value& border_enabled() const noexcept { return border_enabled_; }
    const Value& border_size() const noexcept { return border_size_; }
    const Value& border_color() const noexcept { return border_color_; }

private:
    std::string btn_frame_;
    Value back_color_, pos_x_, pos_y_, width_, height_, border_enabled_, border_size_, border_color_;
    std::int64_t bg_image_ = 0;
    std::int64_t btn_img_ = 0;
    std::int64_t btn_text_ = 0;
    detail::HeldPhoto image_tk_;
    detail::HeldPhoto bg_image_tk_;
};

}  // namespace vistrel
