// CompiledRadioGroup: radio buttons sharing one variable in check_frame,
// the live "checkedBtn" key and the property rows.

#include <gtest/gtest.h>

#include "support/resources_fixture.hpp"

using namespace vistrel;
using namespace vistrel::testing;

namespace {

// Fixture: group "rg" at (15, 25), 160x120, with checkedBtn 2.
class RadioGroupTest : public ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        group = std::make_unique<CompiledRadioGroup>(*screen, "rg", "#ddeeff", 15, 25, 160, 120, 2);
    }
    // Each added button sits at (0, 0) in size 12, colour #222222, not bold and italic, anchored w
    // unless told otherwise.
    void add(const Value& val, const Value& text, const Value& anchor = "w") {
        group->display_radiobutton(val, text, Value::list({0, 0}), "DejaVu Sans", 12, "#222222", false, true, anchor);
    }
    void add_three() {
        add(1, "One");
        add(2, "Two");
        add(3, "Three");
    }
    // Reads the Tcl variable whose name value() returns; all of the group's buttons share it.
    std::string variable() { return tk({"set", group->value()}); }
    // Asks Tk for the resolved attribute of a button's font, e.g. "-slant".
    std::string font_of(const std::string& button, const char* what) {
        return tk({"font", "actual", cget(button, "-font"), what});
    }

    std::unique_ptr<CompiledRadioGroup> group;
};

}  // namespace

// The canvas is placed only by x and y (its place width and height are empty), while check_frame
// sits inside it at (1, 1) and is placed at the group's size.
TEST_F(RadioGroupTest, ConstructionHoldsCheckedBtnLiveAndZeroStored) {
    const std::string canvas = group->path();
    EXPECT_EQ(tk({"winfo", "parent", canvas}), ".");
    for (const auto& [k, v] : {std::pair{"-bg", "#ddeeff"}, {"-width", "160"}, {"-height", "120"}, {"-relief", "sunken"}})
        EXPECT_EQ(cget(canvas, k), v) << k;
    for (const auto& [k, v] : {std::pair{"-x", "15"}, {"-y", "25"}, {"-width", ""}, {"-height", ""}})
        EXPECT_EQ(place_value(canvas, k), v) << k;
    const std::string frame = group->check_frame();
    EXPECT_EQ(tk({"winfo", "parent", frame}), canvas);
    EXPECT_EQ(cget(frame, "-bg"), "#ddeeff");
    for (const auto& [k, v] : {std::pair{"-x", "1"}, {"-y", "1"}, {"-width", "160"}, {"-height", "120"}})
        EXPECT_EQ(place_value(frame, k), v) << k;

    EXPECT_EQ(group->properties().keys(),
              (std::vector<std::string>{"id", "width", "height", "backColor", "posX", "posY", "checkedBtn", "image",
                                        "background", "bgImageName", "textFont", "text", "foreColor", "group"}));
    // The constructed 2 lives in the variable, and get_property reads it from there; the stored
    // checkedBtn entry is 0.
    EXPECT_EQ(variable(), "2");
    EXPECT_EQ(group->get_property("checkedBtn"), Value(2));
    EXPECT_EQ(group->properties().at("checkedBtn"), Value(0));
    EXPECT_EQ(group->get_property("group"), Value(List{}));
    EXPECT_TRUE(group->radiobuttons().empty());
}

