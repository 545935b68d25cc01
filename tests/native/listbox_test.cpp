// CompiledListbox: its frames, its content, its scroll bars and the variable
// its items live in. The property rules it shares are in native_rules_test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/tk_fixture.hpp"

using namespace vistrel;
using namespace vistrel::testing;

namespace {

// Drives CompiledListbox in a live Tk interpreter, reading every result back through Tcl commands.
// Each test gets a fresh list box with id 7 and a light background, placed at (15, 25) with size
// 180 x 90. show() calls display_listbox, which adds the items, font, text colour, scroll bar and
// list variable; items() reads the contents back. The tests check the window tree after
// construction and what a second display adds. They also check that refused input leaves windows
// and properties unchanged, and how the "value" property reaches the items through a Tcl variable.
class ListboxTest : public TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        // Arguments after the screen: id, background, x, y, width, height, as the construction
        // test reads them back from place and cget.
        list = std::make_unique<CompiledListbox>(*screen, 7, "#fffff0", 15, 25, 180, 90);
    }
    void TearDown() override {
        // The list box is destroyed before the fixture's own teardown runs.
        list.reset();
        TkTest::TearDown();
    }
    void show(const Value& values, const Value& size = 11, const Value& colour = "#2a4365") {
        // The fourth and fifth arguments (true, 0) come back unchanged as "bold" and "italic" in
        // the textFont record.
        list->display_listbox(values, "DejaVu Sans", size, true, 0, colour);
    }
    // Returns every entry as one Tcl list string, so "b c" means two items.
    std::string items() { return tk({list->path(), "get", 0, "end"}); }

    std::unique_ptr<CompiledListbox> list;
};

}  // namespace

TEST_F(ListboxTest, ConstructionPlacesTwoEmptyFramesAndKeepsTheListUnshown) {
    // Before any display, two frames are in place. The outer frame is placed in the root window
    // with the constructor's geometry, and the inner frame is packed to fill it. The Listbox sits
    // in the inner frame but is unmanaged, with no scroll bar or variable yet.
    const std::string outer = list->list_frame();
    EXPECT_EQ(tk({"winfo", "parent", outer}), ".");
    for (const auto& [k, v] : {std::pair{"-x", "15"}, {"-y", "25"}, {"-width", "180"}, {"-height", "90"}})
        EXPECT_EQ(place_value(outer, k), v) << k;
    EXPECT_EQ(tk({"winfo", "parent", list->frame()}), outer);
    EXPECT_EQ(tk({"dict", "get", tk({"pack", "info", list->frame()}), "-fill"}), "both");
    EXPECT_EQ(tk({"dict", "get", tk({"pack", "info", list->frame()}), "-expand"}), "1");
    // Propagation off keeps the frame at the placed size instead of shrinking to its children.
    EXPECT_EQ(tk({"pack", "propagate", list->frame()}), "0");
    EXPECT_EQ(tk({"winfo", "class", list->path()}), "Listbox");
    EXPECT_EQ(tk({"winfo", "parent", list->path()}), list->frame());
    EXPECT_EQ(tk({"winfo", "manager", list->path()}), "");
    EXPECT_EQ(cget(list->path(), "-bg"), "#fffff0");
    EXPECT_EQ(list->scrollbar(), "");
    EXPECT_EQ(list->var(), "");
    // Only the constructor's six properties exist until display.
    EXPECT_EQ(list->properties().keys(),
              (std::vector<std::string>{"id", "width", "height", "posX", "posY", "backColor"}));
    EXPECT_EQ(list->get_property("id"), Value(7));
}

TEST_F(ListboxTest, RefusedConstructorValuesFailAndLeaveNoWindow) {
    const std::string before = tk({"winfo", "children", "."});
    // A bad colour and a non-numeric x both throw ToolkitError, and the root's children are
    // unchanged, so a failed construction leaves no window.
    EXPECT_THROW(CompiledListbox(*screen, 1, "nocolour", 0, 0, 10, 10), ToolkitError);
    EXPECT_THROW(CompiledListbox(*screen, 1, "#000000", "left", 0, 10, 10), ToolkitError);
    EXPECT_EQ(tk({"winfo", "children", "."}), before);
}

