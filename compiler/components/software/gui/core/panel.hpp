#pragma once
// CompiledPanel: a plain coloured container frame placed at a fixed position.

#include "export.hpp"
#include "widget.hpp"

namespace vistrel {

class VISTREL_API CompiledPanel : public CompiledWidget {
public:
    /// A frame of colour `back_color` placed in `win` at (`pos_x`, `pos_y`)
    /// with the size `width` x `height`; its store holds "id", "width",
    /// "height", "posX", "posY" and "backColor".
    CompiledPanel(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y, Value width,
                  Value height);
    ~CompiledPanel() override;

    void process_set_property(std::string_view property_name, const Value& value,
                              const Value& sub_property = {}) override;

private:
    void frame_width(const Value& width);
    void frame_height(const Value& height);
    void frame_back_color(const Value& color);
};

}  // namespace vistrel
