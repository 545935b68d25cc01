#pragma once
// CompiledTextBox: a single-line text field. The widget is a frame placed in
// its parent; the inner frame `text_frame` gives it its size and colour, and
// display_text puts a Tk entry in it, masked by `password_char` and
// refusing the user's edits when `read_only`. "text" reads live what the
// entry holds, the user's typing included.

#include <memory>
#include <string>
#include <string_view>

#include "../core/defaults.hpp"
#include "../core/export.hpp"
#include "../core/widget.hpp"

namespace vistrel {

namespace detail {
class Variable;
}

class VISTREL_API CompiledTextBox : public CompiledWidget {
public:
    /// The box, a frame of colour `back_color` placed in `win` at (`pos_x`,
    /// `pos_y`), with `text_frame` packed in it at `width` x `height`
    /// pixels, and the empty string variable `entry_value`. No entry yet.
    /// ToolkitError for a value Tk refuses; no window is left then.
    CompiledTextBox(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y, Value width,
                    Value height, Value password_char = kDefaultPasswordChar, Value read_only = false);
    ~CompiledTextBox() override;

    /// Makes a new entry in `text_frame` (on top of any earlier one) with the
    /// font, colour, the constructor's mask, read-only state and size, bound
    /// to `entry_value`, and shows `text`. Stores "textFont", "text" and
    /// "foreColor" first. `coords` must be a list of two values and is not
    /// used; `anchor` is not used and `text_align` only stored.
    void display_text(Value text, Value coords, Value font_family, Value font_size, Value color, Value is_bold,
                      Value is_italic, Value anchor = CENTER, Value text_align = kDefaultTextAlign);
    /// The entry shows exactly `text`, read-only or not.
    /// MissingMemberError("text_entry") before display_text; ToolkitError
    /// once Tk has destroyed the entry.
    void set_text(const Value& text);

    void process_set_property(std::string_view property_name, const Value& value,
                              const Value& sub_property = {}) override;

    /// Tk path of the inner frame.
    const std::string& text_frame() const noexcept { return text_frame_; }
    /// Tk path of the newest entry; empty before display_text.
    const std::string& text_entry() const noexcept { return text_entry_; }
    /// Name of the Tk string variable the entries show.
    const std::string& entry_value() const noexcept;
    /// The constructor's mask, read-only state and size; property changes
    /// leave them alone.
    const Value& password_char() const noexcept { return password_char_; }
    const Value& read_only() const noexcept { return read_only_; }
    const Value& width() const noexcept { return width_; }
    const Value& height() const noexcept { return height_; }

protected:
    std::string_view live_key() const noexcept override { return "text"; }
    Value read_live_key() const override;

private:
    /// The newest entry's path; MissingMemberError before display_text.
    const std::string& entry() const;

    // ---- Row actions ----
    void keep_alignment() {}
    void rebuild_font();
    void box_width(const Value& width);
    void box_height(const Value& height);
    void box_back_color(const Value& color);
    void entry_fore_color(const Value& color);

    std::string text_frame_;
    std::string text_entry_;
    Value password_char_;
    Value read_only_;
    Value width_;
    Value height_;
    // Every entry made reads it, so it lives as long as the box.
    std::unique_ptr<detail::Variable> entry_value_;
};

}  // namespace vistrel
