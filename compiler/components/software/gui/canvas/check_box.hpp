#pragma once
// CompiledCheckBox: a Tk check button with its caption, in a frame that
// lies over a canvas carrying a background and a foreground image. The
// tick lives in a Tk variable that "checked" sets and reads live. Clicks
// are Tk's own business: the widget binds nothing.

#include <memory>
#include <string>
#include <vector>

#include "canvas_widget.hpp"

namespace vistrel {

namespace detail {
class Variable;
}

class VISTREL_API CompiledCheckBox : public CanvasChoiceWidget {
public:
    /// Makes the canvas in `win` at (`pos_x`, `pos_y`), `check_frame` in it,
    /// and two empty image items at (0, 0): background, then foreground.
    /// `check_state` is only stored; `checked` is the tick every
    /// display_checkbox starts from. ToolkitError for a value Tk refuses,
    /// leaving no window.
    CompiledCheckBox(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y, Value width,
                     Value height, Value check_state, Value checked);
    ~CompiledCheckBox() override;

    /// Makes a new check button with `text` in the font and colour given,
    /// bound to a new variable ticked as the constructor's `checked` says,
    /// packed to the right of any earlier one; stores "text" and the
    /// "textFont" record (with `text_align`, which is not applied). `coords`
    /// must be a list of two values, which are not used. On failure the
    /// widget keeps its previous check button and variable.
    void display_checkbox(Value text, Value coords, Value font_family, Value font_size, Value color,
                          Value is_bold, Value is_italic, Value anchor = CENTER,
                          Value text_align = kDefaultTextAlign);

    // display_image and display_bg_image: CanvasPictureWidget.

    void process_set_property(std::string_view property_name, const Value& value,
                              const Value& sub_property = {}) override;

    /// The constructor's arguments, as given.
    const Value& checked() const noexcept { return checked_; }
    const Value& check_state() const noexcept { return check_state_; }
    /// Tk path of the newest check button; empty before display_checkbox.
    const std::string& checkbox() const noexcept { return checkbox_; }
    /// Tk name of the newest check button's variable; empty before display_checkbox.
    std::string value() const;

protected:
    std::string_view live_key() const noexcept override { return "checked"; }
    /// The newest check button's tick. MissingMemberError naming `value`
    /// before display_checkbox.
    Value read_live_key() const override;

private:
    detail::Variable& newest_value() const;
    const std::string& newest_checkbox() const;

    // ---- Row actions ----
    void set_checked(const Value& checked);
    void checkbox_font();
    void checkbox_back_color(const Value& color);
    void checkbox_text(const Value& text);
    void checkbox_fore_color(const Value& color);

    Value checked_, check_state_;
    std::string checkbox_;
    // Every check button made keeps reading its own variable, so each one
    // lives as long as the widget: Tk clears a button whose variable is unset.
    std::vector<std::unique_ptr<detail::Variable>> values_;
};

}  // namespace vistrel
