// Leaks on purpose, inside a Tcl command that Tk's interpreter runs: the
// sanitizer run must report it, which shows that the leak suppressions hide
// nothing of ours.
#include <tcl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/tk.hpp"
#include "vistrel.hpp"

namespace {

void* volatile sink;

int leaky_command(void*, Tcl_Interp*, int, Tcl_Obj* const*) {
    char* block = static_cast<char*>(std::malloc(77));
    std::memset(block, 1, 77);
    sink = block;
    sink = nullptr;
    return TCL_OK;
}

}  // namespace

int main() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fputs("no X display (DISPLAY is unset): run the suites through scripts/test, which starts Xvfb\n", stderr);
        return 1;
    }
    vistrel::Screen screen(1, "canary", 100, 100, "#ffffff");
    Tcl_CreateObjCommand(screen.interp()->raw(), "leaky", leaky_command, nullptr, nullptr);
    screen.tk_call({"leaky"});
    return 0;
}
