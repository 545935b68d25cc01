// The calendar with its time row: construction, display_calendar and its
// property rows, checked against what Tk holds; the user's picks made
// through Tk's own event generation and the month buttons' invoke.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "native/dates.hpp"
#include "native/month_calendar.hpp"
#include "support/tk_fixture.hpp"

using namespace vistrel;
using vistrel::testing::TkTest;
namespace chr = std::chrono;

namespace {

using Keys = std::vector<std::string>;

// The keys a new calendar stores, in insertion order.
const Keys kConstructedKeys = {"id", "width", "height", "posX", "posY", "backColor", "customFormat"};
// The construction keys, followed by the five that `display_calendar` adds, in the order it adds
// them.
const Keys kShownKeys = {"id",     "width",   "height", "posX",      "posY",    "backColor",
                         "customFormat", "minDate", "maxDate", "value", "foreColor", "textFont"};

chr::year_month_day ymd(int y, unsigned m, unsigned d) { return chr::year(y) / chr::month(m) / chr::day(d); }

class CalendarTest : public TkTest {
protected:
    // Constructor arguments after the colour: x, y, width and height, then year, month, day and
    // the custom format.
    std::unique_ptr<CompiledCalendar> make(Value year = 2024, Value month = 3, Value day = 14,
                                           Value format = "MM/DD/yyyy hh:mm") {
        return std::make_unique<CompiledCalendar>(*screen, "cal", "#fffaf0", 10, 20, 260, 250, year, month, day,
                                                  format);
    }
    // 14 March 2024 shown, 10 to 20 March pickable, 9:05:30.
    void show(CompiledCalendar& c, Value hour = 9, Value minute = 5, Value second = 30) {
        // Family, size, bold, italic, text colour, the first and last pickable dates as
        // day/month/year text, then hour, minute and second.
        c.display_calendar("DejaVu Sans", 11, true, false, "#123456", "10/03/2024", "20/03/2024", hour, minute,
                           second);
    }
    std::string var(const std::string& name) { return tk({"set", name}); }
    // The position and size options are read from the outer frame, which is the placed window.
    std::string place(const CompiledCalendar& c, const char* key) { return place_value(c.frame(), key); }
    std::string day_option(const CompiledCalendar& c, unsigned day, const char* option) {
        return cget(c.calendar().day_path(day), option);
    }
    std::string font_of(const std::string& path, const char* what) {
        return tk({"font", "actual", cget(path, "-font"), what});
    }
    void click_day(const CompiledCalendar& c, unsigned day) {
        // The event runs through Tk's bindings on the day label, as a user's click would.
        tk({"event", "generate", c.calendar().day_path(day), "<Button-1>"});
    }
    // The vistrel_ globals, so tests can check that none are left behind or added.
    std::string variables() { return tk({"info", "globals", "vistrel_*"}); }
};

}  // namespace

