// The calendar's dates: the strict day/month/year reader, the month/day/year
// writer and the month facts the calendar draws from.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "core/errors.hpp"
#include "native/dates.hpp"

using namespace vistrel;
using namespace vistrel::detail;
namespace chr = std::chrono;

namespace {

// Checks the date helpers against tables of inputs. parse_dmy and parse_dmy_datetime must accept
// the listed day/month/year strings and throw WrongTypeError for every other listed input.
// format_mdy must write month/day with a two-digit year, and make_date must check its integer
// parts. The month helpers must give month lengths, first weekdays and English names. One loop
// drives both parsers from the same rows, so the two readers are held to identical acceptance.
struct DateCase {
    // A Value rather than a string, so rows can also feed an integer and an empty Value to the
    // parsers.
    Value text;
    std::optional<chr::year_month_day> date;  // none: refused
};

TEST(Dates, ReadsDayMonthYearStrictly) {
    using chr::December, chr::February, chr::January, chr::March;
    // Accepted rows cover one- or two-digit day and month, four-digit years from 0001 to 9999 and
    // both leap rules. Refused rows cover other separators, wrong digit counts, zero fields,
    // surrounding spaces, a sign, empty text and non-string values.
    const DateCase cases[] = {
        {"31/12/2024", chr::year(2024) / December / 31},
        {"1/2/2024", chr::year(2024) / February / 1},
        {"01/02/2024", chr::year(2024) / February / 1},
        {"29/02/2024", chr::year(2024) / February / 29},  // leap year
        {"29/02/2000", chr::year(2000) / February / 29},  // leap by the 400 rule
        {"14/3/0001", chr::year(1) / March / 14},
        {"31/12/9999", chr::year(9999) / December / 31},
        {"1/1/2040", chr::year(2040) / January / 1},       // past 32-bit time_t
        {"2024-12-31", std::nullopt},
        {"31/02/2024", std::nullopt},
        {"29/02/2023", std::nullopt},
        {"29/02/1900", std::nullopt},                     // not leap: divisible by 100
        {"1/1/24", std::nullopt},
        {"1/1/02024", std::nullopt},
        {"001/1/2024", std::nullopt},
        {"0/1/2024", std::nullopt},
        {"1/0/2024", std::nullopt},
        {"1/13/2024", std::nullopt},
        {"1/1/0000", std::nullopt},
        {" 1/1/2024", std::nullopt},
        {"1/1/2024 ", std::nullopt},
        {"1/1/2024x", std::nullopt},
        {"+1/1/2024", std::nullopt},
        {"1//2024", std::nullopt},
        {"1-1-2024", std::nullopt},
        {"", std::nullopt},
        {"\xd9\xa1/1/2024", std::nullopt},  // a non-ASCII digit
        {20241231, std::nullopt},
        {Value(), std::nullopt},
    };
    for (const DateCase& c : cases) {
        // str() rather than as-string, since some rows hold no string; the trace names the failing
        // row.
        SCOPED_TRACE(c.text.str());
        if (c.date) {
            EXPECT_EQ(parse_dmy(c.text), *c.date);
            // The datetime reader must land exactly on midnight: subtracting the time floored to
            // whole days leaves zero microseconds, and date_of gives back the same calendar date.
            const DateTime t = parse_dmy_datetime(c.text);
            EXPECT_EQ(t - chr::floor<chr::days>(t), chr::microseconds(0));  // 00:00
            EXPECT_EQ(date_of(t), *c.date);
        } else {
            // A refusal must come from both readers alike, as WrongTypeError.
            EXPECT_THROW(parse_dmy(c.text), WrongTypeError);
            EXPECT_THROW(parse_dmy_datetime(c.text), WrongTypeError);
        }
    }
}

TEST(Dates, RefusalNamesTheText) {
    try {
        parse_dmy("2024-12-31");
        FAIL() << "accepted";
    } catch (const WrongTypeError& e) {
        // The message must quote the refused text in single quotes.
        EXPECT_NE(std::string(e.what()).find("'2024-12-31'"), std::string::npos) << e.what();
    }
}

TEST(Dates, DateTimeIsMidnightOfTheDay) {
    EXPECT_EQ(Value(parse_dmy_datetime("31/12/2024")).str(), "2024-12-31 00:00:00");
    // A year before 1970 still renders as a plain ISO date at midnight.
    EXPECT_EQ(Value(parse_dmy_datetime("5/1/1850")).str(), "1850-01-05 00:00:00");
}

TEST(Dates, WritesMonthDayTwoDigitYear) {
    using chr::December, chr::January, chr::March;
    // Only the last two year digits are kept and zero-padded: 2000 gives 00, 1905 gives 05 and
    // year 9 gives 09; month and day are padded to two digits.
    EXPECT_EQ(format_mdy(chr::year(2024) / March / 14), "03/14/24");
    EXPECT_EQ(format_mdy(chr::year(2000) / December / 31), "12/31/00");
    EXPECT_EQ(format_mdy(chr::year(1905) / January / 1), "01/01/05");
    EXPECT_EQ(format_mdy(chr::year(9) / January / 9), "01/09/09");
}

TEST(Dates, MakesOnlyCalendarDates) {
    EXPECT_EQ(make_date(2024, 2, 29), chr::year(2024) / chr::February / 29);
    EXPECT_EQ(make_date(2024, 12, 31), chr::year(2024) / chr::December / 31);
    // Years 0 and 10000 fall outside 1..9999, and 1 << 40 is far past any year. The last row
    // refuses a string, a double 1.0 and an empty Value even where the number would fit.
    const Value refused[][3] = {
        {2023, 2, 29}, {2024, 13, 1}, {2024, 0, 1},     {2024, 1, 0},          {2024, 4, 31},
        {0, 1, 1},     {10000, 1, 1}, {2024, 1, 32},    {int64_t{1} << 40, 1, 1}, {2024, -1, 1},
        {"2024", 1, 1}, {2024, 1.0, 1}, {2024, 1, Value()},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r[0].str() + " " + r[1].str() + " " + r[2].str());
        EXPECT_THROW(make_date(r[0], r[1], r[2]), WrongTypeError);
    }
}

TEST(Dates, MonthFacts) {
    using namespace chr;
    EXPECT_EQ(days_in_month(year(2024) / February), 29u);
    EXPECT_EQ(days_in_month(year(2023) / February), 28u);
    // 1900 is divisible by 100 but not 400, so February has 28 days.
    EXPECT_EQ(days_in_month(year(1900) / February), 28u);
    EXPECT_EQ(days_in_month(year(2024) / April), 30u);
    EXPECT_EQ(days_in_month(year(2024) / December), 31u);
    EXPECT_EQ(first_weekday(year(2024) / March), Friday);
    EXPECT_EQ(first_weekday(year(2040) / January), Sunday);
    EXPECT_EQ(first_weekday(year(1) / January), Monday);
    EXPECT_EQ(month_name(March), "March");
    EXPECT_EQ(month_name(December), "December");
    EXPECT_EQ(weekday_abbrev(Sunday), "Sun");
    EXPECT_EQ(weekday_abbrev(Saturday), "Sat");
}

}  // namespace
