// The calendar with its time row: a month with a range of pickable days (the
// others red) and a time. A click on a day or a spin of the time records
// them with display_calendar, and the heading shows the stored "value".

#include "gallery.hpp"

namespace gallery {

namespace {

using vistrel::CompiledCalendar;

constexpr const char* kMinDate = "9/6/2025";
constexpr const char* kMaxDate = "27/6/2025";

// display_calendar again with the time the spin boxes show: "value" takes the
// picked day and the time, and the heading shows it.
void record(CompiledCalendar& cal, CompiledLabel& heading) {
    const auto shown = [&](const std::string& variable) { return cal.tk_call({"set", variable}); };
    cal.display_calendar("DejaVu Sans", 8, false, false, "#1a365d", kMinDate, kMaxDate, shown(cal.hour_string()),
                         shown(cal.min_string()), shown(cal.sec_string()));
    heading.set_property("text", "Calendar · " + cal.get_property("value").str());
}

}  // namespace

void calendar_section(Section& s) {
    const Area a = kCalendarArea;
    auto& panel = s.keep.add<CompiledPanel>(s.screen, "calendar", "#2c5282", a.x, a.y, a.width, a.height);
    auto& heading = s.keep.add<CompiledLabel>(panel, "calendar-title", "#2c5282", 8, 4, a.width - 16, 22);
    show_text(heading, "Calendar", {"DejaVu Sans", 9, true}, "#ffffff", "MiddleLeft");

    auto& cal = s.keep.add<CompiledCalendar>(panel, "when", "#ebf8ff", 8, 32, a.width - 16, 176, 2025, 6,
                                             18, "DD.MM.yyyy hh:mm:ss");
    cal.display_calendar("DejaVu Sans", 8, false, false, "#1a365d", kMinDate, kMaxDate, 14, 30, 0);
    heading.set_property("text", "Calendar · " + cal.get_property("value").str());
    auto& note = s.keep.add<CompiledLabel>(panel, "calendar-note", "#2c5282", 8, 210, a.width - 16, 20);
    show_text(note, "customFormat: " + cal.get_property("customFormat").str(),
              {"DejaVu Sans", 7}, "#bee3f8", "MiddleLeft");

    // Live: a day picked or a time spun is recorded when the button is let go.
    auto on_release = [&](const std::string& path) {
        vistrel::Window(cal, path).bind("<ButtonRelease-1>", guarded([&cal, &heading] { record(cal, heading); }));
    };
    for (int row = 2; row < 8; ++row)
        for (int column = 0; column < 7; ++column)
            on_release(cal.tk_call({"grid", "slaves", cal.path(), "-row", row, "-column", column}));
    for (const std::string* box : {&cal.hour_sb(), &cal.min_sb(), &cal.sec_sb()}) on_release(*box);

    // The demo picks 20 June (row 4, Friday) and turns the hour on by one.
    s.demo_clicks.push_back(cal.tk_call({"grid", "slaves", cal.path(), "-row", 4, "-column", 5}));
    s.demo_actions.push_back([&cal, &heading] {
        cal.tk_call({cal.hour_sb(), "invoke", "buttonup"});
        record(cal, heading);
    });
}

}  // namespace gallery
