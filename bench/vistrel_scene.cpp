#include "vistrel_scene.hpp"

#include <string>

namespace bench {

using vistrel::Value;

vistrel::Screen& vistrel_screen() {
    static vistrel::Screen* screen = [] {
        static vistrel::Screen s("bench", "vistrel", kScreenW, kScreenH, kScreenBg);
        vistrel::process_events();  // mapped before the first measurement
        s.tk_call({"update"});
        return &s;
    }();
    return *screen;
}

void vistrel_settle() { vistrel_screen().tk_call({"update"}); }

Case vistrel_case(std::function<void(std::uint64_t)> op, std::shared_ptr<void> hold,
                  std::function<void(std::uint64_t)> after) {
    return Case{std::move(op), std::move(after), vistrel_settle, std::move(hold)};
}

Widgets build_mixed(vistrel::Screen& screen) {
    Widgets out;
    out.reserve(kMixedWidgets);
    for (int p = 0; p < kMixedPanels; ++p) {
        auto panel = std::make_unique<vistrel::CompiledPanel>(screen, p, kMixedPanelBg, mixed_x(p), mixed_y(p),
                                                              kMixedPanelW, kMixedPanelH);
        const vistrel::Window& win = *panel;
        out.push_back(std::move(panel));

        auto title = std::make_unique<vistrel::CompiledLabel>(win, "title", kMixedPanelBg, 0, 0, kMixedPanelW, kTitleH);
        title->display_text("Panel " + std::to_string(p), Value::list({kMixedPanelW / 2, kTitleH / 2}), kFontFamily,
                            kTitleFontSize, kForeColor, true, false);
        out.push_back(std::move(title));

        for (int j = 0; j < kMixedButtons; ++j) {
            auto b = std::make_unique<vistrel::CompiledButton>(
                win, j, kButtonBg, 4 + (j % kMixedButtonColumns) * kMixedButtonStepX,
                kMixedButtonsTop + (j / kMixedButtonColumns) * kMixedButtonStepY, kMixedButtonW, kMixedButtonH, true,
                kBorderSize, kBorderColor);
            b->display_text("Button " + std::to_string(j), Value::list({kMixedButtonW / 2, kMixedButtonH / 2}),
                            kFontFamily, kMixedFontSize, kForeColor, false, false);
            out.push_back(std::move(b));
        }
        for (int k = 0; k < kMixedTexts; ++k) {
            auto l = std::make_unique<vistrel::CompiledLabel>(win, k, kMixedPanelBg, 4 + k * kMixedTextStepX,
                                                              kMixedTextsTop, kMixedTextW, kMixedTextH);
            l->display_text("Text " + std::to_string(k), Value::list({kMixedTextW / 2, kMixedTextH / 2}), kFontFamily,
                            kMixedFontSize, kForeColor, false, false);
            out.push_back(std::move(l));
        }
        for (int k = 0; k < kMixedIcons; ++k) {
            auto l = std::make_unique<vistrel::CompiledLabel>(win, k, kMixedPanelBg, 4 + k * kMixedIconStepX,
                                                              kMixedIconsTop, kMixedIconW, kMixedIconH);
            l->display_image(kLabelImage, kLabelImageSize, kLabelImageSize, Value::list({0, 0}));
            out.push_back(std::move(l));
        }
    }
    return out;
}

void tear_down(Widgets& widgets) {
    while (!widgets.empty()) widgets.pop_back();
}

}  // namespace bench
