// The month calendar, driven as a user drives it: clicks on day labels
// through Tk's own event generation and the month buttons' invoke, read back
// with get_date and from what Tk shows.

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <string>

#include "core/errors.hpp"
#include "native/dates.hpp"
#include "native/month_calendar.hpp"
#include "support/tk_fixture.hpp"

using namespace vistrel;
using namespace vistrel::detail;
using namespace vistrel::testing;
namespace chr = std::chrono;

namespace {

// Tests MonthCalendar the way a user drives it: Tk's event generate sends Button-1 to day labels,
// invoke presses the month buttons, and results come back through get_date and the labels'
// options. make() builds the calendar in the test screen, packs it and runs update so the grid is
// laid out before queries. It returns the calendar by value, so the class must be movable. The
// tests cover the Sunday-first layout, picking and highlighting, stepping through months, a
// min/max range, refused input and the lifetime of the windows.
class MonthCalendarTest : public TkTest {
protected:
    MonthCalendar make(int year, int month, int day) {
        MonthCalendar cal(screen->interp(), screen->path(), year, month, day);
        cal.pack();
        update();
        return cal;
    }
    // The click goes through Tk's event binding, so the label's own Button-1 handler is what gets
    // tested.
    void click(const std::string& label) { tk({"event", "generate", label, "<Button-1>"}); }
    void click_day(const MonthCalendar& cal, unsigned day) { click(cal.day_path(day)); }
    std::string text(const std::string& path) { return cget(path, "-text"); }
    // grid info returns a dict of options; key is one of them, such as -row.
    std::string grid(const std::string& path, const char* key) {
        return tk({"dict", "get", tk({"grid", "info", path}), key});
    }
    static chr::year_month_day ymd(int y, unsigned m, unsigned d) { return chr::year(y) / chr::month(m) / chr::day(d); }
};

TEST_F(MonthCalendarTest, ShowsTheMonthInEnglishOnASundayFirstGrid) {
    // The names are the calendar's own, not the process locale's.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    MonthCalendar cal = make(2024, 3, 14);
    std::setlocale(LC_ALL, before.c_str());

    EXPECT_EQ(text(cal.title_path()), "March 2024");
    const char* names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (unsigned c = 0; c < 7; ++c) {
        EXPECT_EQ(text(cal.weekday_path(c)), names[c]);
        // Weekday headers run Sunday to Saturday over columns 0 to 6.
        EXPECT_EQ(grid(cal.weekday_path(c), "-column"), std::to_string(c));
    }
    // 1 March 2024 is a Friday: the first row starts with five blanks.
    EXPECT_EQ(grid(cal.day_path(1), "-row"), "2");
    // Row 2 follows the title row and the weekday row. Day 31 sits at cell 5 + 30 = 35, which is
    // row 2 + 35 / 7 = 7, column 35 % 7 = 0.
    EXPECT_EQ(grid(cal.day_path(1), "-column"), "5");
    EXPECT_EQ(grid(cal.day_path(31), "-row"), "7");
    EXPECT_EQ(grid(cal.day_path(31), "-column"), "0");
    for (unsigned d : {1u, 14u, 31u}) EXPECT_EQ(text(cal.day_path(d)), std::to_string(d));
    // The cell before the 1st holds an empty label.
    const std::string blank = tk({"grid", "slaves", cal.path(), "-row", 2, "-column", 4});
    EXPECT_EQ(text(blank), "");
    EXPECT_EQ(grid(cal.prev_path(), "-column"), "0");
    EXPECT_EQ(grid(cal.next_path(), "-column"), "6");
    EXPECT_EQ(cal.get_date(), ymd(2024, 3, 14));
    // No month has a day 32, so its path is refused.
    EXPECT_THROW(cal.day_path(32), WrongTypeError);
}

TEST_F(MonthCalendarTest, AClickPicksADayAndMovesTheHighlight) {
    MonthCalendar cal = make(2024, 3, 14);
    const std::string plain_bg = cget(cal.day_path(13), "-bg");
    const std::string picked_bg = cget(cal.day_path(14), "-bg");
    // The picked day has a background of its own.
    EXPECT_NE(plain_bg, picked_bg);

    click_day(cal, 20);
    EXPECT_EQ(cal.get_date(), ymd(2024, 3, 20));
    EXPECT_EQ(format_mdy(cal.get_date()), "03/20/24");
    // The click moves the highlight: the new day takes it and the old one returns to the plain
    // colour.
    EXPECT_EQ(cget(cal.day_path(20), "-bg"), picked_bg);
    EXPECT_EQ(cget(cal.day_path(14), "-bg"), plain_bg);

    // A blank cell picks nothing.
    click(tk({"grid", "slaves", cal.path(), "-row", 2, "-column", 0}));
    // The blank label picks nothing and leaves 20 March.
    EXPECT_EQ(cal.get_date(), ymd(2024, 3, 20));
}

TEST_F(MonthCalendarTest, MonthButtonsStepThroughMonthsAndYears) {
    MonthCalendar cal = make(2024, 1, 15);
    // Stepping back from January wraps to December of the previous year.
    tk({cal.prev_path(), "invoke"});
    EXPECT_EQ(text(cal.title_path()), "December 2023");
    EXPECT_EQ(cal.get_date(), ymd(2024, 1, 15));  // stepping does not pick
    tk({cal.next_path(), "invoke"});
    tk({cal.next_path(), "invoke"});
    EXPECT_EQ(text(cal.title_path()), "February 2024");
    // February 2024 starts on a Thursday and has 29 days; the labels of
    // January's longer grid are reused and blanked where February ends.
    EXPECT_EQ(grid(cal.day_path(1), "-column"), "4");
    EXPECT_EQ(text(cal.day_path(29)), "29");
    EXPECT_EQ(text(tk({"grid", "slaves", cal.path(), "-row", 6, "-column", 5})), "");
    EXPECT_EQ(cget(cal.day_path(15), "-bg"), cget(cal.day_path(14), "-bg")) << "the selection is 15 January, not February";
    // A click picks from the month shown, not the one selected before.
    click_day(cal, 29);
    EXPECT_EQ(cal.get_date(), ymd(2024, 2, 29));
}

TEST_F(MonthCalendarTest, DaysOutsideTheRangeAreGreyedAndCannotBePicked) {
    MonthCalendar cal = make(2024, 3, 5);
    // Only days 10 to 20 March are pickable; font and cursor apply to the frame and the labels.
    cal.configure({.font = "Helvetica 11", .selectmode = "day", .locale = "en_US",
                   .mindate = parse_dmy_datetime("10/03/2024"), .maxdate = parse_dmy_datetime("20/03/2024"),
                   .disabledforeground = "red", .cursor = "hand1"});
    update();
    EXPECT_EQ(cal.get_date(), ymd(2024, 3, 5)) << "a range set later does not move the selection";
    // Days outside the range take disabledforeground; the bounds themselves do not.
    EXPECT_EQ(cget(cal.day_path(9), "-fg"), "red");
    EXPECT_EQ(cget(cal.day_path(21), "-fg"), "red");
    EXPECT_NE(cget(cal.day_path(10), "-fg"), "red");
    EXPECT_NE(cget(cal.day_path(20), "-fg"), "red");
    EXPECT_EQ(cget(cal.path(), "-cursor"), "hand1");
    EXPECT_EQ(cget(cal.day_path(17), "-font"), "Helvetica 11");
    EXPECT_EQ(cget(cal.title_path(), "-font"), "Helvetica 11");

    // Days just outside the range and at the month's ends all keep 5 March.
    for (unsigned d : {9u, 21u, 1u, 31u}) {
        click_day(cal, d);
        EXPECT_EQ(cal.get_date(), ymd(2024, 3, 5)) << "day " << d;
    }
    click_day(cal, 10);
    EXPECT_EQ(cal.get_date(), ymd(2024, 3, 10));
    click_day(cal, 20);
    EXPECT_EQ(cal.get_date(), ymd(2024, 3, 20));

    // No month beyond the range is offered.
    EXPECT_EQ(cget(cal.prev_path(), "-state"), "disabled");
    // The range lies inside March, so both buttons are disabled; invoking a disabled Tk button
    // does nothing.
    EXPECT_EQ(cget(cal.next_path(), "-state"), "disabled");
    tk({cal.next_path(), "invoke"});
    EXPECT_EQ(text(cal.title_path()), "March 2024");

    // Lifting the bounds opens the whole calendar again.
    cal.configure({.mindate = Value(), .maxdate = Value()});
    // Empty Values clear the bounds: day 9 loses the disabled colour and next moves on to April.
    EXPECT_NE(cget(cal.day_path(9), "-fg"), "red");
    tk({cal.next_path(), "invoke"});
    EXPECT_EQ(text(cal.title_path()), "April 2024");
}

TEST_F(MonthCalendarTest, ImpossibleDatesAreRefusedLeavingNoWindow) {
    const std::string before = tk({"winfo", "children", "."});
    const Value dates[][3] = {{2023, 2, 29}, {2024, 13, 1}, {2024, 4, 31}, {2024, 1, 0}, {0, 1, 1}, {"2024", 1, 1}};
    for (const auto& d : dates) {
        SCOPED_TRACE(d[0].str() + "-" + d[1].str() + "-" + d[2].str());
        // Each impossible date throws WrongTypeError without adding a child to the root window.
        EXPECT_THROW(MonthCalendar(screen->interp(), screen->path(), d[0], d[1], d[2]), WrongTypeError);
        EXPECT_EQ(tk({"winfo", "children", "."}), before);
    }
    // Nor does a parent Tk refuses.
    EXPECT_THROW(MonthCalendar(screen->interp(), ".nowhere", 2024, 1, 1), ToolkitError);
    EXPECT_EQ(tk({"winfo", "children", "."}), before);
}

TEST_F(MonthCalendarTest, RefusedOptionsChangeNothing) {
    MonthCalendar cal = make(2024, 3, 14);
    const std::string day_bg = cget(cal.day_path(1), "-bg");
    const std::string day_fg = cget(cal.day_path(1), "-fg");
    // Each call pairs one bad option with good ones, and none of the good ones may apply. The
    // error text is Tk's message verbatim.
    try {
        cal.configure({.cursor = "hand1", .bg = "no such colour"});
        FAIL() << "accepted";
    } catch (const ToolkitError& e) {
        EXPECT_EQ(std::string(e.what()), "unknown color name \"no such colour\"");
    }
    EXPECT_THROW(cal.configure({.cursor = "hand1", .fg = "#12"}), ToolkitError);
    EXPECT_THROW(cal.configure({.font = "Helvetica 11", .cursor = "no-such-cursor"}), ToolkitError);
    // Only selectmode "day" and locale en_US are taken; a date string for mindate is refused as
    // WrongTypeError.
    EXPECT_THROW(cal.configure({.font = "Helvetica 11 bold", .selectmode = "week"}), WrongTypeError);
    EXPECT_THROW(cal.configure({.font = "Helvetica 11 bold", .locale = "de_DE"}), WrongTypeError);
    EXPECT_THROW(cal.configure({.mindate = "10/03/2024", .cursor = "hand1"}), WrongTypeError);
    EXPECT_EQ(cget(cal.path(), "-cursor"), "");
    EXPECT_EQ(cget(cal.day_path(1), "-bg"), day_bg);
    EXPECT_EQ(cget(cal.day_path(1), "-fg"), day_fg);
    EXPECT_NE(cget(cal.day_path(1), "-font"), "Helvetica 11 bold");
    // Day 1 can still be picked, so the refused mindate left no bound behind.
    click_day(cal, 1);  // no range came in
    EXPECT_EQ(cal.get_date(), ymd(2024, 3, 1));
}

TEST_F(MonthCalendarTest, ColoursAloneRecolourTheCalendarButKeepTheHighlight) {
    MonthCalendar cal = make(2024, 3, 14);
    const std::string picked_bg = cget(cal.day_path(14), "-bg");
    // Background and text colour set in separate calls both reach the frame, the title, the
    // weekday headers and the day labels.
    cal.configure({.bg = "#102030"});
    cal.configure({.fg = "#e0e0e0"});
    for (const std::string& p : {cal.path(), cal.title_path(), cal.weekday_path(3), cal.day_path(1)})
        EXPECT_EQ(cget(p, "-bg"), "#102030") << p;
    for (const std::string& p : {cal.title_path(), cal.weekday_path(3), cal.day_path(1)})
        EXPECT_EQ(cget(p, "-fg"), "#e0e0e0") << p;
    // The highlight on the 14th survives the new background.
    EXPECT_EQ(cget(cal.day_path(14), "-bg"), picked_bg);
    tk({cal.next_path(), "invoke"});
    // After stepping to April, the 14th gets the plain background and day 30 the new text colour,
    // so the colours carry over when the month is redrawn.
    EXPECT_EQ(cget(cal.day_path(14), "-bg"), "#102030") << "14 April is not the selection";
    EXPECT_EQ(cget(cal.day_path(30), "-fg"), "#e0e0e0");
}

TEST_F(MonthCalendarTest, TheObjectOwnsItsWindows) {
    std::string path;
    {
        MonthCalendar cal = make(2024, 3, 14);
        path = cal.path();
        // After the move the windows still exist, and the moved object still handles clicks.
        MonthCalendar moved = std::move(cal);
        EXPECT_EQ(tk({"winfo", "exists", path}), "1");
        click_day(moved, 2);
        EXPECT_EQ(moved.get_date(), ymd(2024, 3, 2));
    }
    // Leaving the scope destroys the calendar's windows.
    EXPECT_EQ(tk({"winfo", "exists", path}), "0");
    update();  // the handlers go at the next idle turn, without a fault

    // Tk may destroy the windows first; the object then goes quietly.
    MonthCalendar cal = make(2024, 3, 14);
    // Tk destroys the frame first; the object's destructor at the end of the test must then run
    // without error.
    tk({"destroy", cal.path()});
    update();
}

}  // namespace
