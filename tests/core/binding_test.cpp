// Calling by name: the interface table, argument binding and its failures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tk_api.hpp"
#include "support/tk_fixture.hpp"

using namespace vistrel;
// Tk's headers name X11 types Window and Screen too: those of vistrel are
// written in full.
using vistrel::testing::TkTest;

namespace {

// "name(a, b='x', c=None)": an operation's row, rendered for comparison.
std::string render(std::string_view name, std::span<const Parameter> params) {
    // Renders a row as "name(a, b='x', c=None, d=False)": text defaults are quoted, and a
    // parameter without a default is written bare.
    std::string s(name);
    s += "(";
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i) s += ", ";
        s += params[i].name;
        if (params[i].kind == Parameter::Default::Text) s += "='" + std::string(params[i].text) + "'";
        if (params[i].kind == Parameter::Default::None) s += "=None";
        if (params[i].kind == Parameter::Default::False) s += "=False";
    }
    return s + ")";
}

// Returns "no class" or "no operation" instead of a row, so missing entries compare as plain
// strings.
std::string render_operation(std::string_view cls, std::string_view op) {
    const ClassInterface* c = find_class(cls);
    if (!c) return "no class";
    const Operation* o = c->find(op);
    return o ? render(op, o->parameters) : "no operation";
}

// Arguments for a constructor row: a window for `win`, none for the rest.
std::vector<Arg> required_arguments(const ClassInterface& c, const vistrel::Window& win) {
    // Builds arguments only for required constructor parameters: the window for "win" and none for
    // each of the others, enough to get past binding.
    std::vector<Arg> args;
    for (const Parameter& p : c.constructor)
        if (p.required()) args.push_back(p.name == "win" ? Arg(win) : Arg(none));
    return args;
}

}  // namespace

// ---- The table ----

TEST(InterfaceTable, HoldsTheFifteenClassesInOrder) {
    std::vector<std::string_view> names;
    for (const ClassInterface& c : interface_classes()) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string_view>{
                         "Screen", "CompiledButton", "CompiledTextBox", "CompiledLabel", "CompiledCheckBox",
                         "CompiledRadioGroup", "CompiledProgressBar", "CompiledPanel", "CompiledCalendar",
                         "CompiledTableLayout", "CompiledListbox", "CompiledColorPicker", "CompiledCombobox",
                         "CompiledNumericUpDown", "CompiledPictureBox"}));
    // Exactly one free function, calculate_coords, sits beside the fifteen classes.
    ASSERT_EQ(interface_functions().size(), 1u);
    EXPECT_EQ(render(interface_functions()[0].name, interface_functions()[0].parameters),
              "calculate_coords(canvas, widget, alignment, width=None, height=None)");
}

