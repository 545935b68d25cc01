// vistrel as a whole program, for start-up and memory: a Screen up to its
// first mapped window ("startup"), or with the mixed screen built and drawn
// ("screen"). Linked to the shared library, as a host is. Prints the
// monotonic clock in nanoseconds when done and exits at once.

#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "vistrel_scene.hpp"

int main(int argc, char** argv) {
    const bool screen = argc > 1 && std::strcmp(argv[1], "screen") == 0;
    vistrel::Screen s("app", "vistrel", bench::kScreenW, bench::kScreenH, bench::kScreenBg);
    while (s.tk_call({"winfo", "ismapped", "."}) != "1") s.tk_call({"update"});
    if (screen) {
        bench::Widgets widgets = bench::build_mixed(s);
        s.tk_call({"update"});
    }
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::printf("%lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    std::fflush(stdout);
    _exit(0);
}