TEST_F(CalendarTest, ConstructionShowsTheMonthAboveAnEmptyTimeRow) {
    auto c = make();
    update();
    // The outer frame is placed on the screen at the constructor's position and size.
    for (const auto& [k, v] : {std::pair{"-x", "10"}, {"-y", "20"}, {"-width", "260"}, {"-height", "250"}})
        EXPECT_EQ(place(*c, k), v) << k;
    EXPECT_EQ(tk({"winfo", "parent", c->frame()}), ".");
    // The calendar on top, the time row below it, in the placed frame.
    EXPECT_EQ(tk({"pack", "slaves", c->frame()}), c->path() + " " + c->time_frame());
    // `path()` is the calendar widget itself, not the outer frame.
    EXPECT_EQ(c->path(), c->calendar().path());
    // The time row holds one inner frame, whose packed children are the three spin boxes in hour,
    // minute, second order.
    const std::string inputs = tk({"pack", "slaves", c->time_frame()});
    EXPECT_EQ(tk({"pack", "slaves", inputs}), c->hour_sb() + " " + c->min_sb() + " " + c->sec_sb());

    struct Box {
        const std::string& path;
        const std::string& variable;
        const char* to;
        const char* state;
    };
    // The hour box is readonly and ends at 23, while the minute and second boxes are editable and
    // end at 59. All three wrap around.
    for (const Box& b : {Box{c->hour_sb(), c->hour_string(), "23.0", "readonly"},
                         Box{c->min_sb(), c->min_string(), "59.0", "normal"},
                         Box{c->sec_sb(), c->sec_string(), "59.0", "normal"}}) {
        EXPECT_EQ(tk({"winfo", "class", b.path}), "Spinbox");
        EXPECT_EQ(cget(b.path, "-from"), "0.0");
        EXPECT_EQ(cget(b.path, "-to"), b.to);
        EXPECT_EQ(cget(b.path, "-wrap"), "1");
        EXPECT_EQ(cget(b.path, "-textvariable"), b.variable);
        EXPECT_EQ(cget(b.path, "-width"), "2");
        EXPECT_EQ(cget(b.path, "-state"), b.state);
        EXPECT_EQ(cget(b.path, "-justify"), "center");
        EXPECT_EQ(tk({"dict", "get", tk({"pack", "info", b.path}), "-side"}), "left");
        EXPECT_EQ(tk({"dict", "get", tk({"pack", "info", b.path}), "-expand"}), "1");
        // The widget sets no time; an empty spin box with a range shows its lowest value.
        EXPECT_EQ(var(b.variable), "0");
    }

    EXPECT_EQ(tk({c->calendar().title_path(), "cget", "-text"}), "March 2024");
    EXPECT_EQ(c->get_date(), ymd(2024, 3, 14));
    EXPECT_EQ(cget(c->path(), "-bg"), "#fffaf0") << "the calendar takes the back colour";
    // Only the calendar takes the colour; the outer frame keeps its own.
    EXPECT_NE(cget(c->frame(), "-bg"), "#fffaf0");

    EXPECT_EQ(c->properties().keys(), kConstructedKeys);
    EXPECT_EQ(c->get_property("id"), Value("cal"));
    EXPECT_EQ(c->back_color(), Value("#fffaf0"));
    // The constructor turns the tokens into strftime directives: MM to %m, DD to %d, yyyy to %Y,
    // hh to %H and mm to %M.
    EXPECT_EQ(c->get_property("customFormat"), Value("%m/%d/%Y %H:%M"));
    // These five rows are stored only by `display_calendar`.
    for (const char* key : {"minDate", "maxDate", "value", "foreColor", "textFont"})
        EXPECT_THROW(c->get_property(key), MissingKeyError) << key;
}

TEST_F(CalendarTest, CustomFormatTokensBecomeDirectivesInOrder) {
    const struct {
        const char* given;
        const char* stored;
    } cases[] = {
        {"MM/DD/yyyy hh:mm:ss", "%m/%d/%Y %H:%M:%S"},
        {"DD/MM/yyyy", "%d/%m/%Y"},
        {"dd.MM.yy", "dd.%m.yy"},   // only the six tokens change
        {"YYYY HH SS M h", "YYYY HH SS M h"},
        {"MMM", "%mM"},             // runs are taken in pairs from the left
        {"yyyyyy", "%Yyy"},
        {"MMmm", "%%Mm"},           // the %m of MM joins the m after it
        {"at hh o'clock", "at %H o'clock"},
        {"", ""},
        {"no tokens", "no tokens"},
        {"[exec rm -rf ~] {", "[exec rm -rf ~] {"},
    };
    // Each token is replaced over the whole text in turn, MM before mm. In MMmm, MM first gives
    // %mmm, and then the mm found across that %m's m gives %%Mm. The six tokens are MM, DD, yyyy,
    // hh, mm and ss, and uppercase YYYY, HH or SS are not among them.
    for (const auto& c : cases) {
        auto cal = make(2024, 3, 14, c.given);
        EXPECT_EQ(cal->get_property("customFormat"), Value(c.stored)) << c.given;
    }
    // A later change is stored as given.
    auto cal = make();
    // `set_property` stores the text as given; only the constructor converts tokens.
    cal->set_property("customFormat", "DD/MM/yyyy");
    EXPECT_EQ(cal->get_property("customFormat"), Value("DD/MM/yyyy"));
}