TEST(InterfaceTable, RowsWithDefaultsOrAnIrregularOrder) {
    // Rows whose defaults or order differ from their neighbours: CompiledCombobox has no
    // back_color, CompiledNumericUpDown adds fore_color, the image alignment defaults differ by
    // class, and CompiledColorPicker has no set_property.
    const std::pair<std::string, std::string> rows[] = {
        {render("Screen", find_class("Screen")->constructor),
         "Screen(id, title, width, height, back_color, on_load_callback=None)"},
        {render("CompiledTextBox", find_class("CompiledTextBox")->constructor),
         "CompiledTextBox(win, id, back_color, pos_x, pos_y, width, height, password_char='', read_only=False)"},
        {render("CompiledCombobox", find_class("CompiledCombobox")->constructor),
         "CompiledCombobox(win, id, pos_x, pos_y, width, height)"},
        {render("CompiledNumericUpDown", find_class("CompiledNumericUpDown")->constructor),
         "CompiledNumericUpDown(win, id, back_color, fore_color, pos_x, pos_y, width, height)"},
        {render("CompiledColorPicker", find_class("CompiledColorPicker")->constructor), "CompiledColorPicker(win)"},
        {render_operation("CompiledButton", "display_image"),
         "display_image(img_name, width, height, coords, anchor='center', image_align='MiddleRight')"},
        {render_operation("CompiledLabel", "display_image"),
         "display_image(img_name, width, height, coords, anchor='center', image_align='MiddleRight')"},
        {render_operation("CompiledCheckBox", "display_image"),
         "display_image(img_name, width, height, coords, anchor='center', image_align='MiddleCenter')"},
        {render_operation("CompiledRadioGroup", "display_image"),
         "display_image(img_name, width, height, coords, anchor='center', image_align='MiddleCenter')"},
        {render_operation("CompiledPictureBox", "display_image"),
         "display_image(img_name, width, height, coords, anchor='center', image_align='MiddleCenter')"},
        {render_operation("CompiledCheckBox", "display_checkbox"),
         "display_checkbox(text, coords, font_family, font_size, color, is_bold, is_italic, anchor='center', "
         "text_align='MiddleCenter')"},
        {render_operation("CompiledRadioGroup", "display_radiobutton"),
         "display_radiobutton(val, text, coords, font_family, font_size, color, is_bold, is_italic, "
         "anchor='center')"},
        {render_operation("CompiledPanel", "process_set_property"),
         "process_set_property(property_name, value, sub_property=None)"},
        {render_operation("Screen", "process_set_property"), "process_set_property(property_name, value)"},
        {render_operation("CompiledColorPicker", "show"), "show()"},
        {render_operation("CompiledColorPicker", "set_property"), "no operation"},
    };
    for (const auto& [got, want] : rows) EXPECT_EQ(got, want);
}

// Counts every "anchor" parameter across all operations; the total of 10 fails if one is added or
// removed without this test changing.
TEST(InterfaceTable, EveryAnchorDefaultsToTheCenterAnchor) {
    int anchors = 0;
    for (const ClassInterface& c : interface_classes())
        for (const Operation& op : c.operations)
            for (const Parameter& p : op.parameters)
                if (p.name == "anchor") {
                    ++anchors;
                    EXPECT_EQ(p.default_value(), Value("center")) << c.name << "." << op.name;
                }
    EXPECT_EQ(anchors, 10);
}

// CompiledColorPicker has only show and get_property. Each other class ends with the three
// property operations in this order; ASSERT_GE keeps the erase below within range.
TEST(InterfaceTable, PropertyOperationsCloseEveryClass) {
    for (const ClassInterface& c : interface_classes()) {
        std::vector<std::string_view> tail;
        for (const Operation& op : c.operations) tail.push_back(op.name);
        if (c.name == "CompiledColorPicker") {
            EXPECT_EQ(tail, (std::vector<std::string_view>{"show", "get_property"}));
            continue;
        }
        ASSERT_GE(tail.size(), 3u) << c.name;
        // Keeps only the last three names.
        tail.erase(tail.begin(), tail.end() - 3);
        EXPECT_EQ(tail, (std::vector<std::string_view>{"process_set_property", "set_property", "get_property"}))
            << c.name;
    }
}

// ---- Calls ----

namespace {

// Fixture that constructs a panel by name, passing the screen as its window, and keeps the panel's
// Tk path.
class BindingTest : public TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        panel = construct("CompiledPanel", {*screen, "p", "#336699", 10, 20, 200, 100});
        path = panel->window()->path();
    }
    // What Tk holds for the panel and what its store holds.
    std::string tk_state() {
        // The requested size, colour and place info in one string, so any change made by a failed
        // call shows in one comparison.
        return cget(path, "-width") + " " + cget(path, "-height") + " " + cget(path, "-bg") + " | " +
               tk({"place", "info", path});
    }
    // The panel's store rendered as text for the same comparison.
    std::string store() { return Value(panel->get<CompiledPanel>()->properties()).str(); }

    std::shared_ptr<Object> panel;
    std::string path;
};

