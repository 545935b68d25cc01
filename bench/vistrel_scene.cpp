/*
 * Supplies the vistrel side of the benchmark rows: one shared Screen, the settle step, the Case
 * wrapper, and the mixed screen's build and tear-down. vistrel_screen creates the Screen on its
 * first call and hands the same one to every later caller. vistrel_settle runs Tk's update on that
 * Screen, and vistrel_case makes it the settle step of every Case it builds. build_mixed puts each
 * panel into one flat list, followed by that panel's title, buttons, text labels, icon labels and
 * one extra widget, all with the panel as their window. tear_down empties that list from the back,
 * so widgets go in the reverse of the order they were built.
 */
#include "vistrel_scene.hpp"

#include <string>

namespace bench {

using vistrel::Value;

vistrel::Screen& vistrel_screen() {
    // The lambda runs once, on the first call; later calls return the same Screen.
    static vistrel::Screen* screen = [] {
        static vistrel::Screen s("bench", "vistrel", kScreenW, kScreenH, kScreenBg);
        // Events are processed and update is run so the window is mapped before anything is timed.
        vistrel::process_events();  // mapped before the first measurement
        s.tk_call({"update"});
        return &s;
    }();
    return *screen;
}

// Runs Tk's update on the shared Screen, processing whatever the op left pending.
void vistrel_settle() { vistrel_screen().tk_call({"update"}); }

Case vistrel_case(std::function<void(std::uint64_t)> op, std::shared_ptr<void> hold,
                  std::function<void(std::uint64_t)> after) {
    // Every vistrel Case gets vistrel_settle as its settle step; hold keeps the case's objects
    // alive for as long as the Case holds it.
    return Case{std::move(op), std::move(after), vistrel_settle, std::move(hold)};
}

namespace {

// The panel's widget of the other classes, which the panels take in turn.
std::unique_ptr<vistrel::CompiledWidget> mixed_extra(const vistrel::Window& win, int p) {
    constexpr int x = kMixedExtraX, y = kMixedExtraY, w = kMixedExtraW, h = kMixedExtraH;
    const Value at = Value::list({0, 0});
    const Value items = Value::list({kMixedItems[0], kMixedItems[1], kMixedItems[2]});
    // mixed_extra_kind picks the class for panel p, so the panels take the classes in turn.
    switch (mixed_extra_kind(p)) {
        case MixedExtra::CheckBox: {
            auto c = std::make_unique<vistrel::CompiledCheckBox>(win, "check", kMixedPanelBg, x, y, w, h, 0, false);
            c->display_checkbox("Check", at, kFontFamily, kMixedFontSize, kForeColor, false, false);
            return c;
        }
        case MixedExtra::RadioGroup: {
            auto c = std::make_unique<vistrel::CompiledRadioGroup>(win, "radio", kMixedPanelBg, x, y, w, h, 1);
            c->display_radiobutton(1, "One", at, kFontFamily, kMixedFontSize, kForeColor, false, false);
            c->display_radiobutton(2, "Two", at, kFontFamily, kMixedFontSize, kForeColor, false, false);
            return c;
        }
        case MixedExtra::PictureBox: {
            auto c = std::make_unique<vistrel::CompiledPictureBox>(win, "picture", kMixedPanelBg, x, y, w, h);
            c->display_image(kLabelImage, kLabelImageSize, kLabelImageSize, at);
            return c;
        }
        case MixedExtra::TextBox: {
            auto c = std::make_unique<vistrel::CompiledTextBox>(win, "text", kMixedFieldBg, x, y, w, kMixedFieldH);
            c->display_text("Text", at, kFontFamily, kMixedFontSize, kForeColor, false, false);
            return c;
        }
        case MixedExtra::SpinBox: {
            auto c = std::make_unique<vistrel::CompiledNumericUpDown>(win, "spin", kMixedFieldBg, kForeColor, x, y, w,
                                                                      kMixedFieldH);
            c->display_spinner(0, 100, 1, "left", "right", 42, ",");
            return c;
        }
        case MixedExtra::Listbox: {
            auto c = std::make_unique<vistrel::CompiledListbox>(win, "list", kMixedFieldBg, x, y, w, h);
            c->display_listbox(items, kFontFamily, kMixedFontSize, false, false, kForeColor);
            return c;
        }
        case MixedExtra::Table: {
            auto c = std::make_unique<vistrel::CompiledTableLayout>(win, "table", kMixedFieldBg, x, y, w, h);
            c->configure_columns(Value::list({kMixedTableColumns[0], kMixedTableColumns[1]}));
            for (const char* name : kMixedTableColumns) c->add_column(name, name, w / 2, "w");
            return c;
        }
        case MixedExtra::Combobox: {
            auto c = std::make_unique<vistrel::CompiledCombobox>(win, "combo", x, y, w, kMixedFieldH);
            c->display_combobox(kFontFamily, kMixedFontSize, false, false, items, "readonly", "left");
            return c;
        }
        case MixedExtra::ProgressBar: {
            // The progress bar's id comes from mixed_bar_id(p) rather than a fixed name.
            auto c = std::make_unique<vistrel::CompiledProgressBar>(win, mixed_bar_id(p), kButtonBg, x, y, w,
                                                                    kMixedFieldH);
            c->display_progressbar(kPanelBg, 0, 100, 1, 40);
            return c;
        }
        case MixedExtra::Calendar: {
            auto c = std::make_unique<vistrel::CompiledCalendar>(win, "calendar", kMixedFieldBg, x, y, w, h, 2024, 5,
                                                                 15, "MM/DD/yyyy");
            c->display_calendar(kFontFamily, kMixedFontSize, false, false, kForeColor, "01/05/2024", "31/05/2024", 10,
                                30, 0);
            return c;
        }
    }
    // Reached only when the kind matches no case; build_mixed then adds this null pointer to its
    // list.
    return nullptr;
}

}  // namespace

Widgets build_mixed(vistrel::Screen& screen) {
    Widgets out;
    out.reserve(kMixedWidgets);
    for (int p = 0; p < kMixedPanels; ++p) {
        auto panel = std::make_unique<vistrel::CompiledPanel>(screen, p, kMixedPanelBg, mixed_x(p), mixed_y(p),
                                                              kMixedPanelW, kMixedPanelH);
        // Taken before the move: the unique_ptr is empty afterwards, but the panel itself stays
        // where it is, so this reference stays valid for the children.
        const vistrel::Window& win = *panel;
        // Each panel is added before its children, so tear_down's pops from the back reach the
        // children first.
        out.push_back(std::move(panel));

        auto title = std::make_unique<vistrel::CompiledLabel>(win, "title", kMixedPanelBg, 0, 0, kMixedPanelW, kTitleH);
        title->display_text("Panel " + std::to_string(p), Value::list({kMixedPanelW / 2, kTitleH / 2}), kFontFamily,
                            kTitleFontSize, kForeColor, true, false);
        out.push_back(std::move(title));

        for (int j = 0; j < kMixedButtons; ++j) {
            // Buttons fill a grid kMixedButtonColumns wide: button j = kMixedButtonColumns + 1
            // lands in the second row and second column, at x = 4 + kMixedButtonStepX and y =
            // kMixedButtonsTop + kMixedButtonStepY.
            auto b = std::make_unique<vistrel::CompiledButton>(
                win, j, kButtonBg, 4 + (j % kMixedButtonColumns) * kMixedButtonStepX,
                kMixedButtonsTop + (j / kMixedButtonColumns) * kMixedButtonStepY, kMixedButtonW, kMixedButtonH, true,
                kBorderSize, kBorderColor);
            b->display_text("Button " + std::to_string(j), Value::list({kMixedButtonW / 2, kMixedButtonH / 2}),
                            kFontFamily, kMixedFontSize, kForeColor, false, false);
            out.push_back(std::move(b));
        }
        for (int k = 0; k < kMixedTexts; ++k) {
            // Text labels sit in one row, each kMixedTextStepX to the right of the last, starting
            // at x = 4.
            auto l = std::make_unique<vistrel::CompiledLabel>(win, k, kMixedPanelBg, 4 + k * kMixedTextStepX,
                                                              kMixedTextsTop, kMixedTextW, kMixedTextH);
            l->display_text("Text " + std::to_string(k), Value::list({kMixedTextW / 2, kMixedTextH / 2}), kFontFamily,
                            kMixedFontSize, kForeColor, false, false);
            out.push_back(std::move(l));
        }
        for (int k = 0; k < kMixedIcons; ++k) {
            // Icon labels form their own row at kMixedIconsTop.
            auto l = std::make_unique<vistrel::CompiledLabel>(win, k, kMixedPanelBg, 4 + k * kMixedIconStepX,
                                                              kMixedIconsTop, kMixedIconW, kMixedIconH);
            l->display_image(kLabelImage, kLabelImageSize, kLabelImageSize, Value::list({0, 0}));
            out.push_back(std::move(l));
        }
        out.push_back(mixed_extra(win, p));
    }
    return out;
}

// Pops from the back, destroying widgets in reverse build order, so each panel outlasts its
// children.
void tear_down(Widgets& widgets) {
    while (!widgets.empty()) widgets.pop_back();
}

}  // namespace bench
