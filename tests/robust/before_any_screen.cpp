// What a host may call before its first Screen: the event loop (alone, and
// serving the host's own Tcl and Tk), the interface table, calling by name,
// Values and windows that belong to no Tk application. Each either works or
// throws one of the library's failures. Whichever of the loop or a Screen
// comes first sets Tcl up. The loop's tests need a process in
// which Tcl has not been used yet, so they are an executable of their own
// (ctest runs each test in its own process).

#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/tk.hpp"
#include "core/tk_api.hpp"
#include "vistrel.hpp"

using namespace vistrel;
// Tk's headers name X11 types Window and Screen too: those of vistrel are
// written in full.

namespace {

// A host's own window class, made without a Tk application.
struct NoApplication : vistrel::Window {
    NoApplication() = default;
};

// Unsets DISPLAY for its lifetime.
class NoDisplay {
public:
    NoDisplay() {
        if (const char* now = std::getenv("DISPLAY")) saved_ = now;
        unsetenv("DISPLAY");
    }
    ~NoDisplay() {
        if (saved_) setenv("DISPLAY", saved_->c_str(), 1);
    }
    NoDisplay(const NoDisplay&) = delete;
    NoDisplay& operator=(const NoDisplay&) = delete;

private:
    std::optional<std::string> saved_;
};

// Whether a test of this process has used Tcl. Every test that uses Tcl
// (the loop, a Screen, a host's interpreter) starts with
// ASSERT_TCL_UNUSED_SO_FAR, which sets it.
bool tcl_used = false;

#define ASSERT_TCL_UNUSED_SO_FAR()                       \
    ASSERT_FALSE(std::exchange(tcl_used, true))          \
        << "this test needs a process in which Tcl has not been used; run it alone (--gtest_filter)"

#define ASSERT_X_DISPLAY()                                         \
    ASSERT_TRUE(std::getenv("DISPLAY") && *std::getenv("DISPLAY")) \
        << "no X display: run the suites through scripts/test, which starts Xvfb"

}  // namespace

TEST(BeforeAnyScreen, EntryPointsWorkOrThrowTheLibrarysFailures) {
    EXPECT_NE(find_class("CompiledPanel"), nullptr);
    EXPECT_FALSE(interface_functions().empty());
    EXPECT_TRUE(class_available("CompiledPanel"));
    EXPECT_EQ(Value(50.0).str(), "50.0");
    EXPECT_THROW(construct("CompiledSlider"), MissingMemberError);
    EXPECT_THROW(construct("CompiledPanel", {5, "p", "#fff", 0, 0, 5, 5}), WrongTypeError);
    EXPECT_THROW(call_function("calculate_position"), MissingMemberError);
    EXPECT_THROW(vistrel::Window(nullptr, "."), WrongTypeError);

    const NoApplication bare;
    EXPECT_FALSE(bare.exists());
    for (const auto& use : {std::function<void()>([&] { bare.tk_call({"winfo", "exists", "."}); }),
                            std::function<void()>([&] { bare.bind("<Button-1>", [] {}); })}) {
        try {
            use();
            ADD_FAILURE() << "no failure";
        } catch (const MissingMemberError& e) {
            EXPECT_STREQ(e.what(), "missing member 'interp': this window belongs to no Tk application");
            EXPECT_EQ(e.member(), "interp");
        }
    }
    EXPECT_THROW(vistrel::Window(bare, ".v1"), WrongTypeError);
    // A point of the area needs no canvas; measuring an item on it does.
    const auto at = calculate_coords(bare, Value(), "TopLeft", 100, 50);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->anchor, "nw");
    EXPECT_THROW(calculate_coords(bare, "item", "TopLeft", 100, 50), WrongTypeError);
    EXPECT_THROW(call_function("calculate_coords", {bare, "item", "TopLeft", 100, 50}), WrongTypeError);

    // Every class that takes a parent refuses one with no Tk application.
    for (const ClassInterface& cls : interface_classes()) {
        std::vector<Arg> args;
        bool has_parent = false;
        for (const Parameter& p : cls.constructor) {
            if (!p.required()) break;
            has_parent = has_parent || p.name == "win";
            if (p.name == "win") {
                args.emplace_back(static_cast<const vistrel::Window&>(bare));
            } else {
                args.emplace_back(Value(10));
            }
        }
        if (!has_parent) continue;
        try {
            construct(cls.name, std::span<const Arg>(args));
            ADD_FAILURE() << cls.name << ": no failure";
        } catch (const WrongTypeError& e) {
            EXPECT_STREQ(e.what(), "a window needs a Tk application") << cls.name;
        }
    }
    EXPECT_THROW(CompiledColorPicker{bare}, WrongTypeError);
    EXPECT_EQ(Tk_GetNumMainWindows(), 0) << "an entry point started a Tk application";
}