// One call: a label for failure output, positional arguments and named arguments.
struct CallCase {
    const char* what;
    std::vector<Arg> args;
    std::vector<NamedArg> named;
};

}  // namespace

TEST_F(BindingTest, ConstructedObjectIsTheTypedClass) {
    // get<T> gives nullptr for a type the object does not hold.
    ASSERT_NE(panel->get<CompiledPanel>(), nullptr);
    EXPECT_EQ(panel->get<vistrel::Screen>(), nullptr);
    EXPECT_EQ(panel->class_name(), "CompiledPanel");
    EXPECT_EQ(tk({"winfo", "class", path}), "Frame");
    EXPECT_EQ(tk({"winfo", "parent", path}), ".");
    EXPECT_EQ(place_value(path, "-x"), "10");
    EXPECT_EQ(panel->call("get_property", {"backColor"}), Value("#336699"));
    // set_property returns none, and the move reaches place at once.
    EXPECT_TRUE(panel->call("set_property", {"posX", 30}).is_none());
    EXPECT_EQ(place_value(path, "-x"), "30");
}

TEST_F(BindingTest, NamedAndPositionalArgumentsBindAlike) {
    // The same two arguments bound four ways. Each case builds a fresh panel, so one case cannot
    // pass on another's effect.
    const CallCase cases[] = {
        {"by position", {"width", 5}, {}},
        {"by name, value first", {}, {{"value", 5}, {"property_name", "width"}}},
        {"by name, in order", {}, {{"property_name", "width"}, {"value", 5}}},
        {"mixed", {"width"}, {{"value", 5}}},
    };
    for (const CallCase& c : cases) {
        auto p = construct("CompiledPanel", {*screen, "q", "#ffffff", 0, 0, 50, 60});
        p->call("set_property", c.args, c.named);
        const std::string q = p->window()->path();
        // Requested width 5, height untouched at 60, and the placed width still 50.
        EXPECT_EQ(cget(q, "-width"), "5") << c.what;
        EXPECT_EQ(cget(q, "-height"), "60") << c.what;
        EXPECT_EQ(place_value(q, "-width"), "50") << c.what;
        EXPECT_EQ(p->call("get_property", {}, {{"property_name", "width"}}), Value(5)) << c.what;
    }
}

TEST_F(BindingTest, ConstructorTakesNamedArgumentsInAnyOrder) {
    // Only win is positional; the rest are named in reverse order. Place then gives x 1, y 2,
    // width 30, height 40, concatenated as "123040".
    auto p = construct("CompiledPanel", {*screen},
                       {{"height", 40}, {"width", 30}, {"pos_y", 2}, {"pos_x", 1}, {"back_color", "#102030"},
                        {"id", "named"}});
    const std::string q = p->window()->path();
    EXPECT_EQ(place_value(q, "-x") + place_value(q, "-y") + place_value(q, "-width") + place_value(q, "-height"),
              "123040");
    EXPECT_EQ(cget(q, "-bg"), "#102030");
    EXPECT_EQ(p->call("get_property", {"id"}), Value("named"));
}

