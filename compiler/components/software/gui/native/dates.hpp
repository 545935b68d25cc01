#pragma once
// Dates for the calendar: a strict parser and a formatter for the two fixed
// patterns the library uses, and the few calendar facts the month view needs.
//
// All of it is std::chrono calendar arithmetic: no time_t (32 bits on
// armhf), no time zones, no locale. Names are English whatever the
// process's locale says.

#include <chrono>
#include <string>
#include <string_view>

#include "core/value.hpp"

namespace vistrel::detail {

/// The years a date may have: four digits, and no year 0.
inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 9999;

/// Reads "%d/%m/%Y": one or two digits for the day and for the month,
/// exactly four for the year, nothing before or after, and a real calendar
/// date ("31/12/2024", "1/2/2024"). WrongTypeError naming the text for
/// anything else ("2024-12-31", "31/02/2024", "1/1/24", " 1/1/2024") and for
/// a value that is no string.
std::chrono::year_month_day parse_dmy(const Value& text);

/// parse_dmy as a date-time at 00:00 of that day.
DateTime parse_dmy_datetime(const Value& text);

/// "%m/%d/%y": two-digit month, day and year, each zero-padded, joined by
/// "/" ("03/14/24"). `date` must be valid.
std::string format_mdy(std::chrono::year_month_day date);

/// The date of `year`, `month` and `day` given as integers (bools count as
/// 0 and 1). WrongTypeError naming the parameter for a value of another
/// kind, and for a date that is not in the calendar (29 February of a common
/// year, month 13, day 0, a year outside kFirstYear..kLastYear).
std::chrono::year_month_day make_date(const Value& year, const Value& month, const Value& day);

/// 00:00 of `date`, and the day a date-time falls on.
DateTime at_midnight(std::chrono::year_month_day date);
std::chrono::year_month_day date_of(DateTime t);

/// Days in a month of the calendar (28 to 31).
unsigned days_in_month(std::chrono::year_month ym);
/// The weekday of the first day of `ym`.
std::chrono::weekday first_weekday(std::chrono::year_month ym);

/// "January" ... "December"; `m` must be valid.
std::string_view month_name(std::chrono::month m);
/// "Sun" ... "Sat"; `d` must be valid.
std::string_view weekday_abbrev(std::chrono::weekday d);

}  // namespace vistrel::detail