TEST(BeforeAnyScreen, TheEventLoopReturnsAtOnceAndWorksOnceAScreenIsMade) {
    ASSERT_TCL_UNUSED_SO_FAR();
    ASSERT_X_DISPLAY();
    const auto turn_the_loop = [] {
        for (int i = 0; i < 3; ++i) process_events();
        main_loop();
        process_events();
    };
    turn_the_loop();
    {
        const NoDisplay env;
        turn_the_loop();
        EXPECT_THROW(vistrel::Screen(1, "no display", 200, 100, "#ffffff"), ToolkitError);
        process_events();
        main_loop();
    }

    vistrel::Screen screen(1, "first", 200, 100, "#ffffff");
    CompiledPanel panel(screen, "p", "#336699", 10, 10, 50, 40);
    process_events();
    EXPECT_EQ(screen.tk_call({"winfo", "ismapped", panel.path()}), "1");
    screen.tk_call({"after", 0, "destroy", "."});
    main_loop();
    EXPECT_FALSE(screen.exists());
    process_events();
    main_loop();
}

TEST(BeforeAnyScreen, TheEventLoopServesTheHostsOwnTclAndTk) {
    ASSERT_TCL_UNUSED_SO_FAR();
    ASSERT_X_DISPLAY();
    // The host sets Tcl up itself and runs an interpreter of its own.
    Tcl_FindExecutable("/opt/host/bin/host-program");
    Tcl_Interp* host = Tcl_CreateInterp();
    ASSERT_EQ(Tcl_Eval(host, "set ran 0; after 0 {set ran 1}"), TCL_OK);
    {
        const NoDisplay env;  // Tcl alone needs none
        process_events();
        main_loop();  // no Tk main window: returns at once
    }
    EXPECT_STREQ(Tcl_GetVar(host, "ran", TCL_GLOBAL_ONLY), "1");
    EXPECT_STREQ(Tcl_GetNameOfExecutable(), "/opt/host/bin/host-program");

    // Its own Tk window: the loop turns until the window has gone.
    ASSERT_EQ(Tcl_Init(host), TCL_OK) << Tcl_GetStringResult(host);
    ASSERT_EQ(Tk_Init(host), TCL_OK) << Tcl_GetStringResult(host);
    ASSERT_EQ(Tcl_Eval(host, "set gone 0; after 200 {set gone 1; destroy .}"), TCL_OK);
    main_loop();
    EXPECT_STREQ(Tcl_GetVar(host, "gone", TCL_GLOBAL_ONLY), "1");
    EXPECT_EQ(Tk_GetNumMainWindows(), 0);
    Tcl_DeleteInterp(host);
}

// Which of the library's calls comes first in the process: each sets Tcl up
// as its own first set-up does, SIGPIPE ignored and LC_NUMERIC at "C" among
// the rest.
class FirstCall : public ::testing::TestWithParam<const char*> {};

TEST_P(FirstCall, SetsTclUp) {
    ASSERT_TCL_UNUSED_SO_FAR();
    ASSERT_X_DISPLAY();
    // What the host had before: SIGPIPE's default action, locales of its own.
    std::signal(SIGPIPE, SIG_DFL);
    const bool numeric = std::setlocale(LC_NUMERIC, "C.UTF-8") != nullptr;
    const bool time = std::setlocale(LC_TIME, "C.UTF-8") != nullptr;
    const std::string_view call = GetParam();
    if (call == "process_events") {
        process_events();
    } else if (call == "main_loop") {
        main_loop();
    } else {
        vistrel::Screen screen(1, "first", 200, 100, "#ffffff");
    }
    struct sigaction now {};
    ASSERT_EQ(sigaction(SIGPIPE, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    if (numeric) {
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    }
    if (time) {
        EXPECT_STREQ(std::setlocale(LC_TIME, nullptr), "C.UTF-8");
    }
}

INSTANTIATE_TEST_SUITE_P(BeforeAnyScreen, FirstCall, ::testing::Values("process_events", "main_loop", "Screen"));