TEST_F(BindingTest, BadCallsFailBeforeAnyEffect) {
    struct Bad {
        const char* operation;
        CallCase call;
        const char* message;
    };
    // Each case pairs a call with its exact message. A parameter with a default turns "exactly"
    // into "at most" or "at least", and "argument"/"arguments" follows the count.
    const Bad cases[] = {
        {"set_property", {"surplus", {"width", 5, 6}, {}},
         "CompiledPanel.set_property() takes exactly 2 positional arguments (3 given)"},
        {"process_set_property", {"surplus with a default", {"width", 5, none, 1}, {}},
         "CompiledPanel.process_set_property() takes at most 3 positional arguments (4 given)"},
        {"get_property", {"surplus of one", {"width", 1}, {}},
         "CompiledPanel.get_property() takes exactly 1 positional argument (2 given)"},
        {"set_property", {"missing", {"width"}, {}},
         "CompiledPanel.set_property() takes exactly 2 positional arguments (1 given): missing 'value'"},
        {"process_set_property", {"missing with a default", {}, {{"sub_property", "x"}}},
         "CompiledPanel.process_set_property() takes at least 2 positional arguments (0 given): missing "
         "'property_name', "
         "'value'"},
        {"set_property", {"unknown name", {"width", 5}, {{"colour", "#000000"}}},
         "CompiledPanel.set_property() has no parameter named 'colour'"},
        {"set_property", {"by position and by name", {"width", 5}, {{"property_name", "height"}}},
         "CompiledPanel.set_property() got parameter 'property_name' both by position and by name"},
        {"set_property", {"twice by name", {"width"}, {{"value", 5}, {"value", 6}}},
         "CompiledPanel.set_property() got parameter 'value' twice by name"},
        {"set_property", {"name that is no text", {7, 5}, {}},
         "CompiledPanel.set_property() argument 'property_name' must be a str, not int"},
        {"set_property", {"window for a value", {"width", *screen}, {}},
         "CompiledPanel.set_property() argument 'value' must be a value, not window"},
        {"set_property", {"callable for a value", {"width", [] {}}, {}},
         "CompiledPanel.set_property() argument 'value' must be a value, not callable"},
    };
    // Tk and the store are snapshotted once; every refused call must leave both unchanged, showing
    // that binding fails before any effect.
    const std::string tk_before = tk_state();
    const std::string store_before = store();
    for (const Bad& b : cases) {
        try {
            panel->call(b.operation, b.call.args, b.call.named);
            ADD_FAILURE() << b.call.what << ": no failure";
        } catch (const WrongTypeError& e) {
            EXPECT_EQ(std::string(e.what()), b.message) << b.call.what;
        }
        EXPECT_EQ(tk_state(), tk_before) << b.call.what;
        EXPECT_EQ(store(), store_before) << b.call.what;
    }
}

TEST_F(BindingTest, BadConstructionsMakeNoWindow) {
    // The callback counter must stay 0: no refused Screen runs on_load_callback.
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    // An empty handle in win must be refused by name, not dereferenced.
    std::shared_ptr<Object> no_object;
    struct Bad {
        const char* class_name;
        CallCase call;
        const char* message;
    };
    const Bad cases[] = {
        {"CompiledPanel", {"surplus", {*screen, "p", "#fff", 0, 0, 5, 5, 9}, {}},
         "CompiledPanel() takes exactly 7 positional arguments (8 given)"},
        {"CompiledPanel", {"win no window", {5, "p", "#fff", 0, 0, 5, 5}, {}},
         "CompiledPanel() argument 'win' must be a window, not int"},
        {"CompiledPanel", {"win an empty handle", {no_object, "p", "#fff", 0, 0, 5, 5}, {}},
         "CompiledPanel() argument 'win' must be a window, not empty object handle"},
        {"CompiledPanel", {"win missing", {}, {{"id", "p"}, {"back_color", "#fff"}, {"pos_x", 0}, {"pos_y", 0},
                                                {"width", 5}, {"height", 5}}},
         "CompiledPanel() takes exactly 7 positional arguments (0 given): missing 'win'"},
        {"Screen", {"surplus", {2, "t", 100, 100, "#fff", count, 1}, {}},
         "Screen() takes at most 6 positional arguments (7 given)"},
        {"Screen", {"missing", {2, "t", 100, 100}, {{"on_load_callback", count}}},
         "Screen() takes at least 5 positional arguments (4 given): missing 'back_color'"},
        {"Screen", {"callback no callable", {2, "t", 100, 100, "#fff"}, {{"on_load_callback", 5}}},
         "Screen() argument 'on_load_callback' must be callable or none, not int"},
        {"Screen", {"unknown name", {2, "t", 100, 100, "#fff"}, {{"callback", count}}},
         "Screen() has no parameter named 'callback'"},
    };
    const std::string children = tk({"winfo", "children", "."});
    for (const Bad& b : cases) {
        try {
            construct(b.class_name, b.call.args, b.call.named);
            ADD_FAILURE() << b.call.what << ": no failure";
        } catch (const WrongTypeError& e) {
            EXPECT_EQ(std::string(e.what()), b.message) << b.call.what;
        }
        EXPECT_EQ(tk({"winfo", "children", "."}), children) << b.call.what;
        // A refused Screen leaves no extra Tk main window.
        EXPECT_EQ(Tk_GetNumMainWindows(), 1) << b.call.what;
    }
    EXPECT_EQ(callbacks, 0);
}

