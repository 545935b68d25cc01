#pragma once
// CompiledLabel: a text and an optional foreground image drawn on a Tk
// canvas inside a placed frame. The button's sister, without border,
// background image or background item.

#include <cstdint>
#include <string>

#include "held_photo.hpp"
#include "../core/coords.hpp"
#include "../core/export.hpp"
#include "../core/widget.hpp"

namespace vistrel {

class VISTREL_API CompiledLabel : public CompiledWidget {
public:
    /// Makes the frame `btn_frame` in `win`, the canvas packed in it, places
    /// the frame at (`pos_x`, `pos_y`) sized `width` x `height`, and two empty
    /// items at (0, 0): image, then text. ToolkitError for a value Tk refuses.
    CompiledLabel(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y, Value width,
                  Value height);
    ~CompiledLabel() override;

    /// As CompiledButton::display_text.
    void display_text(const Value& text, const Value& coords, const Value& font_family, const Value& font_size,
                      const Value& color, const Value& is_bold, const Value& is_italic, const Value& anchor = CENTER,
                      const Value& text_align = "MiddleCenter");
    /// As CompiledButton::display_image.
    void display_image(const Value& img_name, const Value& width, const Value& height, const Value& coords,
                       const Value& anchor = CENTER, const Value& image_align = "MiddleRight");

    /// Records "image" and "textFont"; flat keys "width", "height",
    /// "backColor", "posX", "posY", "text", "foreColor". Any other name
    /// changes nothing on screen.
    void process_set_property(std::string_view property_name, const Value& value,
                              const Value& sub_property = {}) override;

    /// The outer frame's Tk path.
    const std::string& btn_frame() const noexcept { return btn_frame_; }
    /// Canvas item ids of the image and the text.
    std::int64_t btn_img() const noexcept { return btn_img_; }
    std::int64_t btn_text() const noexcept { return btn_text_; }
    /// Tk name of the photo; empty before the first load.
    const std::string& image_tk() const noexcept;

private:
    std::string btn_frame_;
    std::int64_t btn_img_ = 0;
    std::int64_t btn_text_ = 0;
    detail::HeldPhoto image_tk_;
};

}  // namespace vistrel
