// Combo boxes in their three states, progress bars in their own colours with
// controls that change value and colours, and the colour chooser recolouring
// a swatch and a bar with the user's answer.

#include <array>
#include <memory>
#include <string>

#include "gallery.hpp"

namespace gallery {

namespace {

using vistrel::CompiledColorPicker;
using vistrel::CompiledCombobox;
using vistrel::CompiledProgressBar;

// Bold 9-point caption font used by every label that caption() builds; the buttons from control()
// pass an equal font literal of their own.
const Font kCaption{"DejaVu Sans", 9, true};

// Builds an 84 px wide caption at x 12 on the given row and returns the reference from keep.add,
// which the bar loop stores in Pickers::captions so advance() can rewrite the text later.
CompiledLabel& caption(Widgets& keep, CompiledPanel& panel, const std::string& id, const std::string& text, int y,
                       int height) {
    auto& label = keep.add<CompiledLabel>(panel, id, "#e6fffa", 12, y, 84, height);
    show_text(label, text, kCaption, "#234e52", "MiddleLeft");
    return label;
}

// Buttons are always 30 px high with a 1 px border in the caption text colour; the section sets x
// and width so the three bar controls sit at x 12, 106 and 200, each 88 wide with 6 px gaps.
CompiledButton& control(Widgets& keep, CompiledPanel& panel, const std::string& id, const std::string& text, int x,
                        int y, int width) {
    auto& button = keep.add<CompiledButton>(panel, id, "#b2f5ea", x, y, width, 30, true, 1, "#234e52");
    show_text(button, text, {"DejaVu Sans", 9, true}, "#234e52", "MiddleCenter");
    return button;
}

// back is the trough colour given to the bar's constructor, fore the bar colour given to
// display_progressbar, and value the starting value on a 0 to 100 scale.
struct BarSpec {
    const char* name;
    const char* back;
    const char* fore;
    int value;
};
// Order matters: index 0, "upload", is the only bar that choose() recolours, and the sizes of
// Pickers::bars and Pickers::captions follow the number of entries here.
constexpr BarSpec kBars[] = {
    {"upload", "#fed7d7", "#c53030", 25},
    {"build", "#fefcbf", "#b7791f", 60},
    {"tests", "#c6f6d5", "#2f855a", 90},
};

// Bar colours the Colours control steps through: trough, bar.
constexpr std::array<std::array<const char*, 2>, 3> kSchemes = {{
    {"#bee3f8", "#2b6cb0"},
    {"#e9d8fd", "#6b46c1"},
    {"#1a202c", "#68d391"},
}};

// What the live controls change, and the line that reports it.
struct Pickers {
    // Filled in kBars order by pickers_section before any binding is made, so the methods never
    // meet a null entry.
    std::array<CompiledProgressBar*, std::size(kBars)> bars{};
    std::array<CompiledLabel*, std::size(kBars)> captions{};
    CompiledLabel* status = nullptr;
    CompiledLabel* swatch = nullptr;
    std::shared_ptr<CompiledColorPicker> picker;
    // Running offset added to every bar's starting value; it wraps at 100 and is never reset.
    int step = 0;
    // Index of the last applied scheme; the bars start in their kBars colours, so the first click
    // applies scheme 1 and scheme 0 only appears on the third.
    std::size_t scheme = 0;
    // False matches the 188 px the bars are built with, so the first Length click shortens them.
    bool short_bars = false;

    // Every control reports through this line, so status must be set before any binding can fire.
    void report(const std::string& text) { status->set_property("text", text); }

    // Example: step goes 0 to 15, so "upload" shows (25 + 15) % 100 = 40 and "tests" (90 + 15) %
    // 100 = 5; after seven clicks step is 105 % 100 = 5. Values stay in 0..99, never reaching the
    // bar's maximum of 100.
    void advance() {
        step = (step + 15) % 100;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const int value = (kBars[i].value + step) % 100;
            bars[i]->set_property("value", value);
            captions[i]->set_property("text", std::string(kBars[i].name) + " " + std::to_string(value) + "%");
        }
        report("value +" + std::to_string(step) + " on every bar");
    }

    void resize() {
        short_bars = !short_bars;
        const int length = short_bars ? 120 : 188;
        for (CompiledProgressBar* bar : bars) bar->set_property("width", length);
        report("length " + std::to_string(length) + " px");
    }

    // Cycles 0, 1, 2, 0 and sets trough and bar colour on every bar, replacing any colour choose()
    // gave the first bar.
    void recolour() {
        scheme = (scheme + 1) % kSchemes.size();
        for (CompiledProgressBar* bar : bars) {
            bar->set_property("backColor", kSchemes[scheme][0]);
            bar->set_property("foreColor", kSchemes[scheme][1]);
        }
        report(std::string("colours: trough ") + kSchemes[scheme][0] + ", bar " + kSchemes[scheme][1]);
    }

    // Modal: returns when the user has answered.
    void choose() {
        // Reading "color" is the call that waits for the user; an empty answer is treated as a
        // cancel and changes nothing on screen.
        const Value answer = picker->get_property("color");
        if (answer.str().empty()) {
            report("colour chooser cancelled");
            return;
        }
        // The same answer recolours the swatch background and the first bar; the next Colours
        // click overwrites the bar, not the swatch.
        swatch->set_property("backColor", answer);
        swatch->set_property("text", "chosen " + answer.str());
        bars[0]->set_property("foreColor", answer);
        report("chosen " + answer.str() + ": swatch and first bar");
    }
};

}  // namespace

