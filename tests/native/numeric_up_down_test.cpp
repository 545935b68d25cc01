// CompiledNumericUpDown: the frame and the spin box, display_spinner, the
// range Tk holds against what the store keeps, and the property rows.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/tk_fixture.hpp"

using namespace vistrel;
using namespace vistrel::testing;

namespace {

// Drives CompiledNumericUpDown against a live Tk interpreter through the TkTest fixture. Each test
// starts from a fresh spin box and compares Tk's own state, read with tk, cget and place_value,
// with what get_property and properties return. The widget is a frame holding a Spinbox.
// Construction places only the frame; display_spinner then binds the box to its Tcl variable, sets
// from, to, increment and justify, places the box inside the frame and stores the range keys. Many
// cases show Tk's view and the store disagreeing, so each assertion is read against the side it
// names.
class SpinBoxTest : public TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        spin = make();
    }
    // Arguments are id "s1", back colour, fore colour, x 15, y 25, width 120 and height 28. Cases
    // that need a clean widget call this again instead of reusing spin.
    std::unique_ptr<CompiledNumericUpDown> make() {
        return std::make_unique<CompiledNumericUpDown>(*screen, "s1", "#fefcbf", "#1a202c", 15, 25, 120, 28);
    }
    // Narrows display_spinner to the four arguments the range cases vary. Justify defaults to
    // left, and the fifth and seventh parameters go in as empty Values because none of these
    // checks reads them back.
    static void display(CompiledNumericUpDown& s, Value min, Value max, Value increment, Value value,
                        Value justify = "left") {
        s.display_spinner(std::move(min), std::move(max), std::move(increment), std::move(justify), Value(),
                          std::move(value), Value());
    }
    // Reads the text through the Spinbox's own get command rather than through the variable, so it
    // reports what the box displays.
    std::string shown(const CompiledNumericUpDown& s) { return tk({s.path(), "get"}); }

    // Rebuilt in every SetUp. Resetting it takes down the frame and the variable with it.
    std::unique_ptr<CompiledNumericUpDown> spin;
};

}  // namespace

TEST_F(SpinBoxTest, ConstructionPlacesTheFrameAndLeavesTheSpinBoxUnplacedAndUnbound) {
    // spin_frame names the outer frame and path names the inner Spinbox, and the checks below
    // address each one separately.
    const std::string frame = spin->spin_frame();
    EXPECT_EQ(tk({"winfo", "parent", frame}), ".");
    EXPECT_EQ(cget(frame, "-width"), "120");
    EXPECT_EQ(cget(frame, "-height"), "28");
    // The frame's place geometry carries all four constructor numbers: x 15, y 25, width 120,
    // height 28.
    for (const auto& [k, v] : {std::pair{"-x", "15"}, {"-y", "25"}, {"-width", "120"}, {"-height", "28"}})
        EXPECT_EQ(place_value(frame, k), v) << k;
    // The frame keeps Tk's background; the spin box has the colours.
    EXPECT_NE(cget(frame, "-bg"), "#fefcbf");
    EXPECT_EQ(tk({"winfo", "parent", spin->path()}), frame);
    EXPECT_EQ(tk({"winfo", "class", spin->path()}), "Spinbox");
    // An empty manager means the Spinbox is not placed yet.
    EXPECT_EQ(tk({"winfo", "manager", spin->path()}), "");
    EXPECT_EQ(cget(spin->path(), "-bg"), "#fefcbf");
    EXPECT_EQ(cget(spin->path(), "-fg"), "#1a202c");
    // No textvariable yet, because only display_spinner binds the box to its variable.
    EXPECT_EQ(cget(spin->path(), "-textvariable"), "");
    // value() returns the variable's name, and that variable already exists before any display.
    EXPECT_EQ(tk({"info", "exists", spin->value()}), "1");

    // Construction stores exactly these seven keys in this order.
    EXPECT_EQ(spin->properties().keys(),
              (std::vector<std::string>{"id", "width", "height", "backColor", "posX", "posY", "foreColor"}));
    for (const char* key : {"minimum", "maximum", "increment", "textAlign", "value"})
        EXPECT_THROW(spin->get_property(key), MissingKeyError) << key;
    // set_property on id does not throw, yet get_property still returns the constructor's "s1".
    spin->set_property("id", 9);
    EXPECT_EQ(spin->get_property("id"), Value("s1"));
}