TEST_F(CalendarTest, FailedConstructionLeavesNoWindowAndNoVariable) {
    // Snapshots the window children and the vistrel_ globals, which each failed construction must
    // leave unchanged.
    update();
    const std::string windows = tk({"winfo", "children", "."});
    const std::string globals = variables();
    const struct {
        const char* what;
        Value year, month, day, format, back;
    } cases[] = {
        {"29 February of a common year", 2023, 2, 29, "MM", "#ffffff"},
        {"month 13", 2024, 13, 1, "MM", "#ffffff"},
        {"day 0", 2024, 1, 0, "MM", "#ffffff"},
        {"a year that is text", "2024", 1, 1, "MM", "#ffffff"},
        {"a format that is no text", 2024, 3, 14, 42, "#ffffff"},
        {"a format that is none", 2024, 3, 14, Value(), "#ffffff"},
    };
    // A day that does not exist, text where a number is needed, or a format that is not text each
    // throw WrongTypeError and leave nothing behind.
    for (const auto& c : cases) {
        EXPECT_THROW(CompiledCalendar(*screen, "x", c.back, 0, 0, 200, 200, c.year, c.month, c.day, c.format),
                     WrongTypeError)
            << c.what;
        EXPECT_EQ(tk({"winfo", "children", "."}), windows) << c.what;
        EXPECT_EQ(variables(), globals) << c.what;
    }
    // Failures inside Tk, such as an unknown colour or a position given as text, throw
    // ToolkitError instead, with the same cleanup.
    EXPECT_THROW(CompiledCalendar(*screen, "x", "no such colour", 0, 0, 200, 200, 2024, 1, 1, "MM"), ToolkitError);
    EXPECT_THROW(CompiledCalendar(*screen, "x", "#fff", "left", 0, 200, 200, 2024, 1, 1, "MM"), ToolkitError);
    EXPECT_EQ(tk({"winfo", "children", "."}), windows);
    EXPECT_EQ(variables(), globals);
}

TEST_F(CalendarTest, DestructionTakesTheWindowsAndTheVariables) {
    const std::string windows = tk({"winfo", "children", "."});
    const std::string globals = variables();
    auto c = make();
    show(*c);
    // Destroying the object removes every window and global it created.
    c.reset();
    EXPECT_EQ(tk({"winfo", "children", "."}), windows);
    EXPECT_EQ(variables(), globals);

    // Windows Tk destroyed first (the user closed them): later calls fail
    // with Tk's message, and the destructor stays quiet.
    for (const bool whole_screen : {false, true}) {
        c = make();
        show(*c);
        // Tk destroys either the calendar's own frame or the whole screen underneath the object.
        tk({"destroy", whole_screen ? std::string(".") : c->frame()});
        EXPECT_THROW(show(*c), ToolkitError);
        EXPECT_THROW(c->set_property("backColor", "#000000"), ToolkitError);
        EXPECT_THROW(c->set_property("posX", 1), ToolkitError);
        c.reset();
    }
}

