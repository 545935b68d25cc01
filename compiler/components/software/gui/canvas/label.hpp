#pragma once
// CompiledLabel: a text and an optional foreground image drawn on a Tk
// canvas inside a placed frame. The button's sister, without border,
// background image or background item.

#include "canvas_widget.hpp"

namespace vistrel {

class VISTREL_API CompiledLabel : public CanvasTextWidget {
public:
    /// Makes the frame `btn_frame` in `win`, the canvas packed in it, places
    /// the frame at (`pos_x`, `pos_y`) sized `width` x `height`, and two empty
    /// items at (0, 0): image, then text. ToolkitError for a value Tk refuses.
    CompiledLabel(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y, Value width,
                  Value height);
    ~CompiledLabel() override;

    // display_text and display_image: CanvasTextWidget.

    void process_set_property(std::string_view property_name, const Value& value,
                              const Value& sub_property = {}) override;
};

}  // namespace vistrel
