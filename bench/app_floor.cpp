// The floor as a whole program, for start-up and memory: its Tk application
// up to the first mapped window ("startup"), or with the mixed screen built
// and drawn ("screen"). Prints the monotonic clock in nanoseconds when done
// and exits at once.

#include <tk.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "lean.hpp"

int main(int argc, char** argv) {
    const bool screen = argc > 1 && std::strcmp(argv[1], "screen") == 0;
    bench::lean::Tk& tk = bench::lean::tk();  // settles: the root window is mapped
    while (!Tk_IsMapped(Tk_MainWindow(tk.interp()))) Tcl_DoOneEvent(0);
    if (screen) {
        const bench::lean::MixedFonts fonts = bench::lean::mixed_fonts(tk);
        bench::lean::Mixed m = bench::lean::build_mixed(tk, fonts);
        tk.settle();
    }
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::printf("%lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    std::fflush(stdout);
    _exit(0);
}
