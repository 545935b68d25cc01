// What reaches Tk and X: texts with NUL characters, sizes beyond X's
// limits, window names over many cycles, a Screen dropped with events still
// queued, a <Destroy> handler that drops an ancestor, and another Tk
// application started beside the Screens.

#include <gtest/gtest.h>
#include <tcl.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "canvas/image.hpp"
#include "support/resources_fixture.hpp"

using namespace vistrel;
using namespace vistrel::testing;

// Tk's count of open applications, and its start in an interpreter. Its
// header is left out here: the X11 names it brings (Screen among them) would
// clash with the library's.
extern "C" int Tk_GetNumMainWindows(void);
extern "C" int Tk_Init(Tcl_Interp* interp);

namespace {

// The names of a path's windows, one per part: ".v3.v12" gives v3 and v12.
std::set<std::string> leaves(const std::string& path) {
    std::set<std::string> out;
    for (std::size_t at = 1; at < path.size();) {
        const std::size_t dot = std::min(path.find('.', at), path.size());
        out.insert(path.substr(at, dot - at));
        at = dot + 1;
    }
    return out;
}

class Door : public ResourcesTest {
protected:
    /// A new Screen in place of one a test dropped (or dropped now).
    void renew_screen() {
        screen = std::make_unique<Screen>(1, "again", 640, 480, "#ffffff");
        guard_background_errors(*screen);
    }
    /// The name of every window in the application.
    std::set<std::string> window_names() {
        std::set<std::string> out;
        std::vector<std::string> todo{"."};
        while (!todo.empty()) {
            const std::string path = todo.back();
            todo.pop_back();
            std::istringstream children(tk({"winfo", "children", path}));
            for (std::string child; children >> child;) {
                out.insert(child.substr(child.rfind('.') + 1));
                todo.push_back(child);
            }
        }
        return out;
    }
};

const std::string kNul("a\0b", 3);

}  // namespace

TEST_F(Door, TextsWithNulCharactersReachTkWholeAndComeBackByteForByte) {
    screen->set_property("title", kNul);
    EXPECT_EQ(tk({"wm", "title", "."}), kNul);
    CompiledButton button(*screen, "b", "#ffffff", 0, 0, 200, 50, false, 1, "#000000");
    button.display_text("a", Value::list({10, 10}), "Arial", 12, "#000000", false, false);
    update();
    const std::string canvas = button.path();
    const std::string short_box = tk({canvas, "bbox", button.btn_text()});
    button.set_property("text", kNul);
    EXPECT_EQ(tk({canvas, "itemcget", button.btn_text(), "-text"}), kNul);
    EXPECT_NE(tk({canvas, "bbox", button.btn_text()}), short_box);  // "b" is drawn too
    // Tcl's own bytes for the NUL: the pair C0 80, never a bare NUL.
    EXPECT_EQ(tk({"string", "length", tk({canvas, "itemcget", button.btn_text(), "-text"})}), "3");
}

TEST_F(Door, SizesBeyondWhatXTakesAreRefusedAndChangeNothing) {
    // X refuses more than 32767 pixels a side and ends the process; Tk asks
    // for a little more than it shows, so the library stops at 32000.
    EXPECT_THROW(Screen(2, "wide", 65536, 100, "#ffffff"), WrongTypeError);
    EXPECT_THROW(Screen(2, "tall", 100, 32768, "#ffffff"), WrongTypeError);
    update();
    const std::string geometry = tk({"wm", "geometry", "."});
    for (const Value& bad : {Value(32001), Value(32768), Value(65536), Value(1e6), Value("40000"), Value("1000c"),
                             Value(std::numeric_limits<double>::infinity()), Value(INT64_MAX)}) {
        for (const char* side : {"width", "height"}) {
            const Value before = screen->get_property(side);
            EXPECT_THROW(screen->set_property(side, bad), WrongTypeError) << side << " " << bad.str();
            EXPECT_EQ(screen->get_property(side), before);
        }
    }
    update();
    EXPECT_EQ(tk({"wm", "geometry", "."}), geometry);
    screen->set_property("width", 32000);  // the largest taken
    update();

    write_image("a.png", "png", 4, 4);
    const auto interp = screen->interp();
    EXPECT_THROW(detail::load_resource_image(interp, "a.png", 32768, 2), WrongTypeError);
    EXPECT_THROW(detail::load_resource_image(interp, "a.png", 2, 32001), WrongTypeError);
    const auto widest = detail::load_resource_image(interp, "a.png", 32000, 2);
    tk({"canvas", ".c"});
    tk({".c", "create", "image", 0, 0, "-image", widest->name()});
    tk({"pack", ".c"});
    update();  // drawn: X took it
}