TEST_F(ListboxTest, DisplayShowsTheItemsWithAScrollBarAtTheRight) {
    // Brackets, a lone brace and a dollar sign must read back verbatim, so items reach Tk as list
    // elements without Tcl substitution.
    const Value values = Value::list({"one", "[exec rm -rf ~]", "{", "$HOME two"});
    show(values);
    EXPECT_EQ(tk({"llength", items()}), "4");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tk({list->path(), "get", i}), values.as_list()[i].as_string());
    EXPECT_EQ(cget(list->path(), "-listvariable"), list->var());
    EXPECT_EQ(tk({"font", "actual", cget(list->path(), "-font"), "-weight"}), "bold");
    EXPECT_EQ(tk({"font", "actual", cget(list->path(), "-font"), "-size"}), "11");
    EXPECT_EQ(cget(list->path(), "-fg"), "#2a4365");

    const std::string bar = list->scrollbar();
    // The scroll bar is a themed vertical bar in the inner frame, linked both ways: its -command
    // scrolls the list, and the list's -yscrollcommand moves the bar.
    EXPECT_EQ(tk({"winfo", "class", bar}), "TScrollbar");
    EXPECT_EQ(tk({"winfo", "parent", bar}), list->frame());
    EXPECT_EQ(cget(bar, "-orient"), "vertical");
    EXPECT_EQ(cget(bar, "-command"), list->path() + " yview");
    EXPECT_EQ(cget(list->path(), "-yscrollcommand"), bar + " set");
    // The bar is packed first on the right, so the expanding list takes what remains on the left.
    EXPECT_EQ(tk({"pack", "slaves", list->frame()}), bar + " " + list->path());
    EXPECT_EQ(tk({"dict", "get", tk({"pack", "info", bar}), "-side"}), "right");
    EXPECT_EQ(tk({"dict", "get", tk({"pack", "info", list->path()}), "-side"}), "left");
    EXPECT_EQ(tk({"dict", "get", tk({"pack", "info", list->path()}), "-expand"}), "1");
    update();
    // With propagation off, the frame stays 180 wide after layout.
    EXPECT_EQ(tk({"winfo", "width", list->frame()}), "180");
    EXPECT_GT(std::stoi(tk({"winfo", "x", bar})), std::stoi(tk({"winfo", "x", list->path()})));

    // Display appends foreColor, value and textFont after the constructor's keys, in that order.
    EXPECT_EQ(list->properties().keys(), (std::vector<std::string>{"id", "width", "height", "posX", "posY",
                                                                   "backColor", "foreColor", "value", "textFont"}));
    // The stored value shares the list storage of the Value passed in.
    EXPECT_EQ(list->get_property("value").list_ptr(), values.list_ptr());
    EXPECT_EQ(list->get_property("textFont"),
              Value::map({{"bold", true}, {"italic", 0}, {"size", 11}, {"family", "DejaVu Sans"}}));
}

TEST_F(ListboxTest, EnoughItemsScrollThroughTheScrollBar) {
    List many;
    for (int i = 0; i < 40; ++i) many.push_back("item " + std::to_string(i));
    show(Value(many));
    update();
    // Tells the bar the list shows its first quarter; moveto 0.5 through the bar's command then
    // scrolls the list halfway: 40 x 0.5 = 20, so item 20 is nearest the top.
    tk({list->scrollbar(), "set", 0.0, 0.25});  // what the list box reports when drawn
    tk({"eval", cget(list->scrollbar(), "-command"), "moveto", 0.5});
    update();
    EXPECT_EQ(tk({list->path(), "nearest", 0}), "20");
    EXPECT_NE(tk({list->scrollbar(), "get"}), "0.0 0.25");
}

TEST_F(ListboxTest, ASecondDisplayAddsAScrollBarLeftOfTheFirst) {
    show(Value::list({"a"}));
    const std::string first = list->scrollbar();
    const std::string first_var = list->var();
    // Each display makes a new scroll bar and a new variable rather than reusing the first ones.
    show(Value::list({"b", "c"}), 13, "#000000");
    const std::string second = list->scrollbar();
    ASSERT_NE(second, first);
    EXPECT_NE(list->var(), first_var);
    EXPECT_EQ(items(), "b c");
    EXPECT_EQ(cget(list->path(), "-yscrollcommand"), second + " set");
    update();
    const int x_list = std::stoi(tk({"winfo", "x", list->path()}));
    const int x_second = std::stoi(tk({"winfo", "x", second}));
    const int x_first = std::stoi(tk({"winfo", "x", first}));
    // Side-right packing puts each later bar left of the earlier ones, giving list < second bar <
    // first bar in x. The list stays wider than 50 despite two bars.
    EXPECT_EQ(tk({"pack", "slaves", list->frame()}), first + " " + second + " " + list->path());
    EXPECT_EQ(tk({"winfo", "ismapped", second}), "1");
    EXPECT_LT(x_list, x_second);
    EXPECT_LT(x_second, x_first);
    EXPECT_GT(std::stoi(tk({"winfo", "width", list->path()})), 50);
    EXPECT_EQ(list->get_property("textFont/size"), Value(13));
}