TEST_F(SpinBoxTest, RefusedConstructorValuesFailAndLeaveNoWindow) {
    const std::string before = tk({"winfo", "children", "."});
    struct Case {
        Value back, x, width;
    } cases[] = {{"nocolour", 0, 10}, {"#000000", "top", 10}, {"#000000", 0, "wide"}};
    for (const Case& c : cases) {
        EXPECT_THROW(CompiledNumericUpDown(*screen, 1, c.back, "#000000", c.x, 0, c.width, 10), ToolkitError)
            << c.back.str();
        // The root's children must match the snapshot, so a failed construction removes any window
        // it had already created.
        EXPECT_EQ(tk({"winfo", "children", "."}), before) << c.back.str();
    }
}

TEST_F(SpinBoxTest, DisplaySpinnerBindsRangesPlacesAndStores) {
    // The fifth argument "anything" and the one-element list in seventh place do not appear among
    // the stored keys checked below.
    spin->display_spinner(-5, 50, 5, "right", "anything", 20, Value::list({1}));
    const std::string box = spin->path();
    EXPECT_EQ(cget(box, "-textvariable"), spin->value());
    // Tk reports the bounds as doubles, so the integers -5, 50 and 5 read back as -5.0, 50.0 and
    // 5.0.
    for (const auto& [k, v] : {std::pair{"-from", "-5.0"}, {"-to", "50.0"}, {"-increment", "5.0"}, {"-justify", "right"}})
        EXPECT_EQ(cget(box, k), v) << k;
    EXPECT_EQ(shown(*spin), "20");
    // The Spinbox fills its frame: it is placed at 0,0 with the frame's 120 by 28.
    for (const auto& [k, v] : {std::pair{"-x", "0"}, {"-y", "0"}, {"-width", "120"}, {"-height", "28"}})
        EXPECT_EQ(place_value(box, k), v) << k;
    EXPECT_EQ(spin->properties().keys(),
              (std::vector<std::string>{"id", "width", "height", "backColor", "posX", "posY", "foreColor", "minimum",
                                        "maximum", "increment", "textAlign", "value"}));
    // The store keeps the host's Value as given, the integer -5, not Tk's "-5.0".
    EXPECT_EQ(spin->get_property("minimum"), Value(-5));
    EXPECT_EQ(spin->get_property("textAlign"), Value("right"));

    // The user's spin reaches the variable; "value" keeps what the host gave.
    tk({box, "invoke", "buttonup"});
    // Starting from 20 with increment 5, the up arrow leaves 25 in the variable. The stored value
    // stays 20 because the variable is never read back into the store.
    EXPECT_EQ(tk({"set", spin->value()}), "25");
    EXPECT_EQ(spin->get_property("value"), Value(20));

    // A second call replaces range and value; the keys keep their places.
    display(*spin, 0, 10, 1, 3);
    EXPECT_EQ(shown(*spin), "3");
    // Still 12 keys, because display_spinner overwrites existing entries instead of appending
    // duplicates, so minimum stays at index 7.
    EXPECT_EQ(spin->properties().size(), 12u);
    EXPECT_EQ(spin->properties().keys()[7], "minimum");
}