TEST_F(BindingTest, UnknownNamesAreMissingMembers) {
    // Returns the member named by MissingMemberError, or "no failure" if the call returned.
    const auto member_of = [](auto&& call) {
        try {
            call();
        } catch (const MissingMemberError& e) {
            return e.member();
        }
        return std::string("no failure");
    };
    EXPECT_EQ(member_of([&] { panel->call("display_text", {"x"}); }), "display_text");
    EXPECT_EQ(member_of([&] { construct("CompiledSlider", {*screen}); }), "CompiledSlider");
    EXPECT_EQ(member_of([&] { call_function("calculate_position", {}); }), "calculate_position");
}

TEST_F(BindingTest, ProcessSetPropertyByNameAppliesWithoutStoring) {
    panel->call("process_set_property", {"width", 70});  // sub_property left to its default
    EXPECT_EQ(cget(path, "-width"), "70");
    // The store still holds the constructed 200.
    EXPECT_EQ(panel->call("get_property", {"width"}), Value(200));
}

TEST_F(BindingTest, CalculateCoordsByName) {
    // The handle names ".c" before that canvas exists; the canvas and a 10x20 rectangle are
    // created just after.
    auto canvas_window = vistrel::Window(*screen, ".c");
    tk({"canvas", ".c", "-width", 100, "-height", 50});
    const std::string item = tk({".c", "create", "rectangle", 0, 0, 10, 20});
    // Area placement, with width and height by name; the result is [[x, y], anchor].
    EXPECT_EQ(call_function("calculate_coords", {canvas_window, none, "BottomRight"}, {{"height", 50}, {"width", 100}}),
              Value::list({Value::list({98, 50}), "se"}));
    // Without a width there is nothing to place in: none.
    EXPECT_TRUE(call_function("calculate_coords", {canvas_window, none, "MiddleCenter"}).is_none());
    // Item placement measures the item on the canvas given.
    const Value at = call_function("calculate_coords", {canvas_window, item, "TopLeft", 100, 50});
    EXPECT_EQ(at, Value::list({Value::list({0, 0}), "nw"}));
    // Without an alignment the call is refused as a wrong type.
    EXPECT_THROW(call_function("calculate_coords", {canvas_window, none}), WrongTypeError);
}

TEST_F(BindingTest, ObjectsMadeByNameAreWindowsForOthers) {
    // An object handle made by name, and a dereferenced one, both serve as the parent window.
    auto inner = construct("CompiledPanel", {panel, "inner", "#00ff00", 1, 2, 10, 10});
    auto innermost = construct("CompiledPanel", {*inner, "innermost", "#0000ff", 1, 1, 5, 5});
    EXPECT_EQ(tk({"winfo", "parent", inner->window()->path()}), path);
    EXPECT_EQ(tk({"winfo", "parent", innermost->window()->path()}), inner->window()->path());
    // A handle made from a path is a window too.
    auto beside = construct("CompiledPanel", {vistrel::Window(*screen, path), "beside", "#000000", 3, 3, 4, 4});
    EXPECT_EQ(tk({"winfo", "parent", beside->window()->path()}), path);
}

