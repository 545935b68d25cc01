#pragma once
// CompiledRadioGroup: Tk radio buttons sharing one variable, in a frame
// that lies over a canvas carrying a background and a foreground image.
// "checkedBtn" sets the variable and reads it live.

#include <memory>
#include <string>
#include <vector>

#include "canvas_widget.hpp"

namespace vistrel {

namespace detail {
class Variable;
}

class VISTREL_API CompiledRadioGroup : public CanvasChoiceWidget {
public:
    /// Makes the canvas in `win` at (`pos_x`, `pos_y`), `check_frame` in it,
    /// the group's variable holding `checked_btn`, and two empty image items
    /// at (0, 0): background, then foreground. The stored "checkedBtn"
    /// starts at 0. ToolkitError for a value Tk refuses, leaving no window.
    CompiledRadioGroup(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y, Value width,
                       Value height, Value checked_btn);
    ~CompiledRadioGroup() override;

    /// Adds a radio button of value `val` with `text` in the font and colour
    /// given, on the stored "backColor", below the earlier ones; appends
    /// {"text": `text`} to the stored "group" list. `coords` must be a list
    /// of two values, which are not used. The button shows selected while the
    /// variable holds `val` (compared as text). Its tri-state value is `val`
    /// too, so a variable value no button has, the empty one included, shows
    /// every button clear rather than in Tk's tri-state look.
    void display_radiobutton(Value val, Value text, Value coords, Value font_family, Value font_size, Value color,
                             Value is_bold, Value is_italic, Value anchor = CENTER);

    // display_image and display_bg_image: CanvasPictureWidget.

    void process_set_property(std::string_view property_name, const Value& value,
                              const Value& sub_property = {}) override;

    /// Tk name of the group's variable.
    const std::string& value() const noexcept;
    /// Tk paths of the radio buttons, in the order they were made.
    const std::vector<std::string>& radiobuttons() const noexcept { return radiobuttons_; }

protected:
    std::string_view live_key() const noexcept override { return "checkedBtn"; }
    /// The variable's value as an integer; ToolkitError when it holds no number.
    Value read_live_key() const override;

private:
    // ---- Row actions ----
    void buttons_option(const detail::Literal& option, const Value& value);
    void buttons_font();
    void buttons_back_color(const Value& color);
    void buttons_fore_color(const Value& color);
    void set_checked_btn(const Value& value);

    std::unique_ptr<detail::Variable> value_;
    std::vector<std::string> radiobuttons_;
};

}  // namespace vistrel