TEST_F(Door, WidgetSizesBeyondWhatXTakesAreRefusedBeforeAnythingIsMadeOrStored) {
    const std::string children = tk({"winfo", "children", "."});
    EXPECT_THROW(CompiledPanel(*screen, "p", "#ffffff", 0, 0, 40000, 10), WrongTypeError);
    EXPECT_THROW(CompiledButton(*screen, "b", "#ffffff", 0, 0, 10, 32768, false, 1, "#000000"), WrongTypeError);
    EXPECT_THROW(CompiledLabel(*screen, "l", "#ffffff", 0, 0, "2000c", 10), WrongTypeError);
    // A ring Tk would keep in a wrapped int, either way.
    EXPECT_THROW(CompiledButton(*screen, "b", "#ffffff", 0, 0, 10, 10, true, INT64_MAX, "#000000"), WrongTypeError);
    EXPECT_THROW(CompiledButton(*screen, "b", "#ffffff", 0, 0, 10, 10, true, INT64_MIN, "#000000"), WrongTypeError);
    EXPECT_EQ(tk({"winfo", "children", "."}), children);
    {
        CompiledButton ringed(*screen, "b", "#ffffff", 0, 0, 60, 20, true, 2, "#000000");
        EXPECT_THROW(ringed.set_property("border/borderSize", INT64_MAX), WrongTypeError);
        EXPECT_EQ(cget(ringed.btn_frame(), "-highlightthickness"), "2");
        // A ring that is off takes no thickness, so none is checked.
        CompiledButton plain(*screen, "b", "#ffffff", 0, 0, 60, 20, false, INT64_MAX, "#000000");
    }

    CompiledPanel panel(*screen, "p", "#ffffff", 0, 0, 100, 50);
    CompiledButton button(panel, "b", "#ffffff", 0, 0, 60, 20, false, 1, "#000000");
    CompiledLabel label(panel, "l", "#ffffff", 0, 30, 60, 20);
    update();
    for (CompiledWidget* w : {static_cast<CompiledWidget*>(&panel), static_cast<CompiledWidget*>(&button),
                              static_cast<CompiledWidget*>(&label)}) {
        const std::string size = tk({"winfo", "width", w->path()}) + "x" + tk({"winfo", "height", w->path()});
        for (const char* key : {"width", "height", "image/width", "image/height"}) {
            if (w == &panel && std::string(key).find('/') != std::string::npos) continue;
            const Value before = w->get_property(key);
            EXPECT_THROW(w->set_property(key, 65536), WrongTypeError) << w->path() << " " << key;
            EXPECT_EQ(w->get_property(key), before) << w->path() << " " << key;
        }
        EXPECT_THROW(w->process_set_property("width", 1e9), WrongTypeError) << w->path();
        update();
        EXPECT_EQ(tk({"winfo", "width", w->path()}) + "x" + tk({"winfo", "height", w->path()}), size);
    }
}

