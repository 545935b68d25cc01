#pragma once
// CompiledButton: a button drawn on a Tk canvas inside a placed frame: a
// background image, a foreground image and a line of text, with the frame's
// highlight ring as its border. Clicks are the host's business: it binds
// them on the button, which is the canvas.

#include "canvas_widget.hpp"

namespace vistrel {

class VISTREL_API CompiledButton : public CanvasTextWidget {
public:
    /// Makes the frame `btn_frame` in `win` (ring `border_size` thick in
    /// `border_color` when `border_enabled` is truthy, else none), the canvas
    /// packed in it, places the frame at (`pos_x`, `pos_y`) sized `width` x
    /// `height`, and three empty items at (0, 0): background image,
    /// foreground image, text. ToolkitError for a value Tk refuses.
    CompiledButton(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y, Value width,
                   Value height, Value border_enabled, Value border_size, Value border_color);
    ~CompiledButton() override;

    // display_text and display_image: CanvasTextWidget.

    /// Shows the resources file `img_name` scaled to `width` x `height` as
    /// the background, centred on (`width` / 2, `height` / 2); stores
    /// "background" true and "bgImageName". A hidden background stays hidden.
    void display_bg_image(Value img_name, Value width, Value height);

    void process_set_property(std::string_view property_name, const Value& value,
                              const Value& sub_property = {}) override;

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
    /// A key of the "border" record, on the frame's highlight ring.
    void apply_border(const Value& value, std::string_view key);

    Value back_color_, pos_x_, pos_y_, width_, height_, border_enabled_, border_size_, border_color_;
};

}  // namespace vistrel