TEST_F(CalendarTest, DisplayCalendarShowsTheRangeAndTimeAndStoresTwelveKeys) {
    auto c = make();
    show(*c);
    update();
    // The calendar: its font, cursor, text colour and range.
    const std::string day = c->calendar().day_path(12);
    EXPECT_EQ(font_of(day, "-family"), "DejaVu Sans");
    EXPECT_EQ(font_of(day, "-size"), "11");
    EXPECT_EQ(font_of(day, "-weight"), "bold");
    EXPECT_EQ(font_of(day, "-slant"), "roman");
    EXPECT_EQ(cget(c->path(), "-cursor"), "hand1");
    // Days 9 and 21 fall just outside the range and show red; day 12 takes the text colour passed.
    EXPECT_EQ(day_option(*c, 9, "-fg"), "red");
    EXPECT_EQ(day_option(*c, 21, "-fg"), "red");
    EXPECT_EQ(day_option(*c, 12, "-fg"), "#123456");
    // The time row: the same font, the time passed.
    for (const std::string* sb : {&c->hour_sb(), &c->min_sb(), &c->sec_sb()}) {
        EXPECT_EQ(font_of(*sb, "-size"), "11");
        EXPECT_EQ(font_of(*sb, "-weight"), "bold");
    }
    // The time variables hold the numbers passed.
    EXPECT_EQ(var(c->hour_string()), "9");
    EXPECT_EQ(var(c->min_string()), "5");
    EXPECT_EQ(var(c->sec_string()), "30");
    EXPECT_EQ(tk({c->hour_sb(), "get"}), "9");

    EXPECT_EQ(c->properties().keys(), kShownKeys);
    // "value" is the shown date as month/day/two-digit year, then hour and minute exactly as
    // passed, joined by a colon. So 9 and 5 give "03/14/24 9:5", unpadded and unrelated to the
    // custom format.
    EXPECT_EQ(c->get_property("value"), Value("03/14/24 9:5"));
    // The range bounds are stored as datetimes at midnight of the parsed day/month/year text.
    EXPECT_EQ(c->get_property("minDate"), Value(detail::at_midnight(ymd(2024, 3, 10))));
    EXPECT_EQ(c->get_property("maxDate"), Value(detail::at_midnight(ymd(2024, 3, 20))));
    EXPECT_EQ(c->get_property("foreColor"), Value("#123456"));
    EXPECT_EQ(c->get_property("textFont"),
              Value::map({{"bold", true}, {"italic", false}, {"size", 11}, {"family", "DejaVu Sans"}}));

    // Another call sets everything again from its own arguments; the keys
    // keep their places and "textFont" is a new record.
    const Value old_font = c->get_property("textFont");
    // Bold is 0 and italic is "yes", and they are read by truth, so the slant turns italic. Day 9
    // now falls inside the wider range and takes the new text colour.
    c->display_calendar("DejaVu Serif", 9, 0, "yes", "#654321", "31/12/2023", "1/1/2025", 23, 59, 0);
    EXPECT_EQ(c->properties().keys(), kShownKeys);
    EXPECT_EQ(c->get_property("value"), Value("03/14/24 23:59"));
    EXPECT_EQ(c->get_property("minDate"), Value(detail::at_midnight(ymd(2023, 12, 31))));
    EXPECT_EQ(font_of(day, "-slant"), "italic");
    EXPECT_EQ(font_of(c->sec_sb(), "-family"), "DejaVu Serif");
    EXPECT_EQ(day_option(*c, 9, "-fg"), "#654321");
    EXPECT_EQ(var(c->sec_string()), "0");
    // The path writes into the live record that replaced `old_font`, so `old_font` keeps size 11.
    EXPECT_FALSE(old_font.as_map().contains("x"));
    c->set_property("textFont/size", 20);
    EXPECT_EQ(old_font.as_map().at("size"), Value(11)) << "the earlier record is no longer the live one";
}

TEST_F(CalendarTest, TimeFieldsTakeTheirIntegerFormsWhileValueKeepsTheTextPassed) {
    const struct {
        Value hour, minute;
        const char* hour_var;
        const char* minute_var;
        const char* value;
    } cases[] = {
        {9, 5, "9", "5", "03/14/24 9:5"},
        {"09", "05", "9", "5", "03/14/24 09:05"},
        {7.9, -0.5, "7", "0", "03/14/24 7.9:-0.5"},
        {" +7 ", "\t-3\n", "7", "-3", "03/14/24  +7 :\t-3\n"},
        {true, false, "1", "0", "03/14/24 True:False"},
        {24, 61, "24", "61", "03/14/24 24:61"},  // no range check
    };
    auto c = make();
    // The time variables take each value's integer form: spaces and leading zeros dropped, doubles
    // cut toward zero (7.9 to 7, -0.5 to 0), bools as 1 and 0. "value" joins the raw `str()` of
    // each instead.
    for (const auto& t : cases) {
        show(*c, t.hour, t.minute, 30);
        EXPECT_EQ(var(c->hour_string()), t.hour_var) << t.value;
        EXPECT_EQ(var(c->min_string()), t.minute_var) << t.value;
        EXPECT_EQ(c->get_property("value"), Value(t.value));
    }
}

