#pragma once
// What the forms of every scenario share: the scene (the same numbers in the
// floor, in vistrel and in peer.py), the floor's raw Tcl interpreter and the
// timing loop.

#include <benchmark/benchmark.h>
#include <tcl.h>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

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
// The button starts on the second value of each pair, so the first change
// already changes something.

// The built screen: 200 buttons, then 200 labels, 20 to a row.
inline constexpr int kBuildCount = 200, kBuildColumns = 20;
inline constexpr int kCellW = 60, kCellH = 36, kCellStepX = 64, kCellStepY = 40;
inline constexpr int kLabelsTop = 400;
inline constexpr int kBuildFontSize = 10;
inline constexpr const char* kLabelImage = "icon32.png";
inline constexpr int kLabelImageSize = 32;

inline int cell_x(int i) { return (i % kBuildColumns) * kCellStepX; }
inline int cell_y(int i, int top = 0) { return top + (i / kBuildColumns) * kCellStepY; }

// The image loads: file in the resources folder and the size it is scaled to.
struct ImageCase {
    const char* file;
    int width;
    int height;
};
inline constexpr ImageCase kIconPng{"icon64.png", 32, 32};
inline constexpr ImageCase kPhotoJpeg{"photo1920x1080.jpg", 800, 600};
inline constexpr ImageCase kLargeJpeg{"photo4000x3000.jpg", 200, 150};

// ---- Timing ----

/// Tk's own "update" in `interp`: every pending event and idle task of the
/// thread (geometry, redraws), then a round trip to the X server until
/// nothing is left, so that the server is not still busy with the last call's
/// requests while the next one is timed. tkinter's update() in the peer is
/// the same command. Each form settles through its own interpreter, which
/// leaves the caches as warm for one form as for the other.
void settle(Tcl_Interp* interp);

/// Times `op(i)` alone, once per iteration, and lets Tk settle (in `interp`)
/// between calls, so that redraw work neither piles up nor lands in one
/// form's timed region. `after(i)` runs untimed right after each call
/// (tearing down what it built).
template <class Op, class After>
void timed(benchmark::State& state, Tcl_Interp* interp, Op op, After after) {
    using Clock = std::chrono::steady_clock;
    std::uint64_t i = 0;
    for (auto _ : state) {
        settle(interp);
        const auto t0 = Clock::now();
        op(i++);
        const auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        after(i - 1);
    }
    settle(interp);
}

template <class Op>
void timed(benchmark::State& state, Tcl_Interp* interp, Op op) {
    timed(state, interp, op, [](std::uint64_t) {});
}

// ---- The floor's Tk ----

/// One Tcl interpreter with Tk, driven straight through Tcl_EvalObjv. Every
/// word is a fresh Tcl object, as a C++ caller without a library makes it.
class RawTk {
public:
    RawTk();
    ~RawTk();
    RawTk(const RawTk&) = delete;
    RawTk& operator=(const RawTk&) = delete;

    Tcl_Interp* interp() const noexcept { return interp_; }

    /// Runs one command (takes ownership of the fresh words) and returns its
    /// result, valid until the next call. A Tcl error throws.
    Tcl_Obj* call(std::initializer_list<Tcl_Obj*> words);
    /// A name for a new widget path or image, unique in this interpreter.
    std::string fresh(std::string_view prefix);

private:
    Tcl_Interp* interp_;
    std::uint64_t counter_ = 0;
};

/// The floor's interpreter, made on first use and kept for the whole run.
RawTk& floor_tk();

inline Tcl_Obj* word(std::string_view s) { return Tcl_NewStringObj(s.data(), static_cast<int>(s.size())); }
inline Tcl_Obj* word(const char* s) { return word(std::string_view(s)); }
inline Tcl_Obj* word(const std::string& s) { return word(std::string_view(s)); }
inline Tcl_Obj* word(int v) { return Tcl_NewWideIntObj(v); }
inline Tcl_Obj* word(std::int64_t v) { return Tcl_NewWideIntObj(v); }
inline Tcl_Obj* word(double v) { return Tcl_NewDoubleObj(v); }

/// Where the top-left corner of an item's `box_w` x `box_h` box goes so that
/// the box sits at `align` inside `w` x `h`, with the anchor naming that
/// place: the arithmetic of item placement (5 px in from the right edge),
/// truncated toward zero as the text alignment does.
struct ItemPlace {
    std::int64_t x;
    std::int64_t y;
    const char* anchor;
};
ItemPlace item_place(std::string_view align, std::int64_t w, std::int64_t h, std::int64_t box_w,
                     std::int64_t box_h);

}  // namespace bench

/// Registers one form of a scenario: "<scenario>/<form>", timed per call.
#define VISTREL_BENCH(fn, name) BENCHMARK(fn)->Name(name)->UseManualTime()
/// The same for reads, which touch no Tk and are timed as a batch.
#define VISTREL_BENCH_BATCH(fn, name) BENCHMARK(fn)->Name(name)