TEST_F(RadioGroupTest, DisplayRadiobuttonAddsButtonsBelowOneAnotherOnOneVariable) {
    const Value listed = group->get_property("group");  // the stored list itself
    add_three();
    const auto& buttons = group->radiobuttons();
    ASSERT_EQ(buttons.size(), 3u);
    // pack slaves lists the buttons in creation order, each packed to the top, so they stack
    // downwards.
    EXPECT_EQ(tk({"pack", "slaves", group->check_frame()}), buttons[0] + " " + buttons[1] + " " + buttons[2]);
    int n = 1;
    for (const std::string& b : buttons) {
        EXPECT_EQ(tk({"winfo", "class", b}), "Radiobutton");
        EXPECT_EQ(cget(b, "-variable"), group->value());
        // Values 1, 2, 3 come from add_three.
        EXPECT_EQ(cget(b, "-value"), std::to_string(n++));
        EXPECT_EQ(cget(b, "-padx"), "20");
        EXPECT_EQ(cget(b, "-fg"), "#222222");
        EXPECT_EQ(cget(b, "-bg"), "#ddeeff");
        EXPECT_EQ(font_of(b, "-family"), "DejaVu Sans");
        // is_italic true gives an italic slant.
        EXPECT_EQ(font_of(b, "-slant"), "italic");
        EXPECT_EQ(tk({"dict", "get", tk({"pack", "info", b}), "-anchor"}), "w");
        EXPECT_EQ(tk({"dict", "get", tk({"pack", "info", b}), "-side"}), "top");
    }
    EXPECT_EQ(cget(buttons[1], "-text"), "Two");
    // Each button appends a map holding only its text to the group list.
    EXPECT_EQ(listed, Value::list({Value::map({{"text", "One"}}), Value::map({{"text", "Two"}}),
                                   Value::map({{"text", "Three"}})}));
    // The font and colour arguments style the buttons only: the record keeps Arial and #000000.
    EXPECT_EQ(group->get_property("textFont/family"), Value("Arial"));
    EXPECT_EQ(group->get_property("foreColor"), Value("#000000"));

    // The user's choice is Tk's; the store keeps what was set.
    tk({buttons[2], "invoke"});
    EXPECT_EQ(group->get_property("checkedBtn"), Value(3));
    EXPECT_EQ(group->properties().at("checkedBtn"), Value(0));
    // Setting writes both the variable and the store, so a later invoke changes only the live
    // value.
    group->set_property("checkedBtn", 1);
    EXPECT_EQ(variable(), "1");
    EXPECT_EQ(group->get_property("checkedBtn"), Value(1));
    tk({buttons[1], "invoke"});
    EXPECT_EQ(group->get_property("checkedBtn"), Value(2));
    EXPECT_EQ(group->properties().at("checkedBtn"), Value(1));
}

TEST_F(RadioGroupTest, CheckedBtnTakesAnyValueAndReadingItBackMayFail) {
    add_three();
    group->set_property("checkedBtn", 9);  // no button has it: none selected
    EXPECT_EQ(group->get_property("checkedBtn"), Value(9));
    add(9, "Nine");  // selected from the start
    EXPECT_EQ(cget(group->radiobuttons().back(), "-value"), variable());
    // "4.0" reads back as the integer 4.
    group->set_property("checkedBtn", "4.0");
    EXPECT_EQ(group->get_property("checkedBtn"), Value(4));
    // The text is stored in the variable verbatim, not evaluated as a command. Reading it back as
    // an integer then fails with ToolkitError.
    group->set_property("checkedBtn", "[exec echo x]");
    EXPECT_EQ(variable(), "[exec echo x]");
    EXPECT_THROW(group->get_property("checkedBtn"), ToolkitError);
    // A number no 64-bit integer holds is refused too, never read as garbage.
    for (const Value& v : {Value("1e300"), Value("-inf"), Value("99999999999999999999"), Value(9.3e18)}) {
        group->set_property("checkedBtn", v);
        EXPECT_THROW(group->get_property("checkedBtn"), ToolkitError) << v.str();
    }
    // -9.2e18 lies within the 64-bit range (minimum about -9.22e18), so it reads back exactly;
    // 9.3e18 above lies outside it.
    group->set_property("checkedBtn", "-9.2e18");
    EXPECT_EQ(group->get_property("checkedBtn"), Value(std::int64_t{-9200000000000000000}));
    // Empty: no button is in Tk's tri-state look, since each one's tri-state
    // value is its own value, which selects it first.
    group->set_property("checkedBtn", "");
    for (const std::string& b : group->radiobuttons()) EXPECT_EQ(cget(b, "-tristatevalue"), cget(b, "-value"));
    // An empty value is no integer, so the read fails.
    EXPECT_THROW(group->get_property("checkedBtn"), ToolkitError);
}