// What Tk holds (range, text shown) and what "value" returns after each
// sequence of steps on a new spin box. "display" takes min, max, increment
// and value; "up" is the user's click on the up arrow.
TEST_F(SpinBoxTest, RangeClampingAndStoredValue) {
    // One action on the box: display takes four args, up takes none, and any other name is a
    // property key set to args[0].
    struct Step {
        const char* what;
        std::vector<Value> args;
    };
    // The expected outcome on a fresh box after all its steps: Tk's -from and -to, the variable's
    // text, and the stored value.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* from;
        const char* to;
        const char* text;
        std::optional<Value> value;  // none: the key is absent
    };
    // Trace of "clamped to max": display 0,10,1,50 puts 50 in the variable, Tk clamps the text to
    // 10, and the store keeps 50. An increment of 0.25 makes Tk format 3 as "3.0". A lone minimum
    // or maximum before display sets both -from and -to to that number and stores no value key.
    const Case cases[] = {
        {"in range", {{"display", {0, 100, 1, 50}}}, "0.0", "100.0", "50", Value(50)},
        {"clamped to max", {{"display", {0, 10, 1, 50}}}, "0.0", "10.0", "10", Value(50)},
        {"clamped to min", {{"display", {0, 10, 1, -7}}}, "0.0", "10.0", "0", Value(-7)},
        {"text no number", {{"display", {2, 10, 1, "abc"}}}, "2.0", "10.0", "2", Value("abc")},
        {"decimals of the step", {{"display", {0, 10, 0.25, 3}}}, "0.0", "10.0", "3.0", Value(3)},
        {"minimum before display", {{"minimum", {5}}}, "5.0", "5.0", "", std::nullopt},
        {"maximum below 0 before display", {{"maximum", {-3}}}, "-3.0", "-3.0", "", std::nullopt},
        {"minimum then display", {{"minimum", {5}}, {"display", {0, 9, 1, 4}}}, "0.0", "9.0", "4", Value(4)},
        {"value before display", {{"value", {8}}, {"display", {0, 9, 1, 4}}}, "0.0", "9.0", "4", Value(4)},
        {"maximum clamps", {{"display", {0, 10, 1, 5}}, {"maximum", {4}}}, "0.0", "4.0", "4", Value(5)},
        {"minimum clamps", {{"display", {0, 10, 1, 5}}, {"minimum", {7}}}, "7.0", "10.0", "7", Value(5)},
        // Tk neither clamps nor spins in a range of one point.
        {"minimum above max", {{"display", {0, 10, 1, 5}}, {"minimum", {20}}}, "20.0", "20.0", "5", Value(5)},
        {"maximum below min", {{"display", {0, 10, 1, 5}}, {"maximum", {-1}}}, "-1.0", "-1.0", "5", Value(5)},
        {"minimum as text", {{"display", {0, 10, 1, 5}}, {"minimum", {"2.5"}}}, "2.5", "10.0", "5", Value(5)},
        {"value after display", {{"display", {0, 10, 1, 5}}, {"value", {"7"}}}, "0.0", "10.0", "7", Value("7")},
        {"value beyond range", {{"display", {0, 10, 1, 5}}, {"value", {99}}}, "0.0", "10.0", "99", Value(99)},
        {"spun up", {{"display", {0, 10, 2, 5}}, {"up", {}}}, "0.0", "10.0", "7", Value(5)},
        {"spun past max", {{"display", {0, 10, 2, 9}}, {"up", {}}}, "0.0", "10.0", "10", Value(9)},
    };
    // A separate box from make for each case, so no state carries between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = make();
        for (const Step& step : c.steps) {
            const std::string what = step.what;
            // Dispatch on what: display and up are actions, and every other name is passed to
            // set_property.
            if (what == "display")
                display(*s, step.args[0], step.args[1], step.args[2], step.args[3]);
            else if (what == "up")
                tk({s->path(), "invoke", "buttonup"});
            else
                s->set_property(what, step.args[0]);
        }
        EXPECT_EQ(cget(s->path(), "-from"), c.from);
        EXPECT_EQ(cget(s->path(), "-to"), c.to);
        EXPECT_EQ(tk({"set", s->value()}), c.text);
        // An empty optional means display never stored value, so reading it must throw
        // MissingKeyError.
        if (c.value)
            EXPECT_EQ(s->get_property("value"), *c.value);
        else
            EXPECT_THROW(s->get_property("value"), MissingKeyError);
    }
}

