#pragma once
// CompiledCombobox: a themed drop-down choice box placed straight in its
// parent, with no frame of its own. It has no colours; its font, choices and
// state come from display_combobox and from property changes.

#include <memory>
#include <string>

#include "../core/export.hpp"
#include "../core/widget.hpp"

namespace vistrel {

namespace detail {
class Variable;
}

class VISTREL_API CompiledCombobox : public CompiledWidget {
public:
    /// Makes the combo box in `win` with a new string variable as its
    /// -textvariable and places it at (`pos_x`, `pos_y`) sized `width` x
    /// `height` pixels; its store holds "id", "width", "height", "posX" and
    /// "posY". ToolkitError for a value Tk refuses, leaving no window.
    CompiledCombobox(const Window& win, Value id, Value pos_x, Value pos_y, Value width, Value height);
    ~CompiledCombobox() override;

    /// Gives the combo box the choices `values`, a font built from
    /// `font_family`, `font_size`, `is_bold` and `is_italic`, and the state
    /// `state`, in one configure call; then stores "state", "value" and a new
    /// "textFont" record (`text_align` is only stored there). When Tk refuses
    /// a value, the combo box and the store are left as they were; so they
    /// are on a WrongTypeError for choices that would open a drop-down list
    /// taller than X takes ("height" rows, or every choice when "height" is
    /// 0 or less; the rows "height" and "value" refuse the same, after
    /// set_property has stored the value).
    void display_combobox(Value font_family, Value font_size, Value is_bold, Value is_italic, Value values,
                          Value state, Value text_align);

    void process_set_property(std::string_view property_name, const Value& value,
                              const Value& sub_property = {}) override;

    /// Name of the Tk variable that holds the entry field's text (the chosen
    /// or typed choice). Nothing in the widget reads it.
    const std::string& selected_value() const noexcept;

protected:
    /// Neither: a "width" change counts average characters (Tk's -width;
    /// the placed pixel size stays as built), a "height" change rows of the
    /// drop-down list, which the drop-down check holds to what X takes.
    bool is_pixel_key(std::string_view) const noexcept override { return false; }

private:
    void rebuild_font();
    void configure_width(const Value& width);
    void configure_height(const Value& height);
    void configure_values(const Value& values);
    void configure_state(const Value& state);

    // Alive as long as the combo box, which reads it.
    std::unique_ptr<detail::Variable> selected_value_;
};

}  // namespace vistrel
