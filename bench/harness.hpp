#pragma once
// What every form of every row shares: the scene (the same numbers in the
// floor, in vistrel and in peer.py), the case a form hands the harness, and
// the macros that register a form.
//
// A row is a scenario ("a.button_text") measured in several forms ("floor",
// "vistrel"); peer.py adds the Python forms under the same scenario names.
// A form is a function that sets its widgets up and returns a Case: the
// operation to time, what to do untimed after each call, and how its own Tk
// application settles between calls.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace bench {

// ---- The scene. peer.py repeats these numbers; keep the two in step. ----

inline constexpr int kScreenW = 1280, kScreenH = 800;
inline constexpr const char* kScreenBg = "#f0f0f0";

// The panel whose "posX" changes, alternating between two values.
inline constexpr int kPanelY = 10, kPanelW = 120, kPanelH = 80;
inline constexpr int kPanelX[2] = {10, 20};
inline constexpr const char* kPanelBg = "#2b6cb0";

// The button whose properties change.
inline constexpr int kButtonX = 200, kButtonY = 10, kButtonW = 200, kButtonH = 50;
inline constexpr const char* kButtonBg = "#dddddd";
inline constexpr const char* kBorderColor = "#333333";
inline constexpr int kBorderSize = 1;
inline constexpr const char* kFontFamily = "Arial";
inline constexpr const char* kForeColor = "#000000";
inline constexpr const char* kTexts[2] = {"Hello", "World!"};
inline constexpr const char* kTextAligns[2] = {"BottomRight", "TopLeft"};
inline constexpr int kFontSizes[2] = {12, 14};
inline constexpr const char* kBackColors[2] = {"#ffeecc", "#dddddd"};
inline constexpr int kWidths[2] = {180, 200};
// The label whose image is reloaded: two files, the record's size.
inline constexpr int kIconLabelX = 420, kIconLabelY = 10, kIconLabelW = 60, kIconLabelH = 40;
inline constexpr const char* kIconFiles[2] = {"icon64.png", "icon32.png"};
inline constexpr int kIconSize = 32;
// Each changing widget starts on the second value of each pair, so the first
// change already changes something.

// The built screens: 200 buttons, then 200 labels, 20 to a row.
inline constexpr int kBuildCount = 200, kBuildColumns = 20;
inline constexpr int kCellW = 60, kCellH = 36, kCellStepX = 64, kCellStepY = 40;
inline constexpr int kLabelsTop = 400;
inline constexpr int kBuildFontSize = 10;
inline constexpr const char* kLabelImage = "icon32.png";
inline constexpr int kLabelImageSize = 32;

inline int cell_x(int i) { return (i % kBuildColumns) * kCellStepX; }
inline int cell_y(int i, int top = 0) { return top + (i / kBuildColumns) * kCellStepY; }

// The mixed screen: 20 panels of 5 columns and 4 rows, each holding a title
// label, 12 buttons, 3 text labels and 3 icon labels (400 widgets with the
// panels). Each new widget class adds its own to every panel.
inline constexpr int kMixedPanels = 20, kMixedColumns = 5;
inline constexpr int kMixedPanelW = 250, kMixedPanelH = 190, kMixedStepX = 255, kMixedStepY = 197;
inline constexpr const char* kMixedPanelBg = "#e8e8e8";
inline constexpr int kTitleH = 24, kTitleFontSize = 11;
inline constexpr int kMixedButtons = 12, kMixedButtonColumns = 4;
inline constexpr int kMixedButtonW = 58, kMixedButtonH = 26, kMixedButtonStepX = 61, kMixedButtonStepY = 30;
inline constexpr int kMixedButtonsTop = 28;
inline constexpr int kMixedTexts = 3, kMixedTextW = 80, kMixedTextH = 20, kMixedTextStepX = 82, kMixedTextsTop = 120;
inline constexpr int kMixedIcons = 3, kMixedIconW = 36, kMixedIconH = 36, kMixedIconStepX = 40, kMixedIconsTop = 146;
inline constexpr int kMixedFontSize = 9;
// Each panel also holds one widget of the other classes, beside its icons;
// the panels take the classes in turn (two panels each). The colour picker
// is a modal dialog: it has no place on a screen that is built and timed.
enum class MixedExtra {
    CheckBox, RadioGroup, PictureBox, TextBox, SpinBox, Listbox, Table, Combobox, ProgressBar, Calendar
};
inline constexpr int kMixedExtraKinds = 10;
inline constexpr int kMixedExtraX = 130, kMixedExtraY = 146, kMixedExtraW = 116, kMixedExtraH = 40;
inline constexpr int kMixedFieldH = 24;  // the one-line fields: text, spin and combo boxes, the bar
inline constexpr const char* kMixedFieldBg = "#ffffff";
inline constexpr const char* kMixedItems[3] = {"One", "Two", "Three"};
inline constexpr const char* kMixedTableColumns[2] = {"name", "size"};
inline MixedExtra mixed_extra_kind(int p) { return static_cast<MixedExtra>(p % kMixedExtraKinds); }
/// The progress bar's id, which names its style.
inline std::string mixed_bar_id(int p) { return "bar" + std::to_string(p); }
/// Widgets on the mixed screen, panels included.
inline constexpr int kMixedWidgets = kMixedPanels * (1 + 1 + kMixedButtons + kMixedTexts + kMixedIcons + 1);

