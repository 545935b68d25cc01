/*
 * Tests Screen, the top-level window, against what Tk itself reports. The fixture's `screen` and
 * `tk` helpers are used throughout, and `geometry()` reads the main window's size after an update.
 * The tests cover construction, rows that reconfigure Tk or are only stored, and refused values.
 * They also cover the load callback, failures in construction, outside text shown literally, and
 * calls after Tk has destroyed the window. The rest checks event bindings, how long their handlers
 * live, and tearing everything down from inside a `<Destroy>` binding.
 */
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <tcl.h>

#include "core/tk.hpp"
#include "support/tk_fixture.hpp"

using namespace vistrel;
using vistrel::testing::TkTest;

namespace {

class ScreenTest : public TkTest {
protected:
    // Runs `update` before asking, so Tk has processed the pending geometry request and `wm
    // geometry` reports the latest size rather than the previous one.
    std::string geometry() {
        update();
        return tk({"wm", "geometry", "."});
    }
};

}  // namespace

TEST_F(ScreenTest, ConstructionSetsGeometryTitleColourAndStore) {
    // The object's own `geom()` and Tk's view must agree right after construction.
    EXPECT_EQ(screen->geom(), "640x480+0+0");
    EXPECT_EQ(geometry(), "640x480+0+0");
    EXPECT_EQ(tk({"wm", "title", "."}), "vistrel test");
    EXPECT_EQ(tk({".", "cget", "-bg"}), "#ffffff");
    // Exactly five keys in construction order; the order is checked because `PropertyMap` keeps
    // insertion order.
    EXPECT_EQ(screen->properties().keys(), (std::vector<std::string>{"id", "width", "height", "backColor", "title"}));
    // The static holds 1, the id of the fixture's screen, as its stored "id" row also shows below.
    EXPECT_EQ(Screen::last_window_shown_id, 1);
}

TEST_F(ScreenTest, SizeChangesUseTheOtherStoredDimension) {
    // The store gets 800, but the `width()` member keeps the constructor's 640. Tk's window takes
    // the new width together with the stored height.
    screen->set_property("width", 800);
    EXPECT_EQ(geometry(), "800x480+0+0");
    EXPECT_EQ(screen->get_property("width"), Value(800));
    EXPECT_EQ(screen->width(), Value(640));
    // The new height pairs with the stored width 800, so the result is 800x300.
    screen->set_property("height", 300);
    EXPECT_EQ(geometry(), "800x300+0+0");

    // Applied without storing: the store keeps the old value, and the next
    // change brings the stored width back.
    screen->process_set_property("height", 200);
    EXPECT_EQ(geometry(), "800x200+0+0");
    EXPECT_EQ(screen->get_property("height"), Value(300));
    screen->process_set_property("width", 500);
    // The new width 500 pairs with the stored height 300, not the applied 200, which gives
    // 500x300.
    EXPECT_EQ(screen->geom(), "500x300+0+0");
}

TEST_F(ScreenTest, TitleAndColourChangesLeaveTheMembers) {
    // The title reaches `wm title` and the store, while the `title()` member still returns the
    // constructor's text.
    screen->set_property("title", "Second");
    EXPECT_EQ(tk({"wm", "title", "."}), "Second");
    EXPECT_EQ(screen->get_property("title"), Value("Second"));
    EXPECT_EQ(screen->title(), Value("vistrel test"));
    screen->set_property("backColor", "#102030");
    EXPECT_EQ(tk({".", "cget", "-bg"}), "#102030");
}

TEST_F(ScreenTest, IdSlashesCaseAndUnknownNames) {
    // Writing "id" is ignored, and the stored id stays 1.
    screen->set_property("id", 7);
    EXPECT_EQ(screen->get_property("id"), Value(1));
    screen->set_property("a/b", 3);  // no paths: one top-level entry
    EXPECT_EQ(screen->get_property("a/b"), Value(3));
    // Names are case-sensitive: "Title" is not the title row. Tk's title stays unchanged, and the
    // name is appended as a new last key.
    screen->set_property("Title", "not applied");
    EXPECT_EQ(tk({"wm", "title", "."}), "vistrel test");
    EXPECT_EQ(screen->properties().keys().back(), "Title");
    // A screen never stores "posX", so reading it throws.
    EXPECT_THROW(screen->get_property("posX"), MissingKeyError);
}