TEST_F(Door, NamesOfDestroyedWindowsAreUsedAgain) {
    // Tk keeps every window name it has seen: new names on every cycle
    // would grow the process without bound. A call Tk refuses gives the
    // names it took back too: a construction on the Screen, inside a live
    // panel or on a parent the host named wrongly (no dot at all, dots out
    // of place, or half a million dots, whose refusal must cost the next
    // construction no more than it did), and a content call on a live
    // widget, each of whose refused windows is made inside the widget's own.
    CompiledPanel keep(*screen, "keep", "#ffffff", 0, 0, 300, 300);
    CompiledListbox list(keep, "list", "#ffffff", 0, 0, 80, 80);
    CompiledCheckBox check(keep, "check", "#ffffff", 100, 0, 80, 30, 0, false);
    CompiledRadioGroup radio(keep, "radio", "#ffffff", 0, 100, 80, 60, 0);
    CompiledTextBox text(keep, "text", "#ffffff", 100, 100, 80, 24, "", false);
    const Value at = Value::list({0, 0});
    const std::vector<std::function<void()>> refused_inside_live = {
        [&] { CompiledLabel(keep, "refused", "no colour", 0, 0, 10, 10); },
        [&] { list.display_listbox(Value::list({"a"}), "DejaVu Sans", 10, false, false, "no colour"); },
        [&] { check.display_checkbox("c", at, "DejaVu Sans", 10, "no colour", false, false); },
        [&] { radio.display_radiobutton(1, "r", at, "DejaVu Sans", 10, "no colour", false, false); },
        [&] { text.display_text("t", at, "DejaVu Sans", 10, "no colour", false, false); },
    };
    std::string deep;
    for (deep.reserve(4u << 20); deep.size() < (4u << 20);) deep += ".a";
    std::set<std::string> paths;
    for (int i = 0; i < 50; ++i) {
        EXPECT_THROW(CompiledPanel(*screen, "refused", "no colour", 0, 0, 10, 10), ToolkitError);
        std::vector<std::string> bad_parents = {"nodot", "ab.", "..", ".a..b", " a b ", "[exec touch x]"};
        if (i < 2) bad_parents.push_back(deep);
        for (const std::string& bad : bad_parents) {
            const vistrel::Window parent(*screen, bad);
            for (int twice = 0; twice < 2; ++twice)
                EXPECT_THROW(CompiledPanel(parent, "p", "#ffffff", 0, 0, 10, 10), ToolkitError)
                    << '"' << bad.substr(0, 20) << '"';
        }
        for (std::size_t k = 0; k < refused_inside_live.size(); ++k)
            EXPECT_THROW(refused_inside_live[k](), ToolkitError) << "refusal " << k;
        CompiledPanel panel(*screen, "p", "#ffffff", 0, 0, 100, 100);
        EXPECT_THROW(CompiledLabel(panel, "refused", "no colour", 0, 0, 10, 10), ToolkitError);
        CompiledButton button(panel, "b", "#ffffff", 0, 0, 50, 20, false, 1, "#000000");
        CompiledLabel label(*screen, "l", "#ffffff", 0, 0, 50, 20);
        paths.insert({panel.path(), button.path(), label.path()});
        update();
    }
    EXPECT_LE(paths.size(), 8u);
    const auto number = [](const std::string& path) { return std::stoi(path.substr(path.rfind(".v") + 2)); };
    // Windows alive at once still get names of their own.
    CompiledPanel a(*screen, "a", "#ffffff", 0, 0, 10, 10);
    CompiledPanel b(*screen, "b", "#ffffff", 0, 0, 10, 10);
    EXPECT_NE(a.path(), b.path());
    EXPECT_LE(number(a.path()), 40);
    EXPECT_LE(number(b.path()), 40);
    // A name a host gave a window of its own is never given out: the free
    // numbers and the next new ones are all taken by the host's frames here.
    std::vector<std::string> hosts;
    for (int n = 1; n <= 400; ++n) {
        const std::string host = ".v" + std::to_string(n);
        if (tk({"winfo", "exists", host}) == "1") continue;
        tk({"frame", host});
        hosts.push_back(host);
    }
    std::vector<std::unique_ptr<CompiledPanel>> more;
    for (int n = 0; n < 60; ++n) {
        ASSERT_NO_THROW(more.push_back(std::make_unique<CompiledPanel>(*screen, "m", "#ffffff", 0, 0, 10, 10)));
        EXPECT_EQ(std::count(hosts.begin(), hosts.end(), more.back()->path()), 0) << more.back()->path();
    }
    for (const std::string& host : hosts) tk({"destroy", host});
}

TEST_F(Door, EveryTeardownOrderGivesTheNamesBack) {
    // A parent destroyed first takes its children's windows down with it
    // while their objects live on: their names must still come back once
    // the objects go too, or every such cycle takes new ones.
    enum Order { kChildrenFirst, kParentFirst, kMixed };
    for (const Order order : {kChildrenFirst, kParentFirst, kMixed}) {
        std::set<std::string> first;
        for (int cycle = 0; cycle < 4; ++cycle) {
            auto panel = std::make_unique<CompiledPanel>(*screen, "p", "#ffffff", 0, 0, 100, 100);
            auto button = std::make_unique<CompiledButton>(*panel, "b", "#ffffff", 0, 0, 50, 20, false, 1, "#000000");
            auto label = std::make_unique<CompiledLabel>(*panel, "l", "#ffffff", 0, 30, 50, 20);
            const std::set<std::string> names = window_names();
            if (cycle == 0)
                first = names;
            else
                EXPECT_EQ(names, first) << "order " << order << ", cycle " << cycle;
            switch (order) {
                case kChildrenFirst: label.reset(), button.reset(), panel.reset(); break;
                case kParentFirst: panel.reset(), button.reset(), label.reset(); break;
                case kMixed: button.reset(), panel.reset(), label.reset(); break;
            }
            update();
        }
    }
}