TEST_F(SpinBoxTest, RefusedBoundsFailAfterStoringAndChangeNothing) {
    display(*spin, 0, 10, 1, 5);
    struct Case {
        const char* key;
        Value value;
        bool ours;  // refused before Tk, as a bound Tk cannot format
    } cases[] = {{"minimum", "low", false}, {"maximum", "nan", false}, {"minimum", 1e15, true},
                 {"maximum", "-1e300", true}, {"maximum", "inf", true}, {"increment", "x", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + (" " + c.value.str()));
        // 1e15, -1e300 and inf are stopped by the widget's own check with WrongTypeError. "low",
        // "nan" and "x" reach Tk and fail there with ToolkitError.
        if (c.ours)
            EXPECT_THROW(spin->set_property(c.key, c.value), WrongTypeError);
        else
            EXPECT_THROW(spin->set_property(c.key, c.value), ToolkitError);
        // The store is written before the bound is applied, so get_property returns the refused
        // value even though the call threw.
        EXPECT_EQ(spin->get_property(c.key), c.value);
        // Tk's range and text stay at 0.0, 10.0 and 5 after every refusal.
        EXPECT_EQ(cget(spin->path(), "-from"), "0.0");
        EXPECT_EQ(cget(spin->path(), "-to"), "10.0");
        EXPECT_EQ(shown(*spin), "5");
    }

    // display_spinner: the variable is set, then the range refused; nothing
    // is placed or stored.
    auto s = make();
    // A min of 10 above a max of 0 is refused by Tk. A max of 1e20 is refused earlier, with
    // WrongTypeError.
    EXPECT_THROW(display(*s, 10, 0, 1, 3), ToolkitError);
    EXPECT_THROW(display(*s, 0, 1e20, 1, 3), WrongTypeError);
    EXPECT_EQ(tk({"set", s->value()}), "3");
    EXPECT_EQ(tk({"winfo", "manager", s->path()}), "");
    // Still the seven construction keys: neither refused display stored minimum, maximum,
    // increment, textAlign or value.
    EXPECT_EQ(s->properties().size(), 7u);
}

TEST_F(SpinBoxTest, PropertyRowsReachTheFrameOrTheSpinBox) {
    display(*spin, 0, 10, 1, 5);
    const std::string frame = spin->spin_frame();
    const std::string box = spin->path();

    // width reaches both the frame's -width and the Spinbox's -width, which counts characters.
    spin->set_property("width", 10);
    EXPECT_EQ(cget(frame, "-width"), "10");
    EXPECT_EQ(cget(box, "-width"), "10");
    spin->set_property("height", 50);
    EXPECT_EQ(cget(frame, "-height"), "50");
    // update lets geometry settle so that winfo reports real sizes.
    update();
    // Placed sizes rule what shows.
    EXPECT_EQ(tk({"winfo", "width", frame}), "120");
    EXPECT_EQ(tk({"winfo", "height", frame}), "28");
    EXPECT_EQ(place_value(box, "-height"), "28");
    // The store keeps 10 even though what shows is the placed 120.
    EXPECT_EQ(spin->get_property("width"), Value(10));

    // The spin box's width is a count of characters: a fraction fails there,
    // after the frame took it.
    try {
        spin->set_property("width", 10.5);
        ADD_FAILURE() << "accepted";
    } catch (const ToolkitError& e) {
        EXPECT_NE(std::string(e.what()).find("expected integer"), std::string::npos) << e.what();
    }
    // The frame took 10.5 as 11 pixels, the Spinbox kept its earlier 10, and the store holds the
    // fraction as given.
    EXPECT_EQ(cget(frame, "-width"), "11");
    EXPECT_EQ(cget(box, "-width"), "10");
    EXPECT_EQ(spin->get_property("width"), Value(10.5));

    // Each row gives the key to set, the Spinbox option it reaches, and the text Tk reports back;
    // numeric options come back in double form.
    struct Option {
        const char* key;
        Value value;
        const char* option;
        const char* holds;
    } options[] = {{"backColor", "#123456", "-bg", "#123456"},
                   {"foreColor", "#abcdef", "-fg", "#abcdef"},
                   {"textAlign", "center", "-justify", "center"},
                   {"increment", 2, "-increment", "2.0"},
                   {"maximum", 8, "-to", "8.0"},
                   {"minimum", 1, "-from", "1.0"}};
    // Settings accumulate, so by the time minimum 1 is set, maximum is already 8 and the range
    // ends as 1.0 to 8.0.
    for (const Option& o : options) {
        spin->set_property(o.key, o.value);
        EXPECT_EQ(cget(box, o.option), o.holds) << o.key;
        EXPECT_EQ(spin->get_property(o.key), o.value) << o.key;
    }
    // backColor reaches only the Spinbox; the frame keeps Tk's default.
    EXPECT_NE(cget(frame, "-bg"), "#123456");

    // posX and posY each move only their own coordinate of the frame, and the placed width stays
    // 120.
    spin->set_property("posX", 30);
    EXPECT_EQ(place_value(frame, "-x"), "30");
    EXPECT_EQ(place_value(frame, "-y"), "25");
    spin->set_property("posY", 40);
    EXPECT_EQ(place_value(frame, "-x"), "30");
    EXPECT_EQ(place_value(frame, "-y"), "40");
    EXPECT_EQ(place_value(frame, "-width"), "120");

    // No records: a path on an own key fails, one into the host's map is stored.
    EXPECT_THROW(spin->set_property("value/x", 1), WrongTypeError);
    EXPECT_THROW(spin->set_property("nothing/x", 1), MissingKeyError);
    // A key the widget does not know is kept as given, and a nested path into it works once a map
    // is stored there.
    spin->set_property("extra", Value::map({{"a", 1}}));
    spin->set_property("extra/a", 2);
    EXPECT_EQ(spin->get_property("extra/a"), Value(2));
    spin->set_property("unknown", "kept");
    EXPECT_EQ(spin->get_property("unknown"), Value("kept"));
}