TEST_F(ScreenTest, RejectedValuesStayStoredAndChangeNothing) {
    const std::string before = geometry();
    // Text, a fraction, a bool and none are each stored first and then refused by Tk.
    // `get_property` therefore returns the bad value while the geometry stays as before.
    for (const Value& bad : {Value("wide"), Value(640.5), Value(true), Value()}) {
        EXPECT_THROW(screen->set_property("width", bad), ToolkitError) << bad.str();
        EXPECT_EQ(screen->get_property("width"), bad);
    }
    EXPECT_EQ(geometry(), before);
    // A colour Tk cannot parse also throws, and the background stays white.
    EXPECT_THROW(screen->set_property("backColor", "nocolour"), ToolkitError);
    EXPECT_EQ(tk({".", "cget", "-bg"}), "#ffffff");
}

TEST(ScreenLoad, CallbackRunsOnceBeforeTheWindowIsSet) {
    int calls = 0;
    // The optional last argument is called exactly once while the constructor runs.
    Screen s(2, "cb", 300, 200, "#000000", [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    Screen without(3, "none", 300, 200, "#000000");
    // Without a callback, the store still holds just the five construction keys.
    EXPECT_EQ(without.properties().size(), 5u);
}

TEST(ScreenLoad, FailuresInConstructionReachTheHost) {
    // An exception thrown by the callback leaves the constructor unchanged in type.
    EXPECT_THROW(Screen(1, "t", 300, 200, "#000000", [] { throw std::runtime_error("host failed"); }),
                 std::runtime_error);
    // A width given as text, or an unknown colour, fails in Tk during construction and surfaces as
    // ToolkitError.
    EXPECT_THROW(Screen(1, "t", "big", 200, "#000000"), ToolkitError);
    EXPECT_THROW(Screen(1, "t", 300, 200, "not-a-colour"), ToolkitError);
}

TEST_F(ScreenTest, OutsideTextIsShownLiterally) {
    // The string holds square brackets, a dollar variable, an unbalanced brace, a backslash,
    // quotes and a newline. The title comes back byte for byte only if the text reaches Tk as one
    // word, untouched by Tcl substitution.
    const std::string evil = "[exec touch /tmp/vistrel-pwned] $env(HOME) {unbalanced \\ \"q\"\nline2";
    screen->set_property("title", evil);
    EXPECT_EQ(tk({"wm", "title", "."}), evil);
    // The bracketed command would have created this file had Tcl evaluated it.
    EXPECT_FALSE(std::ifstream("/tmp/vistrel-pwned").good());
    // The constructor's title path gets the same check, read through the screen's own `tk_call`.
    Screen titled(9, evil, 100, 100, "#000000");
    EXPECT_EQ(titled.tk_call({"wm", "title", "."}), evil);
}

TEST_F(ScreenTest, ClosedWindowMakesLaterCallsFailNotCrash) {
    CompiledPanel panel(*screen, "p", "#ff0000", 1, 2, 30, 40);
    // Destroying "." removes the whole window tree from under both objects. After that, `exists()`
    // is false and each later Tk call throws ToolkitError.
    tk({"destroy", "."});
    EXPECT_FALSE(screen->exists());
    EXPECT_THROW(screen->set_property("title", "x"), ToolkitError);
    EXPECT_THROW(panel.set_property("posX", 5), ToolkitError);
    // The panel's store is written before the Tk call fails, so "posX" reads back 5.
    EXPECT_EQ(panel.get_property("posX"), Value(5));
}

TEST_F(ScreenTest, BoundHandlersRunAndReplaceEachOther) {
    CompiledPanel panel(*screen, "p", "#ff0000", 0, 0, 50, 50);
    int first = 0, second = 0;
    update();  // events reach mapped windows only
    panel.bind("<<Poke>>", [&] { ++first; });
    tk({"event", "generate", panel.path(), "<<Poke>>"});
    // Binding the same sequence again replaces the first handler, so each event reaches only one
    // of them.
    panel.bind("<<Poke>>", [&] { ++second; });
    tk({"event", "generate", panel.path(), "<<Poke>>"});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // A bind that fails leaves every binding as it was: the panel's own
    // handler, and Tk's class bindings under a tag that is no window.
    EXPECT_THROW(panel.bind("<NoSuchEvent>", [] {}), ToolkitError);
    EXPECT_THROW(panel.bind("<<Poke>>", nullptr), WrongTypeError);
    EXPECT_THROW(panel.bind("", [] {}), ToolkitError);
    tk({"event", "generate", panel.path(), "<<Poke>>"});
    EXPECT_EQ(second, 2);
    EXPECT_EQ(first, 1);
    tk({"ttk::combobox", ".bound_tags_loaded"});  // loads the themed classes' bindings
    // A path that names no window is refused before anything is bound.
    EXPECT_THROW(vistrel::Window(*screen, ".no.such.window").bind("<ButtonPress-1>", [] {}), ToolkitError);
    // Class names and "all" are bind tags carrying Tk's own bindings. Binding through a Window
    // named after them must throw and leave each tag's sequences and scripts exactly as captured
    // in `before`.
    for (const char* tag : {"Entry", "all", "Button", "TCombobox"}) {
        const std::string sequences = tk({"bind", tag});
        std::istringstream each(sequences);
        std::vector<std::pair<std::string, std::string>> before;
        for (std::string seq; each >> seq;) before.emplace_back(seq, tk({"bind", tag, seq}));
        for (const char* seq : {"<ButtonPress-1>", "<<NextWindow>>", "<NoSuchEvent>"})
            EXPECT_THROW(vistrel::Window(*screen, tag).bind(seq, [] {}), ToolkitError) << tag << " " << seq;
        EXPECT_EQ(tk({"bind", tag}), sequences) << tag;
        for (const auto& [seq, script] : before) EXPECT_EQ(tk({"bind", tag, seq}), script) << tag << " " << seq;
    }
    // Makes sure the loop compared something real: Entry has a non-empty script for Button-1.
    EXPECT_NE(tk({"bind", "Entry", "<ButtonPress-1>"}), "");
    tk({"destroy", ".bound_tags_loaded"});
}

TEST_F(ScreenTest, HandlersMayRebindThemselvesAndGoWithTheirWindow) {
    auto panel = std::make_unique<CompiledPanel>(*screen, "p", "#ff0000", 0, 0, 50, 50);
    update();
    auto payload = std::make_shared<std::string>("still here");
    std::weak_ptr<std::string> watch = payload;
    std::string seen;
    // The handler rebinds its own sequence while running. The running closure must stay alive
    // until it returns, and only then be freed.
    panel->bind("<<Poke>>", [&, payload] {
        panel->bind("<<Poke>>", [] {});  // replaces the running handler
        seen = *payload;
    });
    // Now only the handler's captured copy holds the payload, so `watch` tells when the handler is
    // released.
    payload.reset();
    tk({"event", "generate", panel->path(), "<<Poke>>"});
    EXPECT_EQ(seen, "still here");
    EXPECT_TRUE(watch.expired());  // the replaced handler was released after it ran

    auto kept = std::make_shared<int>(1);
    std::weak_ptr<int> kept_watch = kept;
    // A handler that is never replaced keeps its capture alive for as long as its window exists.
    panel->bind("<<Other>>", [kept] {});
    kept.reset();
    EXPECT_FALSE(kept_watch.expired());
    panel.reset();  // destroying the window releases its handlers, at the next idle turn
    // The release waits for an idle turn, so idletasks must run before the check.
    tk({"update", "idletasks"});
    EXPECT_TRUE(kept_watch.expired());
}

TEST(ScreenLifetime, LastReferencesDroppedWhileTkTakesTheWindowDown) {
    // The host lets go of everything from a <Destroy> binding while the user
    // closes the screen: the interpreter object goes while Tk is still
    // destroying the main window, which must not call back into it.
    auto screen = std::make_unique<Screen>(1, "t", 200, 100, "#ffffff");
    auto label = std::make_unique<CompiledPanel>(*screen, "p", "#eeeeee", 0, 0, 100, 40);
    screen->bind("<Destroy>", [] {});
    bool done = false;
    // The `done` flag lets the handler act once. It then drops the panel and the screen while Tk
    // is still inside `destroy`.
    label->bind("<Destroy>", [&] {
        if (done) return;
        done = true;
        label.reset();
        screen.reset();
    });
    // The raw interpreter is taken now, because `screen` is gone by the time `destroy` returns.
    Tcl_Interp* raw = screen->interp()->raw();
    Tcl_Preserve(raw);  // as Tk's event loop holds the interpreter it runs in
    // `destroy` is evaluated through the Tcl C API directly, since the Screen wrapper is released
    // partway through the call. The words are reference-counted around the evaluation.
    Tcl_Obj* words[] = {Tcl_NewStringObj("destroy", -1), Tcl_NewStringObj(".", -1)};
    for (Tcl_Obj* w : words) Tcl_IncrRefCount(w);
    Tcl_EvalObjv(raw, 2, words, 0);
    for (Tcl_Obj* w : words) Tcl_DecrRefCount(w);
    Tcl_Release(raw);
    EXPECT_TRUE(done);
    // The handler ran and reset the `screen` pointer from inside the `destroy` call.
    EXPECT_EQ(screen, nullptr);
}