TEST_F(RadioGroupTest, AFailedDisplayRadiobuttonAddsNothing) {
    add(1, "One");
    const PropertyMap before = group->properties();
    const std::string children = tk({"winfo", "children", group->check_frame()});
    // Tk makes a refused radio button's default variable ("selectedButton"): it does not stay.
    const std::string globals = tk({"lsort", tk({"info", "globals"})});
    // Two coords of the wrong length, a refused colour and an anchor that pack refuses.
    struct Case {
        Value coords, colour, anchor;
    };
    const Case cases[] = {
        {Value::list({0, 0, 0}), "#000000", "w"},
        {Value::list({0}), "#000000", "w"},
        {Value::list({0, 0}), "nocolour", "w"},
        {Value::list({0, 0}), "#000000", "middle"},  // refused by pack: the button goes again
    };
    // After each refusal the frame has no new child, the list still holds one button, the store is
    // unchanged and no new global is left.
    for (const Case& c : cases) {
        EXPECT_ANY_THROW(
            group->display_radiobutton(2, "Two", c.coords, "DejaVu Sans", 12, c.colour, false, false, c.anchor));
        EXPECT_EQ(tk({"winfo", "children", group->check_frame()}), children);
        EXPECT_EQ(group->radiobuttons().size(), 1u);
        EXPECT_EQ(group->properties(), before);
        EXPECT_EQ(tk({"lsort", tk({"info", "globals"})}), globals) << c.colour.str() << " " << c.anchor.str();
    }
    // A "group" that is no list any more: the button is shown and listed, then the append fails.
    group->set_property("group", "gone");
    EXPECT_THROW(add(2, "Two"), WrongTypeError);
    // The second button was kept before the append threw.
    EXPECT_EQ(group->radiobuttons().size(), 2u);
}

TEST_F(RadioGroupTest, PropertyRowsReachTheCanvasAndEveryButton) {
    add_three();
    const auto& buttons = group->radiobuttons();
    group->set_property("backColor", "#ffe4e1");
    EXPECT_EQ(cget(group->path(), "-bg"), "#ffe4e1");
    for (const std::string& b : buttons) EXPECT_EQ(cget(b, "-bg"), "#ffe4e1");
    // backColor reaches the canvas and every button; check_frame keeps the constructed colour.
    EXPECT_EQ(cget(group->check_frame(), "-bg"), "#ddeeff");
    // A button added later takes the stored colour, not the constructor's.
    add(4, "Four");  // takes the stored colour
    EXPECT_EQ(cget(buttons.back(), "-bg"), "#ffe4e1");

    group->set_property("foreColor", "#008000");
    for (const std::string& b : buttons) EXPECT_EQ(cget(b, "-fg"), "#008000");
    // A refused foreColor or backColor leaves every button as it was.
    EXPECT_THROW(group->set_property("foreColor", "nocolour"), ToolkitError);
    for (const std::string& b : buttons) EXPECT_EQ(cget(b, "-fg"), "#008000");
    EXPECT_THROW(group->set_property("backColor", "nocolour"), ToolkitError);
    EXPECT_EQ(cget(buttons[0], "-bg"), "#ffe4e1");

    // Any font key gives every button the record's whole font.
    group->set_property("textFont/size", 14);
    // The record's font is not italic, so the buttons lose their italic slant when it is applied.
    for (const std::string& b : buttons) {
        EXPECT_EQ(font_of(b, "-size"), "14");
        EXPECT_EQ(font_of(b, "-slant"), "roman");
        EXPECT_EQ(font_of(b, "-weight"), "normal");
    }
    const std::string font = cget(buttons[0], "-font");
    // A textAlign that names no alignment leaves the font option unchanged.
    group->set_property("textFont/textAlign", "not an alignment");
    EXPECT_EQ(cget(buttons[0], "-font"), font);

    // width and height reconfigure the canvas only: check_frame stays placed at 160 and
    // image/height stays 120.
    group->set_property("width", 300);
    group->set_property("height", 200);
    EXPECT_EQ(cget(group->path(), "-width"), "300");
    EXPECT_EQ(cget(group->path(), "-height"), "200");
    EXPECT_EQ(place_value(group->check_frame(), "-width"), "160");
    EXPECT_EQ(group->get_property("image/height"), Value(120));
    group->set_property("posY", 70);
    group->set_property("posX", 5);
    EXPECT_EQ(place_value(group->path(), "-x"), "5");
    EXPECT_EQ(place_value(group->path(), "-y"), "70");

    // text and group are only stored: the buttons keep their texts, and radiobuttons() still lists
    // four after the group is emptied.
    group->set_property("text", "caption");
    group->set_property("group", Value(List{}));
    EXPECT_EQ(cget(buttons[0], "-text"), "One");
    EXPECT_EQ(group->radiobuttons().size(), 4u);

    // The variable goes with the widget.
    const std::string name = group->value();
    group.reset();
    // Once the group is destroyed, the shared variable no longer exists.
    EXPECT_EQ(tk({"info", "exists", name}), "0");
}