TEST_F(Door, AWindowTkDestroyedBehindItsWidgetKeepsItsNameUntilTheWidgetGoes) {
    // The user closed it, or the host destroyed a parent first: the old
    // object's calls must keep failing, not reach a later widget. Once the
    // object is gone as well, its names are free again.
    for (const bool parent_first : {false, true}) {
        auto panel = std::make_unique<CompiledPanel>(*screen, "p", "#ffffff", 0, 0, 100, 100);
        const std::set<std::string> panel_names = leaves(panel->path());
        const std::set<std::string> before = window_names();
        auto inner = std::make_unique<CompiledLabel>(*panel, "i", "#ffffff", 0, 0, 50, 20);
        std::set<std::string> inner_names;
        for (const std::string& n : window_names())
            if (!before.count(n)) inner_names.insert(n);
        const std::string gone = parent_first ? inner->path() : panel->path();
        if (parent_first)
            panel.reset();  // the library destroys the panel's windows, the label's among them
        else
            tk({"destroy", panel->path()});
        update();
        std::vector<std::unique_ptr<CompiledLabel>> later;
        const auto more = [&] {
            later.push_back(std::make_unique<CompiledLabel>(*screen, "n", "#ffffff", 0, 0, 50, 20));
            return leaves(later.back()->path());
        };
        const auto shares = [](const std::set<std::string>& a, const std::set<std::string>& b) {
            return std::any_of(a.begin(), a.end(), [&](const std::string& n) { return b.count(n) != 0; });
        };
        for (int i = 0; i < 20; ++i) {
            const std::set<std::string> names = more();
            EXPECT_NE(later.back()->path(), gone);
            EXPECT_FALSE(shares(names, inner_names));
            if (!parent_first) {
                EXPECT_FALSE(shares(names, panel_names));
            }
        }
        if (parent_first) {
            EXPECT_THROW(inner->set_property("text", "stale"), ToolkitError);
        } else {
            EXPECT_THROW(panel->set_property("width", 77), ToolkitError);
            panel.reset();
            const std::set<std::string> names = more();
            EXPECT_TRUE(shares(names, panel_names)) << later.back()->path();
            EXPECT_FALSE(shares(names, inner_names)) << later.back()->path();  // its object still lives
            EXPECT_THROW(inner->set_property("text", "stale"), ToolkitError);
        }
        inner.reset();
        EXPECT_EQ(more(), inner_names) << later.back()->path();
    }
}

