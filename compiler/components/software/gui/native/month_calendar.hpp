#pragma once
// MonthCalendar: a month view for picking a day, made of plain Tk widgets.
//
// One frame (the calendar's own window) holds, on one grid: a header row with
// a previous-month button, "<Month> <year>" and a next-month button; a row of
// weekday names from Sunday; and a 6 x 7 grid of day labels. A click on a
// day picks it; days outside the earliest/latest range are drawn in the
// disabled colour and cannot be picked. Names are English whatever the
// process's locale.
//
// The 42 day labels are made once, with their options, and reconfigured
// (only where their look changed) when the month or the selection moves.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "core/tk.hpp"
#include "core/value.hpp"

namespace vistrel::detail {

/// The options of MonthCalendar::configure, named as Tk would name them.
/// Each one given is set; the others keep their values. Designated
/// initializers read like a Tk configure call:
/// `cal.configure({.font = f, .selectmode = "day", .locale = "en_US", ...})`.
struct CalendarOptions {
    std::optional<Value> font = {};                ///< a Tk font for every text of the calendar
    std::optional<Value> selectmode = {};          ///< "day" (a click picks a day), the one mode there is
    std::optional<Value> locale = {};              ///< "en_US" (English names, weeks from Sunday), the one locale there is
    std::optional<Value> mindate = {};             ///< date-time: the earliest pickable day; none: no bound
    std::optional<Value> maxdate = {};             ///< date-time: the latest pickable day; none: no bound
    std::optional<Value> disabledforeground = {};  ///< Tk colour of the days outside the range
    std::optional<Value> cursor = {};              ///< Tk cursor over the calendar
    std::optional<Value> bg = {};                  ///< Tk colour behind the calendar's texts
    std::optional<Value> fg = {};                  ///< Tk colour of the calendar's texts
};

class MonthCalendar {
public:
    /// A new calendar, a child of the Tk window `parent`, showing the month
    /// of `year`, `month`, `day` with that day selected. Not yet given to a
    /// geometry manager. WrongTypeError for a non-integer or a date the
    /// calendar does not have (29 February of a common year, month 13, a
    /// year outside 1..9999), before any window is made; a Tk failure while
    /// building leaves no window behind either.
    MonthCalendar(std::shared_ptr<Interp> interp, const std::string& parent, const Value& year, const Value& month,
                  const Value& day);
    /// Destroys the calendar's windows (quietly: Tk may have done it first).
    ~MonthCalendar();
    MonthCalendar(MonthCalendar&&) noexcept;
    MonthCalendar& operator=(MonthCalendar&&) noexcept;

    /// The calendar's frame.
    const std::string& path() const;

    /// Packs the calendar into its parent with the packer's defaults.
    void pack();

    /// Sets the options given, all or nothing: a selectmode other than
    /// "day", a locale other than "en_US" or a date bound that is neither a
    /// date-time nor none is a WrongTypeError, and a colour, font or cursor
    /// that Tk refuses a ToolkitError with Tk's message; in either case
    /// nothing has changed. A new range redraws the days but leaves the
    /// selected date and the month shown where they are.
    void configure(const CalendarOptions& options);

    /// The selected date: the constructor's until a click picks another.
    std::chrono::year_month_day get_date() const;

    /// The month on show.
    std::chrono::year_month shown_month() const;

    /// Tk paths of the parts, for driving the calendar as a user would:
    /// the label showing `day` of the month on show (WrongTypeError for a
    /// day that month does not have), the two month buttons, the header's
    /// "<Month> <year>" label and the weekday label of `column` (0 = Sunday).
    std::string day_path(unsigned day) const;
    std::string prev_path() const;
    std::string next_path() const;
    std::string title_path() const;
    std::string weekday_path(unsigned column) const;

private:
    struct State;
    // Shared with the Tk handlers, which hold it weakly: a click after the
    // object is gone does nothing.
    std::shared_ptr<State> state_;

    State& state() const;
};

}  // namespace vistrel::detail
