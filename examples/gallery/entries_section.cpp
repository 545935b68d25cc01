// Text boxes (plain, masked, read-only) with controls that change their
// text, font and colours, and spin boxes with different ranges, steps and
// justifications. A line below reads the plain box's "text" live, so what
// the user types shows there at the next click.

#include <array>
#include <memory>
#include <string>

#include "gallery.hpp"

namespace gallery {

using vistrel::CompiledNumericUpDown;
using vistrel::CompiledTextBox;

namespace {

// Entries is the section's live state, reached through a shared_ptr that each control's handler
// and the demo action copy, so it outlives entries_section. The indexes text, font and scheme
// start at 0, the rows the widgets are built with, so a first click moves each to row 1.
struct Entries {
    std::array<CompiledTextBox*, 3> boxes{};
    std::array<CompiledNumericUpDown*, 3> spins{};
    CompiledLabel* status = nullptr;
    std::size_t text = 0;
    std::size_t font = 0;
    std::size_t scheme = 0;

    struct Texts {
        const char* plain;
        const char* masked;
        const char* read_only;
    };
    // Each row gives the plain, masked and read-only box their text together; next_text steps
    // through the rows and wraps after the third.
    static constexpr Texts kTexts[] = {
        {"Plain: type here", "hunter2", "Read-only: set by Text"},
        {"Grüße, café ✓", "correct horse", "Still read-only"},
        {"[exec rm -rf ~] {x}", "{", "Literal $HOME [x]"},
    };
    // In range for each spin box, which shows them as given.
    static constexpr const char* kSpinValues[][3] = {{"42", "0.5", "250"}, {"7", "-0.75", "900"}, {"100", "1.00", "0"}};
    static constexpr Font kFonts[] = {
        {"DejaVu Sans", 10}, {"DejaVu Serif", 11, true}, {"Liberation Mono", 10, false, true}};
    struct Scheme {
        const char* back;
        const char* fore;
    };
    static constexpr Scheme kSchemes[] = {{"#ffffff", "#1a202c"}, {"#fefcbf", "#744210"}, {"#2c5282", "#ebf8ff"}};

    // The same row index picks the box texts and the spin values, so kSpinValues needs as many
    // rows as kTexts. From row 2 a click wraps to 0, giving "Plain: type here" and spins 42, 0.5
    // and 250.
    void next_text() {
        text = (text + 1) % std::size(kTexts);
        const Texts& t = kTexts[text];
        boxes[0]->set_property("text", t.plain);
        boxes[1]->set_property("text", t.masked);
        boxes[2]->set_property("text", t.read_only);  // read-only to the user only
        for (std::size_t i = 0; i < spins.size(); ++i) spins[i]->set_property("value", kSpinValues[text][i]);
        report();
    }

    // All four font keys go to every box, with bold and italic false unless the row says
    // otherwise. From font 0 one click gives DejaVu Serif 11 bold, the next Liberation Mono 10
    // italic.
    void next_font() {
        font = (font + 1) % std::size(kFonts);
        const Font& f = kFonts[font];
        for (CompiledTextBox* box : boxes) {
            box->set_property("textFont/family", f.family);
            box->set_property("textFont/bold", f.bold);
            box->set_property("textFont/italic", f.italic);
            box->set_property("textFont/size", f.size);
        }
        report();
    }

    // Back and fore colours change together on all three boxes. The third scheme puts light text
    // on dark blue.
    void next_colours() {
        scheme = (scheme + 1) % std::size(kSchemes);
        for (CompiledTextBox* box : boxes) {
            box->set_property("backColor", kSchemes[scheme].back);
            box->set_property("foreColor", kSchemes[scheme].fore);
        }
        report();
    }

