// vistrel's forms of the scenarios that need only the core: the panel's
// "posX" and the read of a flat key.

#include <core/tk.hpp>

#include "harness.hpp"
#include "vistrel_scene.hpp"

namespace bench {

vistrel::Screen& vistrel_screen() {
    static vistrel::Screen* screen = [] {
        static vistrel::Screen s("bench", "vistrel", kScreenW, kScreenH, kScreenBg);
        settle(s.interp()->raw());  // mapped before the first measurement
        return &s;
    }();
    return *screen;
}

Tcl_Interp* vistrel_interp() { return vistrel_screen().interp()->raw(); }

namespace {

void panel_posX(benchmark::State& state) {
    vistrel::CompiledPanel panel(vistrel_screen(), "p", kPanelBg, kPanelX[1], kPanelY, kPanelW, kPanelH);
    const vistrel::Value xs[2] = {kPanelX[0], kPanelX[1]};
    timed(state, vistrel_interp(), [&](std::uint64_t i) { panel.set_property("posX", xs[i & 1]); });
}
VISTREL_BENCH(panel_posX, "a.panel_posX/vistrel");

void get_flat(benchmark::State& state) {
    const vistrel::CompiledPanel panel(vistrel_screen(), "p", kPanelBg, kPanelX[1], kPanelY, kPanelW, kPanelH);
    for (auto _ : state) {
        vistrel::Value v = panel.get_property("posX");
        benchmark::DoNotOptimize(v);
    }
}
VISTREL_BENCH_BATCH(get_flat, "b.get_flat/vistrel");

}  // namespace

}  // namespace bench
