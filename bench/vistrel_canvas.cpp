// vistrel's forms of the scenarios on the canvas widgets: the button's
// property changes and path read, and the screen of buttons and labels.
// Compiled once the button and label are in the tree.

#if __has_include(<canvas/button.hpp>) && __has_include(<canvas/label.hpp>)

#include <canvas/button.hpp>
#include <canvas/label.hpp>

#include <memory>
#include <string>
#include <vector>

#include "harness.hpp"
#include "vistrel_scene.hpp"

namespace bench {

namespace {

using vistrel::Value;

// Makes the button and shows kTexts[1] centred at (kButtonW / 2, kButtonH / 2), so the rows below
// change a button that is already drawn.
std::unique_ptr<vistrel::CompiledButton> shown_button() {
    auto b = std::make_unique<vistrel::CompiledButton>(vistrel_screen(), "b", kButtonBg, kButtonX, kButtonY, kButtonW,
                                                       kButtonH, true, kBorderSize, kBorderColor);
    b->display_text(kTexts[1], Value::list({kButtonW / 2, kButtonH / 2}), kFontFamily, kFontSizes[1], kForeColor,
                    false, false);
    return b;
}

void button_text(benchmark::State& state) {
    const auto b = shown_button();
    const Value texts[2] = {kTexts[0], kTexts[1]};
    // i & 1 alternates kTexts[0] and kTexts[1]; the button starts on kTexts[1], so each op changes
    // the text.
    timed(state, vistrel_interp(), [&](std::uint64_t i) { b->set_property("text", texts[i & 1]); });
}
VISTREL_BENCH(button_text, "a.button_text/vistrel");

void button_textAlign(benchmark::State& state) {
    const auto b = shown_button();
    const Value aligns[2] = {kTextAligns[0], kTextAligns[1]};
    // The property is named by the path textFont/textAlign.
    timed(state, vistrel_interp(), [&](std::uint64_t i) { b->set_property("textFont/textAlign", aligns[i & 1]); });
}
VISTREL_BENCH(button_textAlign, "a.button_textAlign/vistrel");

void button_textFont_size(benchmark::State& state) {
    const auto b = shown_button();
    const Value sizes[2] = {kFontSizes[0], kFontSizes[1]};
    // Sizes alternate the same way, kFontSizes[0] then kFontSizes[1], with the button starting on
    // kFontSizes[1].
    timed(state, vistrel_interp(), [&](std::uint64_t i) { b->set_property("textFont/size", sizes[i & 1]); });
}
VISTREL_BENCH(button_textFont_size, "a.button_textFont_size/vistrel");

void get_path(benchmark::State& state) {
    const auto b = shown_button();
    // The read loop runs straight over state, with no timed wrapper and no interpreter passed.
    for (auto _ : state) {
        Value v = b->get_property("textFont/size");
        benchmark::DoNotOptimize(v);
    }
}
VISTREL_BENCH_BATCH(get_path, "b.get_path/vistrel");

void build_buttons(benchmark::State& state) {
    vistrel::Screen& screen = vistrel_screen();
    std::vector<Value> captions;
    // Captions are built before timing, so string building is not part of the op.
    for (int i = 0; i < kBuildCount; ++i) captions.emplace_back("Button " + std::to_string(i));
    const Value coords = Value::list({kCellW / 2, kCellH / 2});
    std::vector<std::unique_ptr<vistrel::CompiledButton>> built;
    // Reserves room for every button up front; clear keeps that capacity, so no op reallocates the
    // vector.
    built.reserve(kBuildCount);
    timed(
        state, vistrel_interp(),
        [&](std::uint64_t) {
            for (int i = 0; i < kBuildCount; ++i) {
                // Button i takes id i and its cell at cell_x(i), cell_y(i).
                built.push_back(std::make_unique<vistrel::CompiledButton>(
                    screen, i, kButtonBg, cell_x(i), cell_y(i), kCellW, kCellH, true, kBorderSize, kBorderColor));
                built.back()->display_text(captions[i], coords, kFontFamily, kBuildFontSize, kForeColor, false, false);
            }
        },
        [&](std::uint64_t) {
            // After each op: settle, then destroy every button, so the next op builds from an
            // empty list.
            settle(vistrel_interp());
            built.clear();
        });
}
VISTREL_BENCH(build_buttons, "c.build_200_buttons/vistrel")->Unit(benchmark::kMillisecond);

void build_labels(benchmark::State& state) {
    vistrel::Screen& screen = vistrel_screen();
    const Value coords = Value::list({0, 0});
    std::vector<std::unique_ptr<vistrel::CompiledLabel>> built;
    built.reserve(kBuildCount);
    timed(
        state, vistrel_interp(),
        [&](std::uint64_t) {
            for (int i = 0; i < kBuildCount; ++i) {
                // Same x cells by index as the buttons, with kLabelsTop passed to cell_y for the
                // y.
                built.push_back(std::make_unique<vistrel::CompiledLabel>(screen, i, kButtonBg, cell_x(i),
                                                                         cell_y(i, kLabelsTop), kCellW, kCellH));
                built.back()->display_image(kLabelImage, kLabelImageSize, kLabelImageSize, coords);
            }
        },
        [&](std::uint64_t) {
            // Same after step as for the buttons: settle, then destroy all labels.
            settle(vistrel_interp());
            built.clear();
        });
}
VISTREL_BENCH(build_labels, "c.build_200_labels/vistrel")->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench

#endif