TEST_F(CalendarTest, AFieldWithoutIntegerFormFailsAfterTheScreenButBeforeTheStore) {
    auto c = make();
    show(*c);
    const PropertyMap before = c->properties();
    // None of these has an integer form: trailing letters, empty text, a fraction in text, a
    // doubled or bare sign, none, a list, or numbers beyond the integer range.
    for (const Value& bad : {Value("9a"), Value(""), Value("1.5"), Value("--1"), Value("+"), Value(),
                             Value::list({1}), Value(1e300), Value("99999999999999999999")}) {
        EXPECT_THROW(c->display_calendar("DejaVu Sans", 14, false, false, "#000000", "1/3/2024", "31/3/2024", 8, 15,
                                         bad),
                     WrongTypeError)
            << bad.str();
        // The whole store is compared with the snapshot, so no key changed.
        EXPECT_EQ(c->properties(), before) << bad.str();
    }
    // The steps before the failing one stay done: the new font and range,
    // the hour and minute variables.
    EXPECT_EQ(font_of(c->calendar().day_path(1), "-size"), "14");
    // Day 5 is inside the new range of 1 to 31 March, so it is no longer red.
    EXPECT_NE(day_option(*c, 5, "-fg"), "red");
    EXPECT_EQ(var(c->hour_string()), "8");
    EXPECT_EQ(var(c->min_string()), "15");
    EXPECT_EQ(var(c->sec_string()), "30");
}

TEST_F(CalendarTest, RefusedFontOrDateChangesNothing) {
    auto c = make();
    const struct {
        const char* what;
        Value size, min_date, max_date;
    } cases[] = {
        {"a size that is no whole number", "big", "10/03/2024", "20/03/2024"},
        {"an ISO date", 11, "2024-12-31", "20/03/2024"},
        {"a two-digit year", 11, "10/03/2024", "1/1/24"},
        {"31 February", 11, "31/02/2024", "20/03/2024"},
        {"a date that is no text", 11, "10/03/2024", 20240320},
    };
    // Each call fails before any visible step: the store keeps the construction keys, the cursor
    // stays unset and the hour variable stays 0.
    for (const auto& t : cases) {
        EXPECT_THROW(c->display_calendar("DejaVu Sans", t.size, false, false, "#000000", t.min_date, t.max_date, 1,
                                         2, 3),
                     Error)
            << t.what;
        EXPECT_EQ(c->properties().keys(), kConstructedKeys) << t.what;
        EXPECT_NE(cget(c->path(), "-cursor"), "hand1") << t.what;
        EXPECT_EQ(var(c->hour_string()), "0") << t.what;
    }
    // A size Tk refuses surfaces as ToolkitError, while a date in another form raises
    // WrongTypeError.
    EXPECT_THROW(c->display_calendar("Arial", "big", false, false, "#000000", "1/1/2024", "2/1/2024", 1, 2, 3),
                 ToolkitError);
    EXPECT_THROW(c->display_calendar("Arial", 10, false, false, "#000000", "2024-12-31", "2/1/2024", 1, 2, 3),
                 WrongTypeError);
    // A text colour Tk refuses fails with the calendar's other options.
    EXPECT_THROW(c->display_calendar("Arial", 10, false, false, "nocolour", "1/1/2024", "2/1/2024", 1, 2, 3),
                 ToolkitError);
    EXPECT_NE(cget(c->path(), "-cursor"), "hand1");
    EXPECT_EQ(c->properties().keys(), kConstructedKeys);
}

TEST_F(CalendarTest, TheUsersPicksAreNotRecordedUntilTheNextDisplay) {
    auto c = make();
    show(*c);
    update();
    // A click and a spin-box step change what the widgets show, but not the stored "value".
    click_day(*c, 18);
    // `buttonup` raises the hour from 9 to 10.
    tk({c->hour_sb(), "invoke", "buttonup"});
    EXPECT_EQ(c->get_date(), ymd(2024, 3, 18));
    EXPECT_EQ(var(c->hour_string()), "10");
    EXPECT_EQ(c->get_property("value"), Value("03/14/24 9:5"));

    // Outside the range nothing is picked; in a wider range, a day of the
    // next month is.
    click_day(*c, 25);
    // Day 25 is past the 20 March limit, so the pick stays on 18 March.
    EXPECT_EQ(c->get_date(), ymd(2024, 3, 18));
    // The next display stores the picked 18 March with the new time, giving 0:0.
    c->display_calendar("DejaVu Sans", 11, false, false, "#000000", "1/1/2024", "31/12/2024", 0, 0, 0);
    EXPECT_EQ(c->get_property("value"), Value("03/18/24 0:0"));
    // The next-month button moves the view to April, and day 2 falls inside this year-long range.
    tk({c->calendar().next_path(), "invoke"});
    click_day(*c, 2);
    EXPECT_EQ(c->get_date(), ymd(2024, 4, 2));
    show(*c);  // the range no longer holds 2 April, but a new range moves no selection
    EXPECT_EQ(c->get_property("value"), Value("04/02/24 9:5"));
    // 2 April is outside 10 to 20 March, so it shows red while staying the selection.
    EXPECT_EQ(day_option(*c, 2, "-fg"), "red");
}