TEST_F(Door, QueuedEventsOfADroppedScreenPrintNothing) {
    auto dropped = std::make_unique<Screen>(2, "dropped", 200, 100, "#ffffff");
    guard_background_errors(*dropped);
    // The button keeps the application's interpreter after the Screen goes.
    CompiledButton button(*dropped, "b", "#ffffff", 0, 0, 50, 20, false, 1, "#000000");
    ::testing::internal::CaptureStderr();
    dropped.reset();
    process_events();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(Door, ADestroyHandlerThatDestroysAnAncestorLeavesTheProcessRunning) {
    // While Tk takes `inner` down, a child's <Destroy> handler drops
    // `outer`, which holds `inner`. Destroyed at once, `outer` would take the
    // X windows of `inner` with it while Tk still works on them, and X would
    // end the process. The destroy of `inner` comes from dropping its
    // object, or from the host's own command (the object goes afterwards).
    std::set<std::string> seen;  // every window name so far
    for (const bool by_command : {false, true}) {
        for (const bool drawn : {false, true}) {
            for (const int count : {1, 3}) {
                for (int cycle = 0; cycle < 2; ++cycle) {
                    SCOPED_TRACE(std::string(by_command ? "destroy command, " : "") +
                                 (drawn ? "drawn, " : "not drawn, ") + std::to_string(count) + " children, cycle " +
                                 std::to_string(cycle));
                    const std::set<std::string> before = window_names();
                    auto outer = std::make_unique<CompiledPanel>(*screen, "outer", "#ffffff", 0, 0, 200, 200);
                    auto inner = std::make_unique<CompiledPanel>(*outer, "inner", "#ffffff", 0, 0, 100, 100);
                    process_events();
                    std::vector<std::unique_ptr<CompiledPanel>> children;
                    for (int i = 0; i < count; ++i)
                        children.push_back(
                            std::make_unique<CompiledPanel>(*inner, "c", "#ffffff", 0, 10 * i, 10, 10));
                    if (drawn) process_events();
                    const std::set<std::string> made = window_names();
                    if (cycle > 0) {
                        // The names of the last cycle came back: none is new.
                        for (const std::string& n : made) EXPECT_TRUE(seen.count(n)) << n;
                    }
                    seen.insert(made.begin(), made.end());
                    const std::string outer_path = outer->path();
                    int ran = 0;
                    children.front()->bind("<Destroy>", [&] {
                        ++ran;
                        outer.reset();
                    });
                    if (by_command) {
                        tk({"destroy", inner->path()});
                        process_events();  // the event loop runs the postponed destroy
                        EXPECT_EQ(tk({"winfo", "exists", outer_path}), "0");
                    }
                    inner.reset();
                    process_events();
                    EXPECT_EQ(ran, 1);
                    EXPECT_EQ(outer, nullptr);
                    EXPECT_EQ(tk({"winfo", "exists", outer_path}), "0");
                    EXPECT_EQ(window_names(), before);
                    for (const auto& child : children)
                        EXPECT_THROW(child->set_property("width", 5), ToolkitError);
                    // The rest of the screen still works.
                    CompiledLabel label(*screen, "l", "#ffffff", 0, 0, 50, 20);
                    label.set_property("text", "still here");
                    process_events();
                    EXPECT_EQ(tk({"winfo", "ismapped", label.path()}), "1");
                    for (const std::string& n : window_names()) seen.insert(n);
                }
            }
        }
    }
}

TEST_F(Door, WhatAHandlerDropsAfterTheHostsOwnDestroyOfAnAncestorStillWaits) {
    // Inside a <Destroy> handler the host destroys an ancestor itself: that
    // destroy ends first and unlinks the windows still being destroyed below
    // it, which keep their names. What the handler drops next still waits
    // for them: the calendar's variables, an enclosing panel, the Screen.
    enum class Drop { kCalendar, kEnclosing, kScreen };
    for (const Drop drop : {Drop::kCalendar, Drop::kEnclosing, Drop::kScreen}) {
        SCOPED_TRACE(drop == Drop::kCalendar ? "calendar" : drop == Drop::kEnclosing ? "enclosing panel" : "Screen");
        const std::string globals = tk({"info", "globals", "vistrel_*"});
        const vistrel::Window root(*screen, ".");
        auto g = std::make_unique<CompiledPanel>(*screen, "g", "#ffffff", 0, 0, 400, 300);
        auto o = std::make_unique<CompiledPanel>(*g, "o", "#ffffff", 0, 0, 400, 300);
        auto i = std::make_unique<CompiledPanel>(*o, "i", "#ffffff", 0, 0, 400, 300);
        auto k = std::make_unique<CompiledCalendar>(*i, "k", "#ffffff", 0, 0, 300, 200, 2024, 5, 15,
                                                    "DD.MM.yyyy hh:mm:ss");
        // Drawn: on windows never drawn, the host's own destroy of an
        // ancestor inside the handler ends the process by itself.
        process_events();
        const std::string o_path = o->path();
        const std::string g_path = g->path();
        std::string during;
        k->bind("<Destroy>", [&] {
            root.tk_call({"destroy", o_path});
            switch (drop) {
                case Drop::kCalendar: k.reset(); break;
                case Drop::kEnclosing:
                    g.reset();
                    during = root.tk_call({"winfo", "exists", g_path});
                    break;
                case Drop::kScreen:
                    screen.reset();
                    during = root.tk_call({"winfo", "exists", "."});
                    break;
            }
        });
        i.reset();
        process_events();
        if (drop != Drop::kCalendar) {
            EXPECT_EQ(during, "1");
        }
        if (drop == Drop::kEnclosing) {
            EXPECT_EQ(g, nullptr);
            EXPECT_EQ(tk({"winfo", "exists", g_path}), "0");
        }
        k.reset();
        o.reset();
        g.reset();
        process_events();
        if (drop == Drop::kScreen) {
            EXPECT_EQ(screen, nullptr);
            EXPECT_FALSE(root.exists());
            renew_screen();
        } else {
            EXPECT_EQ(tk({"info", "globals", "vistrel_*"}), globals);
        }
    }
}

TEST_F(Door, AnotherTkApplicationLeavesTheScreensTheirDestroyHandling) {
    // Tk forgets what watches the thread's events whenever any application
    // starts in it, whoever starts it and whether or not it is still open.
    // The Screens must still give window names back, keep an ancestor
    // dropped from a <Destroy> handler until the destroy has ended (or X
    // ends the process), unset the variables of a widget dropped while its
    // own windows go, and keep a dropped Screen's window until then too.
    const auto names_come_back = [](Screen& on) {
        std::string first_path;
        for (int cycle = 0; cycle < 3; ++cycle) {
            auto panel = std::make_unique<CompiledPanel>(on, "p", "#ffffff", 0, 0, 10, 10);
            if (cycle == 0) first_path = panel->path();
            EXPECT_EQ(panel->path(), first_path) << "cycle " << cycle;
            panel.reset();
            process_events();
        }
    };
    const auto an_ancestor_waits = [](Screen& on) {
        const std::string globals = on.tk_call({"info", "globals", "vistrel_*"});
        auto holder = std::make_unique<CompiledPanel>(on, "holder", "#ffffff", 0, 0, 300, 200);
        auto calendar = std::make_unique<CompiledCalendar>(*holder, "cal", "#ffffff", 0, 0, 300, 200, 2024, 5, 15,
                                                           "DD.MM.yyyy hh:mm:ss");
        auto outer = std::make_unique<CompiledPanel>(*calendar, "outer", "#ffffff", 0, 0, 100, 100);
        auto inner = std::make_unique<CompiledPanel>(*outer, "inner", "#ffffff", 0, 0, 50, 50);
        auto a = std::make_unique<CompiledPanel>(*inner, "a", "#ffffff", 0, 0, 10, 10);
        auto b = std::make_unique<CompiledPanel>(*outer, "b", "#ffffff", 60, 0, 10, 10);
        process_events();
        const std::string outer_path = outer->path();
        std::string during;
        a->bind("<Destroy>", [&] {
            outer.reset();  // an ancestor of the window being destroyed
            during = on.tk_call({"winfo", "exists", outer_path});
        });
        inner.reset();
        process_events();
        EXPECT_EQ(during, "1");
        EXPECT_EQ(on.tk_call({"winfo", "exists", outer_path}), "0");
        // The calendar dropped while the panel that holds it goes.
        auto c = std::make_unique<CompiledPanel>(*calendar, "c", "#ffffff", 0, 0, 10, 10);
        process_events();
        c->bind("<Destroy>", [&] { calendar.reset(); });
        holder.reset();
        process_events();
        EXPECT_EQ(calendar, nullptr);
        a.reset();
        b.reset();
        c.reset();
        process_events();
        EXPECT_EQ(on.tk_call({"info", "globals", "vistrel_*"}), globals);
    };
    const auto a_dropped_screen_waits = [](std::unique_ptr<Screen>& on) {
        auto outer = std::make_unique<CompiledPanel>(*on, "outer", "#ffffff", 0, 0, 100, 100);
        auto inner = std::make_unique<CompiledPanel>(*outer, "inner", "#ffffff", 0, 0, 50, 50);
        auto a = std::make_unique<CompiledPanel>(*inner, "a", "#ffffff", 0, 0, 10, 10);
        process_events();
        std::string during;
        a->bind("<Destroy>", [&] {
            on.reset();
            during = outer->tk_call({"winfo", "exists", "."});
        });
        inner.reset();
        process_events();
        EXPECT_EQ(on, nullptr);
        EXPECT_EQ(during, "1");
        EXPECT_THROW(outer->set_property("width", 5), ToolkitError);
    };

    enum class Other { kScreen, kHostTkInit, kTclChild };
    for (const Other other : {Other::kScreen, Other::kHostTkInit, Other::kTclChild}) {
        for (const bool closed : {false, true}) {
            if (other == Other::kScreen && closed) continue;
            for (int check = 0; check < 3; ++check) {
                SCOPED_TRACE(std::string(other == Other::kScreen       ? "another Screen"
                                         : other == Other::kHostTkInit ? "the host's own Tk_Init"
                                                                       : "Tk in a Tcl child interpreter") +
                             (closed ? ", closed again, check " : ", open, check ") + std::to_string(check));
                // Started after the Screen, each check in a fresh pair.
                std::unique_ptr<Screen> second;
                Tcl_Interp* host = nullptr;
                switch (other) {
                    case Other::kScreen: second = std::make_unique<Screen>(2, "second", 300, 200, "#ffffff"); break;
                    case Other::kHostTkInit:
                        host = Tcl_CreateInterp();
                        ASSERT_EQ(Tcl_Init(host), TCL_OK) << Tcl_GetStringResult(host);
                        ASSERT_EQ(Tk_Init(host), TCL_OK) << Tcl_GetStringResult(host);
                        // Tk's idle handlers fail once the application has
                        // gone; the host's own would print that.
                        Tcl_Eval(host, "interp bgerror {} list");
                        if (closed) Tcl_Eval(host, "destroy .");
                        break;
                    case Other::kTclChild:
                        tk({"interp", "create", "child"});
                        tk({"child", "eval", "package require Tk; interp bgerror {} list"});
                        if (closed) tk({"child", "eval", "destroy ."});
                        break;
                }
                process_events();
                switch (check) {
                    case 0:
                        names_come_back(*screen);
                        if (second) names_come_back(*second);
                        break;
                    case 1:
                        an_ancestor_waits(*screen);
                        if (second) an_ancestor_waits(*second);
                        break;
                    case 2:
                        a_dropped_screen_waits(screen);
                        if (second) a_dropped_screen_waits(second);
                        break;
                }
                if (host) {
                    if (!closed) Tcl_Eval(host, "destroy .");
                    Tcl_DeleteInterp(host);
                }
                second.reset();
                renew_screen();
            }
        }
    }
}

TEST_F(Door, DestroyHandlersMayDropTheScreenOrRunTheEventLoop) {
    struct Tree {
        std::unique_ptr<CompiledPanel> outer, inner;
        std::vector<std::unique_ptr<CompiledPanel>> children;
    };
    const auto grow = [](Screen& on, bool drawn) {
        Tree t;
        t.outer = std::make_unique<CompiledPanel>(on, "outer", "#ffffff", 0, 0, 200, 200);
        t.inner = std::make_unique<CompiledPanel>(*t.outer, "inner", "#ffffff", 0, 0, 100, 100);
        process_events();
        for (int i = 0; i < 2; ++i)
            t.children.push_back(std::make_unique<CompiledPanel>(*t.inner, "c", "#ffffff", 0, 10 * i, 10, 10));
        if (drawn) process_events();
        return t;
    };
    for (const bool by_command : {false, true}) {
        for (const bool drawn : {false, true}) {
            SCOPED_TRACE(std::string(by_command ? "destroy command, " : "") + (drawn ? "drawn" : "not drawn"));
            // The Screen goes, and every window with it, once the destroy
            // under way has ended; the widgets' later calls fail cleanly.
            // So it does when the handler then runs main_loop(), which
            // returns: the dropped Screen counts as gone. When main_loop()
            // runs the host's command, it returns once the windows are gone,
            // whatever loop the handler ran (its turns take the idle retry
            // while the destroy is under way, and leave the rest to a timer).
            for (const std::string_view loop :
                 {"", "main_loop in the handler", "main_loop runs the command",
                  "main_loop runs the command, process_events in the handler",
                  "main_loop runs the command, main_loop in the handler"}) {
                const bool host_loop = loop.starts_with("main_loop runs the command");
                if (host_loop && !by_command) continue;
                SCOPED_TRACE(loop);
                Tree t = grow(*screen, drawn);
                t.children.front()->bind("<Destroy>", [&] {
                    screen.reset();
                    if (loop.ends_with("process_events in the handler")) process_events();
                    if (loop.ends_with("main_loop in the handler")) main_loop();
                });
                if (host_loop) {
                    t.outer->tk_call({"after", 0, Value::list({"destroy", t.inner->path()})});
                    main_loop();
                    EXPECT_EQ(Tk_GetNumMainWindows(), 0);
                    EXPECT_THROW(t.outer->tk_call({"winfo", "exists", "."}), ToolkitError);  // no application
                } else if (by_command) {
                    t.outer->tk_call({"destroy", t.inner->path()});
                }
                t.inner.reset();
                process_events();
                EXPECT_EQ(screen, nullptr);
                EXPECT_THROW(t.outer->set_property("width", 5), ToolkitError);
                t = Tree{};
                renew_screen();
            }
            // An event loop run inside the handler returns, with the
            // ancestor's windows still there until the destroy has ended.
            {
                Tree t = grow(*screen, drawn);
                const std::string outer_path = t.outer->path();
                std::string during;
                t.children.front()->bind("<Destroy>", [&] {
                    t.outer.reset();
                    process_events();
                    during = tk({"winfo", "exists", outer_path});
                });
                if (by_command) tk({"destroy", t.inner->path()});
                t.inner.reset();
                process_events();
                EXPECT_EQ(during, "1");
                EXPECT_EQ(tk({"winfo", "exists", outer_path}), "0");
            }
        }
    }
    // A widget dropped while the host's own command destroys its window: a
    // new window that takes its name at once stays. So it does when the
    // widget was postponed first and the host's command destroyed its
    // window before the event loop ran.
    for (const bool postponed_first : {false, true}) {
        for (const bool drawn : {false, true}) {
            SCOPED_TRACE(std::string(postponed_first ? "postponed first, " : "") + (drawn ? "drawn" : "not drawn"));
            Tree t = grow(*screen, drawn);
            const std::string outer_path = t.outer->path();
            t.children.front()->bind("<Destroy>", [&] { t.outer.reset(); });
            if (postponed_first) tk({"destroy", t.inner->path()});
            tk({"destroy", outer_path});
            CompiledPanel fresh(*screen, "fresh", "#ffffff", 0, 0, 10, 10);
            process_events();
            EXPECT_EQ(tk({"winfo", "exists", fresh.path()}), "1") << fresh.path() << " after " << outer_path;
        }
    }
    // A widget that destroys a part of its own apart (the calendar, its
    // month) and holds Tk variables (the calendar's time row, the list
    // box's choices), dropped from a handler inside its windows: while a
    // panel inside it is being destroyed (the part waits too), or while its
    // own windows are (the panel that holds it goes, dropped or by the
    // host's command). The variables go only after the windows that read
    // them.
    for (const bool listbox : {false, true}) {
        for (const std::string_view drop : {"inside", "holder", "holder by command"}) {
            for (const bool drawn : {false, true}) {
                SCOPED_TRACE(std::string(listbox ? "list box, " : "calendar, ") + std::string(drop) +
                             (drawn ? ", drawn" : ", not drawn"));
                const std::string globals = tk({"info", "globals", "vistrel_*"});
                auto holder = std::make_unique<CompiledPanel>(*screen, "holder", "#ffffff", 0, 0, 400, 300);
                std::unique_ptr<CompiledWidget> widget;
                if (listbox) {
                    auto box = std::make_unique<CompiledListbox>(*holder, "list", "#ffffff", 0, 0, 300, 250);
                    box->display_listbox(Value::list({"one", "two"}), "DejaVu Sans", 10, false, false, "#000000");
                    widget = std::move(box);
                } else {
                    widget = std::make_unique<CompiledCalendar>(*holder, "cal", "#ffffff", 0, 0, 300, 250, 2024, 5,
                                                                15, "DD.MM.yyyy hh:mm:ss");
                }
                auto panel = std::make_unique<CompiledPanel>(*widget, "p", "#ffffff", 0, 0, 100, 100);
                process_events();
                std::vector<std::unique_ptr<CompiledPanel>> children;
                for (int i = 0; i < 3; ++i)
                    children.push_back(std::make_unique<CompiledPanel>(*panel, "c", "#ffffff", 0, 10 * i, 10, 10));
                if (drawn) process_events();
                children.front()->bind("<Destroy>", [&] { widget.reset(); });
                if (drop == "inside")
                    panel.reset();
                else if (drop == "holder")
                    holder.reset();
                else
                    tk({"destroy", holder->path()});
                process_events();
                EXPECT_EQ(widget, nullptr);
                children.clear();
                panel.reset();
                holder.reset();
                process_events();
                EXPECT_EQ(tk({"info", "globals", "vistrel_*"}), globals);
            }
        }
    }
}
