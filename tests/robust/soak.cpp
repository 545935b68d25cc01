// Memory over create/destroy cycles: a panel, a button on it and a label,
// made, drawn and destroyed again and again on one Screen. Prints the
// resident set's growth per 1,000 cycles, fitted over the run after a
// warm-up. Run by scripts/soak; not a test (a figure, not a timing).
//
//   vistrel_soak [cycles]     (10000 by default)
//
// Exits 1 when the growth is above the goal.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <vistrel.hpp>

namespace {

constexpr double kGoalKiBPer1000 = 50.0;

double rss_kib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

void cycle(vistrel::Screen& screen, int i) {
    vistrel::CompiledPanel panel(screen, "p", "#336699", 10, 10, 300, 200);
    vistrel::CompiledButton button(panel, "b", "#eeeeee", 10, 10, 120, 40, true, 2, "#000000");
    button.display_text("press " + std::to_string(i), vistrel::Value::list({60, 20}), "Arial", 12, "#000000", false,
                        false);
    button.bind("<Button-1>", [] {});
    vistrel::CompiledLabel label(panel, "l", "#ffffff", 10, 60, 120, 40);
    label.display_text("label", vistrel::Value::list({60, 20}), "Arial", 10, "#333333", true, false);
    vistrel::process_events();
}

}  // namespace

int main(int argc, char** argv) {
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (cycles < 2000) {
        std::fprintf(stderr, "vistrel_soak: at least 2000 cycles\n");
        return 2;
    }
    vistrel::Screen screen(1, "soak", 400, 300, "#ffffff");
    vistrel::process_events();
    const int warm_up = cycles / 10;
    std::vector<std::pair<double, double>> samples;  // (cycle, KiB)
    for (int i = 0; i < cycles; ++i) {
        cycle(screen, i);
        vistrel::process_events();
        if (i >= warm_up && i % 250 == 0) samples.emplace_back(i, rss_kib());
    }
    // Least-squares slope of resident KiB over cycles.
    double mx = 0, my = 0;
    for (const auto& [x, y] : samples) {
        mx += x;
        my += y;
    }
    mx /= static_cast<double>(samples.size());
    my /= static_cast<double>(samples.size());
    double sxy = 0, sxx = 0;
    for (const auto& [x, y] : samples) {
        sxy += (x - mx) * (y - my);
        sxx += (x - mx) * (x - mx);
    }
    const double per_1000 = sxy / sxx * 1000.0;
    std::printf("%d cycles (panel + button + label): resident %.0f KiB at the end, slope %.1f KiB per 1,000 cycles "
                "(goal: under %.0f)\n",
                cycles, samples.back().second, per_1000, kGoalKiBPer1000);
    return per_1000 < kGoalKiBPer1000 ? 0 : 1;
}
