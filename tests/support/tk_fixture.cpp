#include "support/tk_fixture.hpp"

#include <tcl.h>

#include <cstdlib>
#include <stdexcept>

#include "core/tk.hpp"

namespace vistrel::testing {

namespace {

int fail_on_background_error(void*, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
    ADD_FAILURE() << "Tk background error: " << (objc > 1 ? Tcl_GetString(objv[1]) : "?");
    return TCL_OK;
}

}  // namespace

void TkTest::guard_background_errors(Screen& s) {
    Tcl_Interp* raw = s.interp()->raw();
    Tcl_CreateObjCommand(raw, "vistrel_test_bgerror", fail_on_background_error, nullptr, nullptr);
    s.tk_call({"interp", "bgerror", "", "vistrel_test_bgerror"});
}

void TkTest::SetUp() {
    const char* display = std::getenv("DISPLAY");
    // Thrown, not GTEST_FAIL: a failure would only return from this
    // function, and a derived SetUp would carry on with a null screen.
    // GoogleTest reports the exception as this test's failure.
    if (!display || !*display)
        throw std::runtime_error("no X display (DISPLAY is unset): run the suites through scripts/test, which starts Xvfb");
    screen = std::make_unique<Screen>(1, "vistrel test", 640, 480, "#ffffff");
    guard_background_errors(*screen);
}

void TkTest::TearDown() {
    if (screen && screen->exists()) update();
    screen.reset();
}

std::string TkTest::place_value(const std::string& path, const std::string& key) {
    return tk({"dict", "get", tk({"place", "info", path}), key});
}

}  // namespace vistrel::testing