TEST_F(SpinBoxTest, ColoursBeforeDisplayReachOnlyTheSpinBox) {
    // Before display, the colours and justify already reach the unbound Spinbox.
    spin->set_property("backColor", "#ff0000");
    spin->set_property("textAlign", "right");
    EXPECT_EQ(cget(spin->path(), "-bg"), "#ff0000");
    EXPECT_EQ(cget(spin->path(), "-justify"), "right");
    // The frame keeps Tk's default background.
    EXPECT_NE(cget(spin->spin_frame(), "-bg"), "#ff0000");
    // Setting value before display writes the variable directly, while the box is still not bound
    // to it.
    spin->set_property("value", "12");
    EXPECT_EQ(tk({"set", spin->value()}), "12");
    EXPECT_EQ(cget(spin->path(), "-textvariable"), "");
}

TEST_F(SpinBoxTest, TheVariableLivesAsLongAsTheSpinBox) {
    display(*spin, 0, 10, 1, 6);
    const std::string name = spin->value();
    const std::string frame = spin->spin_frame();
    // update first, so the box has drawn its text before teardown.
    update();
    EXPECT_EQ(shown(*spin), "6");
    // Resetting the owner destroys the frame and unsets the variable, and both checks run after
    // the reset.
    spin.reset();
    EXPECT_EQ(tk({"winfo", "exists", frame}), "0");
    EXPECT_EQ(tk({"info", "exists", name}), "0");
}

TEST_F(SpinBoxTest, ByNameEveryParameterIsRequired) {
    auto s = construct("CompiledNumericUpDown", {*screen, "n", "#ffffff", "#000000", 1, 2, 80, 24});
    // Six arguments for display_spinner's seven parameters: called by name, a missing trailing
    // argument is a WrongTypeError even though that parameter is only ever given an empty Value.
    EXPECT_THROW(s->call("display_spinner", {0, 10, 1, "left", Value(), 5}), WrongTypeError);
    s->call("display_spinner", {0, 10, 1, "left", Value(), 5, Value()});
    EXPECT_EQ(s->call("get_property", {"maximum"}), Value(10));
    // Leaving out the fore colour gives seven values for eight parameters, and construction by
    // name refuses it the same way.
    EXPECT_THROW(construct("CompiledNumericUpDown", {*screen, "n", "#ffffff", 1, 2, 80, 24}), WrongTypeError);
}
