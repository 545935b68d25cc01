#pragma once
// CompiledCalendar: a month calendar for picking a day, with a row of hour,
// minute and second spin boxes below it, in a frame placed in the parent.
//
// The widget object is the calendar itself (its path is the calendar's);
// the placed outer frame is `frame()`. The calendar shows its month from
// construction on; display_calendar gives it its font, date range and the
// look of disabled days, sets the time row, and records what it showed.
// Nothing reads back what the user picks or spins: every key returns the
// value last stored.

#include <chrono>
#include <memory>
#include <string>

#include "../core/export.hpp"
#include "native_rules.hpp"

namespace vistrel {

namespace detail {
class MonthCalendar;
}

class VISTREL_API CompiledCalendar : public NativeWidget {
public:
    /// Makes `frame` in `win`, placed at (`pos_x`, `pos_y`) sized `width` x
    /// `height`; in it the month calendar of `year`, `month`, `day` (that
    /// day selected, `back_color` behind its texts) and below it the time
    /// row: hour 0-23 (read-only, spun with its arrows), minute and second
    /// 0-59, all wrapping, with empty variables. Stores "id", "width",
    /// "height", "posX", "posY", "backColor" and "customFormat", the last
    /// with its tokens MM, DD, yyyy, hh, mm, ss turned into %m, %d, %Y, %H,
    /// %M, %S, in this order, left to right, case-sensitively.
    ///
    /// A date the calendar does not have (29 February of a common year,
    /// month 13) or a `customFormat` that is not text is a WrongTypeError, a
    /// value Tk refuses a ToolkitError; in every case no window is left.
    CompiledCalendar(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y, Value width,
                     Value height, Value year, Value month, Value day, Value customFormat);
    ~CompiledCalendar() override;

    /// Gives the calendar the font built from `font_family`, `font_size`,
    /// `is_bold` and `is_italic`, the selectable range `min_date` to
    /// `max_date` (texts "%d/%m/%Y"; days outside are red and cannot be
    /// picked), the cursor "hand1" and the text colour `fore_color`; gives
    /// the spin boxes the same font and the integer forms of `hour`,
    /// `minute` and `second`. Then stores "minDate" and "maxDate" (date-times
    /// at 00:00), "value" (the selected date as "%m/%d/%y", a blank, then
    /// `hour` and `minute` as passed, joined by ":"), "foreColor" and a new
    /// "textFont" record.
    ///
    /// The store changes only when every step has succeeded. A font size Tk
    /// refuses or a date that does not match fails before anything changes;
    /// an hour, minute or second without an integer form (see below) fails
    /// with the calendar and the spin boxes' fonts already set.
    ///
    /// Integer forms: an integer as it is, a float cut toward zero, a text
    /// holding a decimal integer (sign and blanks around allowed), false and
    /// true as 0 and 1; anything else is a WrongTypeError. No range check:
    /// an hour of 24 shows 24.
    void display_calendar(Value font_family, Value font_size, Value is_bold, Value is_italic, Value fore_color,
                          Value min_date, Value max_date, Value hour, Value minute, Value second);

    void process_set_property(std::string_view property_name, const Value& value,
                              const Value& sub_property = {}) override;

    /// The selected date: the constructor's until the user picks a day.
    std::chrono::year_month_day get_date() const;

    /// The placed outer frame's Tk path.
    const std::string& frame() const noexcept { return outer_path_; }
    /// The constructor's `back_color`, as given.
    const Value& back_color() const noexcept { return back_color_; }
    /// The time row's frame, and its three spin boxes.
    const std::string& time_frame() const noexcept;
    const std::string& hour_sb() const noexcept;
    const std::string& min_sb() const noexcept;
    const std::string& sec_sb() const noexcept;
    /// Names of the Tk variables the spin boxes show and write.
    const std::string& hour_string() const noexcept;
    const std::string& min_string() const noexcept;
    const std::string& sec_string() const noexcept;

    /// The month calendar (for driving it in tests: its day labels and month
    /// buttons).
    const detail::MonthCalendar& calendar() const noexcept;

private:
    // The rows where the calendar differs from the other native widgets:
    // its font and colours reach every part of the month view, and the font
    // the time row as well.
    void calendar_font();
    void calendar_bg(const Value& color);
    void calendar_fg(const Value& color);

    struct Parts;
    std::unique_ptr<Parts> parts_;
    Value back_color_;
};

}  // namespace vistrel
