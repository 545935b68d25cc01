#pragma once
// CompiledListbox: a scrollable list of items. A Tk list box with a themed
// vertical scroll bar at its right, both in the frame `frame`, which fills
// the placed outer frame `list_frame`.

#include <memory>
#include <string>

#include "native_rules.hpp"

namespace vistrel {

class VISTREL_API CompiledListbox : public NativeWidget {
public:
    /// Places the frame `list_frame` in `win` at (`pos_x`, `pos_y`) sized
    /// `width` x `height`, fills it with `frame` (which its children do not
    /// resize) and makes the list box in `frame` with `bg` = `back_color`,
    /// not shown until display_listbox. Its store holds "id", "width",
    /// "height", "posX", "posY", "backColor". ToolkitError for a value Tk
    /// refuses, leaving no window behind.
    CompiledListbox(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y, Value width,
                    Value height);
    ~CompiledListbox() override;

    /// Shows `values` (a list, one item per element, in order) in the font
    /// and text colour given, with a new scroll bar packed at the right
    /// (beside any earlier one), and stores "foreColor", "value" and a new
    /// "textFont" record (bold, italic, size, family). A value Tk refuses
    /// fails before anything changes: the list box keeps what it showed.
    void display_listbox(Value values, Value font_family, Value font_size, Value is_bold, Value is_italic,
                         Value fore_color);

    void process_set_property(std::string_view property_name, const Value& value,
                              const Value& sub_property = {}) override;

    /// Tk paths of the outer and the inner frame.
    const std::string& list_frame() const noexcept { return outer_path_; }
    const std::string& frame() const noexcept { return frame_; }
    /// Tk path of the newest scroll bar; empty before display_listbox.
    const std::string& scrollbar() const noexcept { return scrollbar_; }
    /// Name of the Tk variable display_listbox made last; empty before.
    /// (The "value" property shows its items through a variable of its own.)
    std::string var() const;

private:
    std::string frame_;
    std::string scrollbar_;
    std::unique_ptr<detail::Variable> var_;
};

}  // namespace vistrel