// Lays the section out top to bottom with a running y, fills a shared Pickers record while
// building the bars, status line and swatch, and only then binds the controls to it.
void pickers_section(Section& s) {
    const Area a = kPickersArea;
    auto& panel = titled_panel(s.keep, s.screen, "pickers", "#285e61", a.x, a.y, a.width, a.height,
                               "Choices, progress, colour", "#ffffff");

    // Combo boxes: editable, read-only and disabled.
    struct BoxSpec {
        const char* state;
        const char* shown;
    };
    // Each state string is both the combobox state and part of the caption and combobox ids; shown
    // is the entry each box starts on.
    const BoxSpec boxes[] = {{"normal", "Teal"}, {"readonly", "Amber"}, {"disabled", "Slate"}};
    // Every box offers the same list; the last entry carries brackets and braces as an ordinary
    // choice.
    const Value choices = Value::list({"Teal", "Amber", "Slate", "Crimson", "Olive", "[literal] {text}"});
    CompiledCombobox* first_box = nullptr;
    int y = 42;
    for (const BoxSpec& b : boxes) {
        caption(s.keep, panel, std::string("box-") + b.state, b.state, y, 26);
        auto& box = s.keep.add<CompiledCombobox>(panel, std::string("combo-") + b.state, 100, y, 188, 26);
        // b.state is a const char*, so it is turned into std::string to compare text, not
        // pointers; only the "readonly" box gets the read-only flag.
        box.display_combobox("DejaVu Sans", 10, b.state == std::string("readonly"), false, choices, b.state,
                             "MiddleLeft");
        // The "height" property sets the row count of the drop-down list, not the 26 px box
        // height.
        box.set_property("height", 4);  // four rows in the drop-down list
        // Writes the starting entry straight into the Tcl variable that selected_value() names,
        // which also works for the disabled box.
        s.screen.tk_call({"set", box.selected_value(), b.shown});
        // Keeps the first, editable box for the demo action at the end.
        if (!first_box) first_box = &box;
        y += 32;
    }

    auto pickers = std::make_shared<Pickers>();
    y += 6;
    std::size_t n = 0;
    for (const BarSpec& b : kBars) {
        // The caption starts as "upload 25%", the same form advance() writes, so the first click
        // only changes the number.
        pickers->captions[n] = &caption(s.keep, panel, std::string("bar-") + b.name,
                                        std::string(b.name) + " " + std::to_string(b.value) + "%", y, 22);
        // Each bar has an id of its own, so each keeps its own style.
        auto& bar = s.keep.add<CompiledProgressBar>(panel, std::string("bar-") + b.name, b.back, 100, y + 2, 188, 18);
        bar.display_progressbar(b.fore, 0, 100, 1, b.value);
        // n follows kBars order, so bars[0] is the "upload" bar that choose() recolours.
        pickers->bars[n++] = &bar;
        y += 30;
    }

    // Indeterminate bars: the block stands at value / maximum.
    auto& note = s.keep.add<CompiledLabel>(panel, "bars-note", "#285e61", 12, y, 276, 22);
    show_text(note, "indeterminate: block at value / maximum", {"DejaVu Sans", 8, false, true}, "#e6fffa",
              "MiddleLeft");
    y += 30;
    auto& more = control(s.keep, panel, "bars-value", "Value +15", 12, y, 88);
    auto& colours = control(s.keep, panel, "bars-colours", "Colours", 106, y, 88);
    auto& length = control(s.keep, panel, "bars-length", "Length", 200, y, 88);
    y += 40;
    pickers->status = &s.keep.add<CompiledLabel>(panel, "pickers-status", "#e6fffa", 12, y, 276, 26);
    show_text(*pickers->status, "click a control", {"DejaVu Sans", 9}, "#234e52", "MiddleLeft");
    y += 44;

    auto& chooser_note = s.keep.add<CompiledLabel>(panel, "chooser-note", "#285e61", 12, y, 276, 22);
    show_text(chooser_note, "Tk's colour chooser, modal; it starts at yellow", {"DejaVu Sans", 8, false, true},
              "#e6fffa", "MiddleLeft");
    y += 28;
    auto& choose = control(s.keep, panel, "choose-colour", "Choose colour…", 12, y, 134);
    pickers->swatch = &s.keep.add<CompiledLabel>(panel, "swatch", "#ffff00", 154, y, 134, 30);
    show_text(*pickers->swatch, "answer", {"DejaVu Sans", 8, true}, "#1a202c", "MiddleCenter");
    // Created once and held by the shared Pickers record, so the same chooser answers every click.
    pickers->picker = std::make_shared<CompiledColorPicker>(s.screen);

    // Each lambda captures the shared_ptr by value, so the Pickers record outlives pickers_section
    // and lives as long as any binding holds it.
    more.bind("<Button-1>", guarded([pickers] { pickers->advance(); }));
    colours.bind("<Button-1>", guarded([pickers] { pickers->recolour(); }));
    length.bind("<Button-1>", guarded([pickers] { pickers->resize(); }));
    // Opens a modal dialog: kept out of --demo-clicks, which must not wait
    // for a user.
    choose.bind("<Button-1>", guarded([pickers] { pickers->choose(); }));

    s.demo_clicks.push_back(more.path());
    s.demo_clicks.push_back(colours.path());
    s.demo_clicks.push_back(length.path());
    // Replaces the list, dropping the bracketed entry, then selects index 3, counted from zero,
    // which is "Crimson".
    s.demo_actions.push_back([first_box] {
        first_box->set_property("value", Value::list({"Teal", "Amber", "Slate", "Crimson", "Olive"}));
        first_box->tk_call({first_box->path(), "current", 3});
    });
}

}  // namespace gallery
