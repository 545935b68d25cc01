#pragma once
// CompiledNumericUpDown: a Tk spin box in a frame of its own, `spin_frame`,
// which is what is placed in the parent. display_spinner gives it a range, a
// step, a justification and a starting value; "value" reads back what the
// host gave, never what the user spun or typed.

#include <memory>
#include <string>
#include <string_view>

#include "../core/export.hpp"
#include "../core/widget.hpp"

namespace vistrel {

namespace detail {
class Variable;
struct Literal;
}  // namespace detail

class VISTREL_API CompiledNumericUpDown : public CompiledWidget {
public:
    /// `spin_frame`, placed in `win` at (`pos_x`, `pos_y`) sized `width` x
    /// `height`, and the spin box in it, coloured but not yet placed: until
    /// display_spinner only the empty frame shows. ToolkitError for a value
    /// Tk refuses; no window is left then.
    CompiledNumericUpDown(const Window& win, Value id, Value back_color, Value fore_color, Value pos_x, Value pos_y,
                          Value width, Value height);
    ~CompiledNumericUpDown() override;

    /// Sets the string variable to `value`, binds it to the spin box with the
    /// range `min` to `max`, the step `increment` and the Tk justify value
    /// `text_align` in one configure call, places the spin box over the
    /// whole frame, then stores "minimum", "maximum", "increment",
    /// "textAlign" and "value". `up_down_align` and `separator` are ignored.
    /// Tk clamps the text it shows into the range; the store keeps `value`.
    void display_spinner(Value min, Value max, Value increment, Value text_align, Value up_down_align, Value value,
                         Value separator);

    void process_set_property(std::string_view property_name, const Value& value,
                              const Value& sub_property = {}) override;

    /// Tk path of the frame placed in the parent.
    const std::string& spin_frame() const noexcept { return outer_path_; }
    /// Name of the Tk string variable the spin box shows once bound.
    const std::string& value() const noexcept;
    /// The constructor's size, which display_spinner places the spin box with.
    const Value& width() const noexcept { return width_; }
    const Value& height() const noexcept { return height_; }

private:
    // ---- Row actions ----
    void frame_and_box_width(const Value& width);
    void frame_height(const Value& height);
    void box_option(const detail::Literal& option, const Value& value);
    void set_minimum(const Value& minimum);
    void set_maximum(const Value& maximum);
    void set_value(const Value& value);

    Value width_;
    Value height_;
    // Bound by display_spinner; lives as long as the spin box may read it.
    std::unique_ptr<detail::Variable> value_;
};

}  // namespace vistrel