inline int mixed_x(int p) { return 5 + (p % kMixedColumns) * kMixedStepX; }
inline int mixed_y(int p) { return 5 + (p / kMixedColumns) * kMixedStepY; }

// The image loads: file in the resources folder and the size it is scaled to.
struct ImageCase {
    const char* file;
    int width;
    int height;
};
inline constexpr ImageCase kIconPng{"icon64.png", 32, 32};
inline constexpr ImageCase kPhotoJpeg{"photo1920x1080.jpg", 800, 600};
inline constexpr ImageCase kLargeJpeg{"photo4000x3000.jpg", 200, 150};

// ---- Rows ----

/// What a form hands the harness.
struct Case {
    /// The timed operation; `i` counts calls, so values can alternate.
    std::function<void(std::uint64_t i)> op;
    /// Untimed, right after each call (tearing down what it built).
    std::function<void(std::uint64_t i)> after = [](std::uint64_t) {};
    /// Tk's "update" in the form's own application: pending events and idle
    /// work, then a round trip to the X server.
    std::function<void()> settle;
    /// Whatever the operation works on, released when the case ends.
    std::shared_ptr<void> hold;
};

/// How a row is timed.
enum class Kind {
    /// A change of something on screen, microseconds: each call timed alone
    /// after Tk has settled ("settled"), and in a loop with no settling in
    /// between ("warm"); counted in instructions.
    Change,
    /// A read that touches no Tk, nanoseconds: a loop timed whole.
    Read,
    /// A build, a load, a teardown, milliseconds: each call timed alone
    /// after Tk has settled.
    Build,
};

/// Registers one form of one row; used through the macros below.
bool add_row(const char* scenario, const char* form, Kind kind, Case (*setup)());

}  // namespace bench

#define VISTREL_BENCH_CAT2(a, b) a##b
#define VISTREL_BENCH_CAT(a, b) VISTREL_BENCH_CAT2(a, b)
#define VISTREL_BENCH_ROW(kind, scenario, form)                                                              \
    static bench::Case VISTREL_BENCH_CAT(bench_form_, __LINE__)();                                            \
    [[maybe_unused]] static const bool VISTREL_BENCH_CAT(bench_row_, __LINE__) =                              \
        bench::add_row(scenario, form, kind, &VISTREL_BENCH_CAT(bench_form_, __LINE__));                      \
    static bench::Case VISTREL_BENCH_CAT(bench_form_, __LINE__)()

/// One form of a row; the body sets up and returns the Case:
///     VISTREL_CHANGE("a.button_text", "vistrel") { ...; return Case{...}; }
#define VISTREL_CHANGE(scenario, form) VISTREL_BENCH_ROW(bench::Kind::Change, scenario, form)
#define VISTREL_READ(scenario, form) VISTREL_BENCH_ROW(bench::Kind::Read, scenario, form)
#define VISTREL_BUILD(scenario, form) VISTREL_BENCH_ROW(bench::Kind::Build, scenario, form)