TEST_F(ListboxTest, ARefusedDisplayChangesNothing) {
    // After one good display, a bad colour and a non-integer size fail in Tk, and a plain string
    // instead of a list fails as WrongTypeError. Variable, bar, text colour, frame children and
    // properties must all be as before.
    show(Value::list({"a", "b"}));
    const PropertyMap before = list->properties();
    const std::string var = list->var();
    const std::string bar = list->scrollbar();
    const std::string children = tk({"winfo", "children", list->frame()});
    EXPECT_THROW(show(Value::list({"x"}), 11, "no colour"), ToolkitError);
    EXPECT_THROW(show(Value::list({"x"}), "11.5"), ToolkitError);
    EXPECT_THROW(show("x y"), WrongTypeError);
    update();
    EXPECT_EQ(items(), "a b");  // the variable it reads is still there
    EXPECT_EQ(list->var(), var);
    EXPECT_EQ(list->scrollbar(), bar);
    EXPECT_EQ(cget(list->path(), "-fg"), "#2a4365");
    EXPECT_EQ(tk({"winfo", "children", list->frame()}), children);
    EXPECT_EQ(list->properties(), before);
}

TEST_F(ListboxTest, ValueShowsNewItemsThroughAVariableItKeeps) {
    show(Value::list({"a", "b", "c"}));
    const std::string var = list->var();
    tk({list->path(), "selection", "set", 1});
    EXPECT_EQ(list->get_property("value"), Value::list({"a", "b", "c"}));

    // The items change through a variable other than var(): -listvariable moves to a new name
    // while var() keeps the one display made.
    list->set_property("value", Value::list({"x", "y"}));
    update();
    EXPECT_EQ(items(), "x y");
    EXPECT_NE(cget(list->path(), "-listvariable"), var);
    EXPECT_EQ(list->var(), var);  // the attribute stays
    EXPECT_EQ(list->get_property("value"), Value::list({"x", "y"}));

    list->set_property("value", Value::list({"z"}));
    update();
    EXPECT_EQ(items(), "z");
    // Reading the variable with Tcl set gives the items as a Tcl list.
    EXPECT_EQ(tk({"set", cget(list->path(), "-listvariable")}), "z");

    // Not a list: stored, refused, the items stay.
    EXPECT_THROW(list->set_property("value", "p q"), WrongTypeError);
    // The refused string is still stored as the value.
    EXPECT_EQ(list->get_property("value"), Value("p q"));
    EXPECT_EQ(items(), "z");
}

TEST_F(ListboxTest, PropertiesBeforeDisplayActOnTheUnshownList) {
    // Before display, properties act on the unshown windows: items appear and the background and
    // frame width change, while the list stays unmanaged. A later display keeps the background set
    // here rather than the constructor's.
    list->set_property("value", Value::list({"early"}));
    list->set_property("backColor", "#123456");
    list->set_property("width", 500);
    EXPECT_EQ(items(), "early");
    EXPECT_EQ(cget(list->path(), "-bg"), "#123456");
    EXPECT_EQ(cget(list->list_frame(), "-width"), "500");
    EXPECT_EQ(tk({"winfo", "manager", list->path()}), "");
    show(Value::list({"a"}));
    EXPECT_EQ(cget(list->path(), "-bg"), "#123456");
}

TEST_F(ListboxTest, CalledByNameWithItsInterface) {
    // Builds the class by name from Value arguments, and calls methods by name. A display call
    // with too few arguments throws WrongTypeError.
    auto made = construct("CompiledListbox", {*screen, 3, "#ffffff", 0, 0, 100, 80});
    made->call("display_listbox", {Value::list({"n"}), "DejaVu Sans", 10, false, false, "#000000"});
    EXPECT_EQ(made->call("get_property", {"value"}), Value::list({"n"}));
    EXPECT_THROW(made->call("display_listbox", {Value::list({"n"})}), WrongTypeError);
}