TEST_F(BindingTest, FiveArgumentsGiveNoCallbackAndACallableRunsOnce) {
    // Five arguments give no callback. The title and the geometry "300x200+0+0" come from the
    // arguments.
    auto plain = construct("Screen", {1, "by name", 300, 200, "#abcdef"});
    vistrel::Screen* typed = plain->get<vistrel::Screen>();
    ASSERT_NE(typed, nullptr);
    // Installed before the Tk calls below.
    guard_background_errors(*typed);
    EXPECT_EQ(typed->tk_call({"wm", "title", "."}), "by name");
    EXPECT_EQ(typed->geom(), "300x200+0+0");
    EXPECT_EQ(plain->call("get_property", {"backColor"}), Value("#abcdef"));
    plain.reset();

    int calls = 0;
    // The callable runs once during construction, and a later set_property does not run it again.
    auto with_callback = construct("Screen", {2, "called", 300, 200, "#ffffff", [&] { ++calls; }});
    EXPECT_EQ(calls, 1);
    with_callback->call("set_property", {"title", "renamed"});
    EXPECT_EQ(with_callback->window()->tk_call({"wm", "title", "."}), "renamed");
    EXPECT_EQ(calls, 1);
    with_callback.reset();

    // A named none is accepted as no callback.
    auto named_none = construct("Screen", {3, "t", 10, 10, "#ffffff"}, {{"on_load_callback", none}});
    EXPECT_EQ(named_none->call("get_property", {"id"}), Value(3));
}

TEST_F(BindingTest, WidgetOutlivingItsScreenFailsQuietly) {
    auto by_name = construct("Screen", {1, "t", 100, 100, "#ffffff"});
    auto orphan = construct("CompiledPanel", {by_name, "p", "#000000", 0, 0, 10, 10});
    // The screen made by name is destroyed before its panel.
    by_name.reset();
    // The Tk call fails, yet the store still records 20.
    EXPECT_THROW(orphan->call("set_property", {"width", 20}), ToolkitError);
    EXPECT_EQ(orphan->call("get_property", {"width"}), Value(20));
    orphan.reset();  // quiet: its window went with the screen
}

TEST_F(BindingTest, LastWindowShownIdStaysOne) {
    // The static stays 1 through construction, property calls and destruction of screens and
    // panels made by name or directly.
    EXPECT_EQ(vistrel::Screen::last_window_shown_id, 1);
    {
        auto s = construct("Screen", {7, "t", 100, 100, "#ffffff"});
        s->call("set_property", {"title", "x"});
        auto p = construct("CompiledPanel", {s, 1, "#000000", 0, 0, 5, 5});
        p->call("set_property", {"posX", 3});
    }
    vistrel::Screen typed(8, "t", 100, 100, "#ffffff");
    EXPECT_EQ(vistrel::Screen::last_window_shown_id, 1);
}

// Classes whose code is not built yet keep their rows: arguments are checked
// against them, and construction then fails as not available.
TEST_F(BindingTest, ClassesNotBuiltAreCheckedThenRefused) {
    // Each class that is not built still binds its arguments: the full required set reaches the
    // "not available" MissingMemberError, while one argument fewer fails as WrongTypeError first.
    for (const ClassInterface& c : interface_classes()) {
        if (class_available(c.name)) continue;
        const std::vector<Arg> args = required_arguments(c, *screen);
        try {
            construct(c.name, args);
            ADD_FAILURE() << c.name << " was constructed";
        } catch (const MissingMemberError& e) {
            EXPECT_EQ(std::string(e.what()), std::string(c.name) + " is not available in this build of vistrel");
        }
        if (!args.empty()) {
            const std::vector<Arg> fewer(args.begin(), args.end() - 1);
            EXPECT_THROW(construct(c.name, fewer), WrongTypeError) << c.name;
        }
    }
    EXPECT_TRUE(class_available("Screen"));
    EXPECT_TRUE(class_available("CompiledPanel"));
    // Only the fixture's panel remains a child of the root.
    EXPECT_EQ(tk({"winfo", "children", "."}), path);
}
