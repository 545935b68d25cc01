/*
 * Parses and formats the calendar's dates using std::chrono calendar types. The parser walks a
 * string_view with take_digits and take, each consuming only what it matched, so parse_dmy ends by
 * checking that nothing is left over. make_date checks 64-bit integers against the calendar's
 * limits before narrowing them into chrono types. The remaining functions convert between
 * year_month_day and a DateTime at local midnight, and supply month facts and English names for
 * the month view.
 */
#include "dates.hpp"

#include <array>
#include <optional>

#include "core/errors.hpp"

namespace vistrel::detail {

namespace chr = std::chrono;

namespace {

constexpr std::array<std::string_view, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                      "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

// Reads `min` to `max` ASCII digits from the front of `s`, consuming them.
std::optional<int> take_digits(std::string_view& s, std::size_t min, std::size_t max) {
    std::size_t n = 0;
    // The callers here ask for at most four digits, so v stays well inside int.
    int v = 0;
    while (n < max && n < s.size() && is_digit(s[n])) v = v * 10 + (s[n++] - '0');
    // When too few digits are found, s is left as it was.
    if (n < min) return std::nullopt;
    s.remove_prefix(n);
    return v;
}

// Consumes the single character c only when it is next.
bool take(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

// ok() alone would accept years far outside kFirstYear..kLastYear, including year 0.
bool in_range(chr::year_month_day d) noexcept {
    return d.ok() && d.year() >= chr::year(kFirstYear) && d.year() <= chr::year(kLastYear);
}

// Writes the last two decimal digits of v, so 7 gives "07" and 2024 gives "24".
void two_digits(std::string& out, unsigned v) {
    out += static_cast<char>('0' + v / 10 % 10);
    out += static_cast<char>('0' + v % 10);
}

}  // namespace

chr::year_month_day parse_dmy(const Value& text) {
    if (!text.is_string())
        throw WrongTypeError(std::string("a date in the form day/month/year (%d/%m/%Y) must be a string, not ") +
                             text.kind_name());
    const std::string& s = text.as_string();
    std::string_view rest = s;
    // Each step runs only when the one before it matched. For "1/2/2024" this gives day 1, month 2
    // and year 2024. For "1/1/24" the year finds two digits, fewer than four, and gives nullopt.
    const auto day = take_digits(rest, 1, 2);
    const bool sep1 = day && take(rest, '/');
    const auto month = sep1 ? take_digits(rest, 1, 2) : std::nullopt;
    const bool sep2 = month && take(rest, '/');
    const auto year = sep2 ? take_digits(rest, 4, 4) : std::nullopt;
    // year is set only when day and month were, so checking it alone covers all three. A trailing
    // character, such as the fifth digit in "1/1/20245", is refused through rest.
    if (!year || !rest.empty())
        throw WrongTypeError("'" + s + "' does not match the date form day/month/year (%d/%m/%Y)");
    // Day and month may be as high as 99 here. in_range's ok() refuses combinations such as 31/02.
    const chr::year_month_day date{chr::year(*year), chr::month(static_cast<unsigned>(*month)),
                                   chr::day(static_cast<unsigned>(*day))};
    if (!in_range(date)) throw WrongTypeError("'" + s + "' is not a date of the calendar");
    return date;
}

DateTime parse_dmy_datetime(const Value& text) { return at_midnight(parse_dmy(text)); }

std::string format_mdy(chr::year_month_day date) {
    std::string out;
    // Room for "MM/DD/YY".
    out.reserve(8);
    two_digits(out, static_cast<unsigned>(date.month()));
    out += '/';
    two_digits(out, static_cast<unsigned>(date.day()));
    out += '/';
    // Years before 1 do not occur (make_date and parse_dmy refuse them).
    two_digits(out, static_cast<unsigned>(static_cast<int>(date.year()) % 100));
    return out;
}

chr::year_month_day make_date(const Value& year, const Value& month, const Value& day) {
    const auto whole = [](const Value& v, const char* name) -> std::int64_t {
        if (!v.is_int() && !v.is_bool())
            throw WrongTypeError(std::string("the calendar's '") + name + "' must be an integer, not " + v.kind_name());
        return v.as_int();
    };
    const std::int64_t y = whole(year, "year"), m = whole(month, "month"), d = whole(day, "day");
    const auto refuse = [&] {
        return WrongTypeError("the calendar has no date with year " + std::to_string(y) + ", month " +
                              std::to_string(m) + " and day " + std::to_string(d));
    };
    // Checked before narrowing: chrono's types would wrap a huge number round.
    if (y < kFirstYear || y > kLastYear || m < 1 || m > 12 || d < 1 || d > 31) throw refuse();
    // The range check above lets day 31 of any month through; ok() then refuses 31 April, or 29
    // February of a common year.
    const chr::year_month_day date{chr::year(static_cast<int>(y)), chr::month(static_cast<unsigned>(m)),
                                   chr::day(static_cast<unsigned>(d))};
    if (!date.ok()) throw refuse();
    return date;
}

DateTime at_midnight(chr::year_month_day date) {
    // local_days counts calendar days from the epoch with no time zone applied, so the result is
    // 00:00 of that day as written.
    return DateTime(chr::duration_cast<chr::microseconds>(chr::local_days(date).time_since_epoch()));
}

// floor rather than truncation, so a time before the epoch falls on its own day and not on the day
// after.
chr::year_month_day date_of(DateTime t) { return chr::year_month_day(chr::floor<chr::days>(t)); }

unsigned days_in_month(chr::year_month ym) {
    // The last day of the month, for example 29 for February 2024.
    return static_cast<unsigned>(chr::year_month_day_last(ym.year(), chr::month_day_last(ym.month())).day());
}

chr::weekday first_weekday(chr::year_month ym) { return chr::weekday(chr::local_days(ym / chr::day(1))); }

// at() throws std::out_of_range for an invalid month instead of reading outside the table. Month 0
// wraps to a huge index and throws too.
std::string_view month_name(chr::month m) { return kMonths.at(static_cast<unsigned>(m) - 1); }

// c_encoding numbers Sunday as 0, which matches the order of kWeekdays.
std::string_view weekday_abbrev(chr::weekday d) { return kWeekdays.at(d.c_encoding()); }

}  // namespace vistrel::detail