TEST_F(CalendarTest, PositionAndSizeRowsActOnTheOuterFrame) {
    auto c = make();
    // "posX" and "posY" each move the frame along one axis, and the other coordinate stays as
    // placed.
    c->set_property("posX", 30);
    EXPECT_EQ(place(*c, "-x"), "30");
    EXPECT_EQ(place(*c, "-y"), "20");
    c->set_property("posY", 40);
    EXPECT_EQ(place(*c, "-x"), "30");
    EXPECT_EQ(place(*c, "-y"), "40");
    // "width" and "height" configure the frame's own size options. On screen, the placer's size
    // from construction still wins.
    c->set_property("width", 500);
    c->set_property("height", 90);
    EXPECT_EQ(cget(c->frame(), "-width"), "500");
    EXPECT_EQ(cget(c->frame(), "-height"), "90");
    EXPECT_EQ(c->get_property("width"), Value(500));
    update();
    EXPECT_EQ(tk({"winfo", "width", c->frame()}), "260") << "the placer keeps the constructor's size";
    EXPECT_EQ(tk({"winfo", "height", c->frame()}), "250");
    EXPECT_EQ(place(*c, "-width"), "260");
}

TEST_F(CalendarTest, ColourRowsRecolourTheCalendarAlone) {
    auto c = make();
    show(*c);
    const std::string frame_bg = cget(c->frame(), "-bg");
    const std::string spin_bg = cget(c->min_sb(), "-bg");
    const std::string spin_fg = cget(c->min_sb(), "-fg");
    // Both colours reach the calendar and its days only. The frame, the time row and the spin
    // boxes keep theirs.
    c->set_property("backColor", "#224466");
    c->set_property("foreColor", "#ddeeff");
    EXPECT_EQ(cget(c->path(), "-bg"), "#224466");
    EXPECT_EQ(day_option(*c, 12, "-bg"), "#224466");
    EXPECT_EQ(day_option(*c, 12, "-fg"), "#ddeeff");
    EXPECT_EQ(cget(c->frame(), "-bg"), frame_bg);
    EXPECT_EQ(cget(c->time_frame(), "-bg"), frame_bg);
    EXPECT_EQ(cget(c->min_sb(), "-bg"), spin_bg);
    EXPECT_EQ(cget(c->min_sb(), "-fg"), spin_fg);

    // A colour Tk refuses is stored and fails; the calendar keeps its colour.
    EXPECT_THROW(c->set_property("backColor", "not a colour"), ToolkitError);
    EXPECT_EQ(c->get_property("backColor"), Value("not a colour"));
    EXPECT_EQ(cget(c->path(), "-bg"), "#224466");
}

TEST_F(CalendarTest, ValueDatesFormatAndUnknownKeysAreOnlyStored) {
    auto c = make();
    show(*c);
    // These rows are only stored: "minDate" takes a parsed datetime and "maxDate" plain text, and
    // nothing is reconfigured.
    c->set_property("value", "anything");
    c->set_property("minDate", detail::parse_dmy_datetime("1/1/2024"));
    c->set_property("maxDate", "31/12/2024");
    c->set_property("madeUp", Value::list({1, 2}));
    // Writing "id" is ignored, and it stays cal.
    c->set_property("id", "other");
    EXPECT_EQ(c->get_property("value"), Value("anything"));
    EXPECT_EQ(c->get_property("maxDate"), Value("31/12/2024"));
    EXPECT_EQ(c->get_property("madeUp"), Value::list({1, 2}));
    EXPECT_EQ(c->get_property("id"), Value("cal"));
    // The unknown key is appended last.
    EXPECT_EQ(c->properties().keys().back(), "madeUp");
    EXPECT_EQ(day_option(*c, 9, "-fg"), "red") << "the range stays as display_calendar set it";
    EXPECT_EQ(var(c->hour_string()), "9");
    // Day 9 is still outside the range `display_calendar` set, so clicking it leaves 14 March.
    click_day(*c, 9);
    EXPECT_EQ(c->get_date(), ymd(2024, 3, 14));
}