    // The live key: what the plain box holds now, typed or set.
    void report() {
        // It runs at the end of each next_ method and of the demo action, so the line always shows
        // the box's text as it is after that change.
        status->set_property("text", "Plain box reads: " + boxes[0]->get_property("text").str());
    }
};

}  // namespace

void entries_section(Section& s) {
    const Area a = kEntriesArea;
    auto& panel = titled_panel(s.keep, s.screen, "entries", "#2d3748", a.x, a.y, a.width, a.height,
                               "Text boxes and spin boxes", "#ffffff");
    // Handlers and the demo action copy this pointer, keeping the state alive after this function
    // returns and its locals are gone.
    auto entries = std::make_shared<Entries>();

    struct Box {
        const char* id;
        const char* mask;
        bool read_only;
    };
    // An empty mask shows text as typed; "•" hides the second box's text.
    const Box boxes[] = {{"plain", "", false}, {"masked", "•", false}, {"readonly", "", true}};
    int y = 40;
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        auto& box = s.keep.add<CompiledTextBox>(panel, boxes[i].id, "#ffffff", 12, y, 176, 26, boxes[i].mask,
                                                boxes[i].read_only);
        const Font& f = Entries::kFonts[0];
        // Row 0 of kTexts and kFonts[0] match the state's starting indexes.
        const char* texts[] = {Entries::kTexts[0].plain, Entries::kTexts[0].masked, Entries::kTexts[0].read_only};
        box.display_text(texts[i], origin(), f.family, f.size, "#1a202c", f.bold, f.italic);
        entries->boxes[i] = &box;
        y += 32;
    }

    struct Control {
        const char* text;
        // A pointer to member, so one loop can bind each button to its Entries method.
        void (Entries::*action)();
    };
    const Control controls[] = {
        {"Text", &Entries::next_text}, {"Font", &Entries::next_font}, {"Colours", &Entries::next_colours}};
    y = 40;
    for (const Control& c : controls) {
        auto& button = s.keep.add<CompiledButton>(panel, std::string("entries-") + c.text, "#fefcbf", 196, y, 92, 26,
                                                  true, 1, "#7b341e");
        show_text(button, c.text, {"DejaVu Sans", 9, true}, "#7b341e", "MiddleCenter");
        // The shared_ptr and the member pointer are captured by value, so the handler needs
        // nothing from this stack frame.
        button.bind("<Button-1>", guarded([entries, action = c.action] { ((*entries).*action)(); }));
        // Clicked in this order by --demo-clicks: Text, Font, Colours.
        s.demo_clicks.push_back(button.path());
        y += 32;
    }

    struct Spin {
        const char* id;
        double min, max, step;
        const char* justify;
        const char* value;
        const char* caption;
    };
    // Each start value is the first row of kSpinValues, so a Text click from row 2 comes back to
    // what the spins showed at start.
    const Spin spins[] = {
        {"spin-int", 0, 100, 1, "left", "42", "left, 0 to 100"},
        {"spin-quarter", -1, 1, 0.25, "center", "0.5", "centre, ±1 by ¼"},
        {"spin-fifty", 0, 1000, 50, "right", "250", "right, by 50"},
    };
    int x = 12;
    // Each spin is 88 wide with 6 between: x takes 12, 106 and 200, so the last ends at 288.
    for (std::size_t i = 0; i < std::size(spins); ++i) {
        const Spin& sp = spins[i];
        auto& spin = s.keep.add<CompiledNumericUpDown>(panel, sp.id, "#ffffff", "#1a202c", x, 138, 88, 26);
        spin.display_spinner(sp.min, sp.max, sp.step, sp.justify, Value(), sp.value, Value());
        entries->spins[i] = &spin;
        auto& caption = s.keep.add<CompiledLabel>(panel, std::string(sp.id) + "-caption", "#2d3748", x, 166, 88, 18);
        show_text(caption, sp.caption, {"DejaVu Sans", 7}, "#e2e8f0", "MiddleCenter");
        x += 94;
    }

    auto& status = s.keep.add<CompiledLabel>(panel, "entries-status", "#edf2f7", 12, 194, 276, 30);
    show_text(status, "Type in the plain box, then click a control", {"DejaVu Sans", 8}, "#2d3748", "MiddleLeft");
    // report writes through this pointer, so it must be set before any handler or demo action can
    // run, as it is here.
    entries->status = &status;

    // What a user does between clicks: types into the plain box. The next
    // report reads it live.
    s.demo_actions.push_back([entries] {
        // Inserting at the entry's end through Tk stands in for typing; the text property then
        // reads " + typed" on the end, as report shows.
        const std::string entry = entries->boxes[0]->text_entry();
        entries->boxes[0]->tk_call({entry, "insert", "end", " + typed"});
        entries->report();
    });
}

}  // namespace gallery
