#pragma once
// CompiledPictureBox: a foreground and a background image on a Tk canvas
// packed in a placed frame. No text, no border, no events of its own.

#include <string>

#include "canvas_widget.hpp"

namespace vistrel {

class VISTREL_API CompiledPictureBox : public CanvasPictureWidget {
public:
    /// Makes the frame `btn_frame` in `win`, the canvas packed in it, places
    /// the frame at (`pos_x`, `pos_y`) sized `width` x `height`, and two
    /// empty image items at (0, 0): background, then foreground.
    /// ToolkitError for a value Tk refuses, leaving no window.
    CompiledPictureBox(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y, Value width,
                       Value height);
    ~CompiledPictureBox() override;

    // display_image and display_bg_image: CanvasPictureWidget.

    void process_set_property(std::string_view property_name, const Value& value,
                              const Value& sub_property = {}) override;

    /// The outer frame's Tk path.
    const std::string& btn_frame() const noexcept { return outer_path_; }
};

}  // namespace vistrel
