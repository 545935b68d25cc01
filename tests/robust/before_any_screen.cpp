// What a host may call before its first Screen: the event loop, the
// interface table, calling by name, Values and windows that belong to no
// Tk application. Each either works or throws one of the library's
// failures. These tests need a process that has made no Screen yet, so they
// are an executable of their own (ctest runs each test in its own process).

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/tk.hpp"
#include "vistrel.hpp"

using namespace vistrel;

namespace {

// A host's own window class, made without a Tk application.
struct NoApplication : Window {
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

#define ASSERT_NO_SCREEN_YET()                                \
    ASSERT_FALSE(detail::Interp::loop_made_here())            \
        << "this test needs a process that has made no Screen; run it alone (--gtest_filter)"

}  // namespace

TEST(BeforeAnyScreen, EntryPointsWorkOrThrowTheLibrarysFailures) {
    ASSERT_NO_SCREEN_YET();
    EXPECT_NE(find_class("CompiledPanel"), nullptr);
    EXPECT_FALSE(interface_functions().empty());
    EXPECT_TRUE(class_available("CompiledPanel"));
    EXPECT_EQ(Value(50.0).str(), "50.0");
    EXPECT_THROW(construct("CompiledSlider"), MissingMemberError);
    EXPECT_THROW(construct("CompiledPanel", {5, "p", "#fff", 0, 0, 5, 5}), WrongTypeError);
    EXPECT_THROW(call_function("calculate_position"), MissingMemberError);
    EXPECT_THROW(Window(nullptr, "."), WrongTypeError);

    const NoApplication bare;
    EXPECT_FALSE(bare.exists());
    EXPECT_THROW(bare.tk_call({"winfo", "exists", "."}), MissingMemberError);
    EXPECT_THROW(bare.bind("<Button-1>", [] {}), MissingMemberError);
    EXPECT_THROW(Window(bare, ".v1"), WrongTypeError);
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
                args.emplace_back(static_cast<const Window&>(bare));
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
    EXPECT_FALSE(detail::Interp::loop_made_here());
}

TEST(BeforeAnyScreen, TheEventLoopReturnsAtOnceAndWorksOnceAScreenIsMade) {
    ASSERT_NO_SCREEN_YET();
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "no X display: run the suites through scripts/test, which starts Xvfb";
    const auto turn_the_loop = [] {
        for (int i = 0; i < 3; ++i) process_events();
        main_loop();
        process_events();
    };
    turn_the_loop();
    {
        const NoDisplay env;
        turn_the_loop();
        EXPECT_THROW(Screen(1, "no display", 200, 100, "#ffffff"), ToolkitError);
        process_events();
        main_loop();
    }

    Screen screen(1, "first", 200, 100, "#ffffff");
    CompiledPanel panel(screen, "p", "#336699", 10, 10, 50, 40);
    process_events();
    EXPECT_EQ(screen.tk_call({"winfo", "ismapped", panel.path()}), "1");
    screen.tk_call({"after", 0, "destroy", "."});
    main_loop();
    EXPECT_FALSE(screen.exists());
    process_events();
    main_loop();
}
