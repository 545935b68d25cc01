// The combo box's, progress bar's and calendar's rows: "value" set on a
// combo box of 100 choices and on a progress bar, and a calendar built and
// filled by display_calendar.

#include <memory>
#include <string>
#include <vector>

#include "lean.hpp"
#include "vistrel_scene.hpp"

namespace bench {

namespace {

using vistrel::Value;

// These are the combo box geometry and its choice count. Each choice list has kComboChoices
// entries.
inline constexpr int kComboX = 500, kComboY = 140, kComboW = 160, kComboH = 24, kComboChoices = 100;
inline constexpr const char* kChoicePrefixes[2] = {"Choice ", "Option "};
inline constexpr int kBarX = 680, kBarY = 140, kBarW = 200, kBarH = 24;
// The progress bar alternates between these two values, both within the maximum of 100 used below.
inline constexpr int kBarValues[2] = {25, 75};
inline constexpr int kCalendarX = 500, kCalendarY = 180, kCalendarW = 260, kCalendarH = 240;

// which picks the prefix: choices(0) gives "Choice 0" to "Choice 99", and choices(1) gives "Option
// 0" to "Option 99".
std::vector<std::string> choices(int which) {
    std::vector<std::string> out;
    for (int i = 0; i < kComboChoices; ++i) out.push_back(kChoicePrefixes[which] + std::to_string(i));
    return out;
}

// This takes ownership of a built widget. The deleter destroys it in Tk when the last shared_ptr
// is released.
std::shared_ptr<lean::CanvasWidget> floor_held(lean::CanvasWidget w) {
    lean::Tk& tk = lean::tk();
    return std::shared_ptr<lean::CanvasWidget>(new lean::CanvasWidget(std::move(w)), [&tk](lean::CanvasWidget* w) {
        lean::destroy(tk, *w);
        delete w;
    });
}

// Each call builds a fresh Tcl list of one element per string, in order. The timed combo row
// therefore pays for building the list on every call.
Tcl_Obj* floor_list(const std::vector<std::string>& items) {
    Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
    for (const std::string& s : items) Tcl_ListObjAppendElement(nullptr, list, lean::str(s));
    return list;
}

// ---- combo box ----

struct FloorCombo {
    // Holding the box by shared_ptr ties its destruction to the FloorCombo that make_case keeps
    // alive.
    std::shared_ptr<lean::CanvasWidget> box;
    std::vector<std::string> choices[2];
};

VISTREL_CHANGE("a.combobox_value", "floor") {
    lean::Tk& tk = lean::tk();
    auto c = std::make_shared<FloorCombo>();
    // Both choice lists are built once at setup. Only the Tcl list conversion and the -values
    // update are timed.
    c->choices[0] = choices(0);
    c->choices[1] = choices(1);
    c->box = floor_held(lean::make_combobox(tk, ".", kComboX, kComboY, kComboW, kComboH));
    // The box starts with the second list, "Option …", so the first timed call (i = 0) switches to
    // "Choice …".
    lean::display_combobox(tk, *c->box, floor_list(c->choices[1]), tk.font(kFontFamily, 10, false, false), "readonly");
    // "value": the host's list as the combo box's -values.
    return lean::make_case(
        [&tk, c = c.get()](std::uint64_t i) {
            lean::combobox_values(tk, *c->box, floor_list(c->choices[i & 1]));
        },
        c);
}

VISTREL_CHANGE("a.combobox_value", "vistrel") {
    auto c = std::make_shared<vistrel::CompiledCombobox>(vistrel_screen(), "c", kComboX, kComboY, kComboW, kComboH);
    // Both Value lists are filled at setup and captured by copy, so the timed call only passes one
    // of them to set_property.
    Value values[2] = {Value::list({}), Value::list({})};
    for (int w = 0; w < 2; ++w)
        for (const std::string& s : choices(w)) values[w].as_list().push_back(s);
    // The display starts with values[1], matching the floor's initial list.
    c->display_combobox(kFontFamily, 10, false, false, values[1], "readonly", "left");
    return vistrel_case([p = c.get(), values](std::uint64_t i) { p->set_property("value", values[i & 1]); }, c);
}

// ---- progress bar ----

VISTREL_CHANGE("a.progress_bar_value", "floor") {
    lean::Tk& tk = lean::tk();
    auto b = floor_held(lean::make_progressbar(tk, ".", kBarX, kBarY, kBarW, kBarH));
    // The bar starts at kBarValues[1] (75) out of 100, so i = 0 moves it to 25 and i = 1 back to
    // 75.
    lean::display_progressbar(tk, *b, "bar.Horizontal.TProgressbar", kButtonBg, kPanelBg, 100, kBarValues[1]);
    return lean::make_case(
        [&tk, b = b.get()](std::uint64_t i) {
            // The value goes straight to the widget's -value option on b->frame, with one Tk call
            // per change.
            tk.call({b->frame, tk.w.configure, tk.w.opt_value, lean::num(kBarValues[i & 1])});
        },
        b);
}

VISTREL_CHANGE("a.progress_bar_value", "vistrel") {
    auto b = std::make_shared<vistrel::CompiledProgressBar>(vistrel_screen(), "bar", kButtonBg, kBarX, kBarY, kBarW,
                                                            kBarH);
    b->display_progressbar(kPanelBg, 0, 100, 1, kBarValues[1]);
    // The values are captured by copy. i = 0 sets 25 and i = 1 sets 75, the same sequence as the
    // floor.
    const Value v[2] = {kBarValues[0], kBarValues[1]};
    return vistrel_case([p = b.get(), v](std::uint64_t i) { p->set_property("value", v[i & 1]); }, b);
}

// ---- calendar ----

VISTREL_BUILD("c.calendar_build", "floor") {
    lean::Tk& tk = lean::tk();
    // The font is made once at setup and captured by value into the timed lambda.
    Tcl_Obj* font = tk.font(kFontFamily, 10, false, false);
    auto made = std::make_shared<std::vector<lean::CanvasWidget>>();
    return lean::make_case(
        [&tk, font, m = made.get()](std::uint64_t) {
            // Each timed call builds and fills exactly one calendar. The teardown destroys it, so
            // the vector holds one widget during a call.
            m->push_back(lean::make_calendar(tk, ".", "#ffffff", kCalendarX, kCalendarY, kCalendarW, kCalendarH,
                                             {2024, 5, 15}));
            lean::display_calendar(tk, m->back(), font, kForeColor, {2024, 5, 1}, {2024, 5, 31}, 10, 30, 0);
        },
        made,
        [&tk, m = made.get()](std::uint64_t) {
            // The teardown settles Tk, destroys the calendar and clears the vector before the next
            // timed call.
            tk.settle();
            for (const lean::CanvasWidget& w : *m) lean::destroy(tk, w);
            m->clear();
        });
}

VISTREL_BUILD("c.calendar_build", "vistrel") {
    // Each timed call appends one CompiledCalendar. The teardown clears the vector, which destroys
    // it through its unique_ptr.
    auto made = std::make_shared<std::vector<std::unique_ptr<vistrel::CompiledCalendar>>>();
    return vistrel_case(
        [m = made.get()](std::uint64_t) {
            m->push_back(std::make_unique<vistrel::CompiledCalendar>(vistrel_screen(), "cal", "#ffffff", kCalendarX,
                                                                     kCalendarY, kCalendarW, kCalendarH, 2024, 5, 15,
                                                                     "MM/DD/yyyy"));
            m->back()->display_calendar(kFontFamily, 10, false, false, kForeColor, "01/05/2024", "31/05/2024", 10, 30,
                                        0);
        },
        made,
        [m = made.get()](std::uint64_t) {
            // vistrel_settle() runs before the calendar is destroyed, the same order the floor
            // uses with tk.settle().
            vistrel_settle();
            m->clear();
        });
}

}  // namespace

}  // namespace bench