TEST_F(CalendarTest, TextFontPathsRebuildTheFontFromTheRecord) {
    auto c = make();
    // No record before display_calendar: nothing is stored.
    EXPECT_THROW(c->set_property("textFont/bold", true), MissingKeyError);
    EXPECT_EQ(c->properties().keys(), kConstructedKeys);

    show(*c);
    const std::string day = c->calendar().day_path(3);
    // A textFont/<key> path sets one field of the stored record and rebuilds the font from all of
    // its fields. The font goes to both the days and the time row.
    c->set_property("textFont/size", 16);
    EXPECT_EQ(font_of(day, "-size"), "16");
    EXPECT_EQ(font_of(day, "-family"), "DejaVu Sans");
    EXPECT_EQ(font_of(day, "-weight"), "bold");
    EXPECT_EQ(font_of(day, "-slant"), "roman");
    EXPECT_EQ(font_of(c->hour_sb(), "-size"), "16") << "the time row keeps the calendar's font";
    c->set_property("textFont/italic", "yes");
    EXPECT_EQ(font_of(day, "-slant"), "italic");
    c->set_property("textFont/color", "red");  // a key of its own: the same font again
    EXPECT_EQ(font_of(day, "-size"), "16");
    c->set_property("textFont/", 99);  // an empty key is no key: nothing happens
    EXPECT_EQ(font_of(day, "-size"), "16");
    // The write is kept in the record and reads back through the same path.
    EXPECT_EQ(c->get_property("textFont/"), Value(99));

    // A whole record under the plain name is stored and changes no font;
    // the next path builds from it.
    c->set_property("textFont", Value::map({{"bold", false}, {"italic", false}, {"size", 8}, {"family", "DejaVu Serif"}}));
    EXPECT_EQ(font_of(day, "-size"), "16");
    // Setting "bold" rebuilds from the whole record just stored: size 8, family DejaVu Serif and
    // normal weight.
    c->set_property("textFont/bold", 0);
    EXPECT_EQ(font_of(day, "-size"), "8");
    EXPECT_EQ(font_of(day, "-family"), "DejaVu Serif");
    EXPECT_EQ(font_of(day, "-weight"), "normal");

    // A record without "family" stores the value and then fails.
    c->set_property("textFont", Value::map({{"size", 10}}));
    EXPECT_THROW(c->set_property("textFont/size", 12), MissingKeyError);
    EXPECT_EQ(c->get_property("textFont/size"), Value(12));
    // A size Tk refuses fails and leaves the font.
    c->set_property("textFont", Value::map({{"bold", false}, {"italic", false}, {"size", 8}, {"family", "Arial"}}));
    // Tk refuses the size "huge", and the shown font stays at 8.
    EXPECT_THROW(c->set_property("textFont/size", "huge"), ToolkitError);
    EXPECT_EQ(font_of(day, "-size"), "8");
}

TEST_F(CalendarTest, ByNameMatchesTheTypedCalls) {
    // `construct` builds by class name from values in the typed constructor's order.
    auto c = construct("CompiledCalendar", {*screen, "byname", "#ffffff", 5, 6, 240, 240, 2024, 3, 14, "hh:mm"});
    c->call("display_calendar", {"DejaVu Sans", 10, false, false, "#000000", "1/3/2024", "31/3/2024", "09", 5, 0});
    // The hour passed as "09" keeps its text in "value", while the minute 5 shows as 5.
    EXPECT_EQ(c->call("get_property", {"value"}), Value("03/14/24 09:5"));
    // hh:mm becomes %H:%M by the same token rules.
    EXPECT_EQ(c->call("get_property", {"customFormat"}), Value("%H:%M"));
    c->call("set_property", {"posX", 50});
    EXPECT_EQ(c->call("get_property", {"posX"}), Value(50));
    // Leaving out hour, minute and second is refused, since they have no defaults.
    EXPECT_THROW(c->call("display_calendar", {"DejaVu Sans", 10, false, false, "#000000", "1/3/2024", "31/3/2024"}),
                 WrongTypeError);
    // The constructor without its format argument is refused in the same way.
    EXPECT_THROW(construct("CompiledCalendar", {*screen, "x", "#ffffff", 5, 6, 240, 240, 2024, 3, 14}),
                 WrongTypeError);
}
