// CompiledCombobox: what Tk holds after construction, display_combobox and
// each property change, and what a refused value leaves.

#include <gtest/gtest.h>

#include "support/tk_fixture.hpp"

using namespace vistrel;
using namespace vistrel::testing;

namespace {

// Each test gets a fresh combobox c1 at 15,25 sized 180x28 on the root.
class ComboboxTest : public TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        box = std::make_unique<CompiledCombobox>(*screen, "c1", 15, 25, 180, 28);
    }
    // Fills the box with three choices, a 13-point DejaVu Sans font and the readonly state; bold
    // defaults to true.
    void show(const Value& bold = true) {
        box->display_combobox("DejaVu Sans", 13, bold, false, Value::list({"one", "two", "three"}), "readonly",
                              "MiddleLeft");
    }
    // Reads one attribute of the font Tk actually resolved for the widget's -font, so the checks
    // see what is drawn, not what was asked for.
    std::string font(const char* option) { return tk({"font", "actual", cget(box->path(), "-font"), option}); }

    std::unique_ptr<CompiledCombobox> box;
};

}  // namespace

// A new box is a ttk combobox placed on the root; its -textvariable is the variable named by
// selected_value, which starts empty, and only the five geometry keys are stored.
TEST_F(ComboboxTest, ConstructionPlacesAnEmptyComboBoxOnItsOwnVariable) {
    EXPECT_EQ(tk({"winfo", "class", box->path()}), "TCombobox");
    EXPECT_EQ(tk({"winfo", "parent", box->path()}), ".");
    EXPECT_EQ(cget(box->path(), "-textvariable"), box->selected_value());
    EXPECT_EQ(tk({"set", box->selected_value()}), "");
    EXPECT_EQ(cget(box->path(), "-values"), "");
    for (const auto& [k, v] : {std::pair{"-x", "15"}, {"-y", "25"}, {"-width", "180"}, {"-height", "28"}})
        EXPECT_EQ(place_value(box->path(), k), v) << k;
    EXPECT_EQ(box->properties().keys(), (std::vector<std::string>{"id", "width", "height", "posX", "posY"}));
    EXPECT_EQ(box->get_property("width"), Value(180));
}

// A non-numeric position or size throws, and the root's child list is compared to show that no
// half-built window stays behind.
TEST_F(ComboboxTest, RefusedConstructorValuesFailAndLeaveNoWindow) {
    const std::string before = tk({"winfo", "children", "."});
    EXPECT_THROW(CompiledCombobox(*screen, 2, 0, "top", 10, 10), ToolkitError);
    EXPECT_THROW(CompiledCombobox(*screen, 2, 0, 0, "wide", 10), ToolkitError);
    EXPECT_EQ(tk({"winfo", "children", "."}), before);
}

// The string "yes" is taken as bold and gives a bold font, and display adds state, value and
// textFont to the store.
TEST_F(ComboboxTest, DisplayGivesChoicesFontAndStateAndStoresThem) {
    show("yes");
    EXPECT_EQ(cget(box->path(), "-values"), "one two three");
    EXPECT_EQ(cget(box->path(), "-state"), "readonly");
    EXPECT_EQ(font("-family"), "DejaVu Sans");
    EXPECT_EQ(font("-size"), "13");
    EXPECT_EQ(font("-weight"), "bold");
    EXPECT_EQ(font("-slant"), "roman");
    EXPECT_EQ(box->properties().keys(), (std::vector<std::string>{"id", "width", "height", "posX", "posY", "state",
                                                                  "value", "textFont"}));
    EXPECT_EQ(box->get_property("value"), Value::list({"one", "two", "three"}));
    // Bold and italic as the host gave them; textAlign only stored.
    EXPECT_EQ(box->get_property("textFont"), Value::map({{"bold", "yes"},
                                                         {"italic", false},
                                                         {"size", 13},
                                                         {"family", "DejaVu Sans"},
                                                         {"textAlign", "MiddleLeft"}}));
    // The user's choice goes to the variable; "value" stays the choices.
    tk({box->path(), "current", 1});
    // Index 1 is the second choice, so the variable reads "two".
    EXPECT_EQ(tk({"set", box->selected_value()}), "two");
    EXPECT_EQ(box->get_property("value"), Value::list({"one", "two", "three"}));
}

// Brackets, a dollar sign, a lone brace and a space each come back as one list element, unchanged,
// so nothing in them is run or substituted.
TEST_F(ComboboxTest, TextReachesTkLiterally) {
    const Value hostile = Value::list({"[exec rm -rf ~]", "{", "$HOME", "a b"});
    box->display_combobox("DejaVu Sans", 10, false, false, hostile, "normal", "");
    EXPECT_EQ(tk({"llength", cget(box->path(), "-values")}), "4");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tk({"lindex", cget(box->path(), "-values"), i}), hostile.as_list()[i].as_string());
    box->set_property("state", "[exec false]");  // Tk keeps any text and draws the state it had
    EXPECT_EQ(cget(box->path(), "-state"), "[exec false]");
}

// Both failing displays throw before anything changes: the store, the choices, the font and the
// readonly state all match what the first show left.
TEST_F(ComboboxTest, RefusedDisplayLeavesWidgetAndStoreAsTheyWere) {
    show();
    const PropertyMap before = box->properties();
    const std::string values = cget(box->path(), "-values");
    const std::string font_before = cget(box->path(), "-font");
    // A size that is no whole number, and a list Tk cannot read.
    EXPECT_THROW(box->display_combobox("Arial", "big", false, false, Value::list({"x"}), "normal", ""), ToolkitError);
    EXPECT_THROW(box->display_combobox("Arial", 9, false, false, "{", "normal", ""), ToolkitError);
    EXPECT_EQ(box->properties(), before);
    EXPECT_EQ(cget(box->path(), "-values"), values);
    EXPECT_EQ(cget(box->path(), "-font"), font_before);
    EXPECT_EQ(cget(box->path(), "-state"), "readonly");
}

// Each flat key is set, then read back both from Tk and from the store; options starting with
// "place " are read from the place geometry rather than from the widget.
TEST_F(ComboboxTest, FlatKeysReachTheirOptions) {
    struct Case {
        const char* key;
        Value value;
        const char* option;  // a -option of the combo box, or a place key
        const char* shown;
    } cases[] = {
        {"width", 12, "-width", "12"},
        {"width", 40000, "-width", "40000"},  // characters, not pixels
        {"height", 5, "-height", "5"},
        {"height", 40000, "-height", "40000"},  // rows, not pixels
        {"posX", 40, "place -x", "40"},
        {"posY", 60, "place -y", "60"},
        {"value", Value::list({"red", "green"}), "-values", "red green"},
        {"state", "disabled", "-state", "disabled"},
    };
    for (const Case& c : cases) {
        box->set_property(c.key, c.value);
        const std::string option = c.option;
        // substr(6) drops the "place " prefix, leaving "-x" or "-y" for place_value.
        const std::string shown = option.starts_with("place ") ? place_value(box->path(), option.substr(6))
                                                               : cget(box->path(), option);
        EXPECT_EQ(shown, c.shown) << c.key;
        EXPECT_EQ(box->get_property(c.key), c.value) << c.key;
    }
    // The placed pixel size stays what the constructor gave.
    EXPECT_EQ(place_value(box->path(), "-width"), "180");
    EXPECT_EQ(place_value(box->path(), "-height"), "28");
}

// The full configure listing is unchanged, foreColor keeps even a name Tk would not accept, and
// setting id is ignored, since it still reads c1.
TEST_F(ComboboxTest, ColoursAndIdAreStoredOrIgnoredAndChangeNothing) {
    show();
    const std::string config = tk({box->path(), "configure"});
    box->set_property("backColor", "#ff0000");
    box->set_property("foreColor", "nocolour");
    box->set_property("id", "other");
    EXPECT_EQ(tk({box->path(), "configure"}), config);
    EXPECT_EQ(box->get_property("foreColor"), Value("nocolour"));
    EXPECT_EQ(box->get_property("id"), Value("c1"));
}

// Each textFont/ path updates one field of the stored record and then rebuilds the font from the
// whole record, so family and size carry over when only bold changes.
TEST_F(ComboboxTest, TextFontPathsBuildTheFontAgainFromTheRecord) {
    show(true);
    box->set_property("textFont/bold", false);
    EXPECT_EQ(font("-weight"), "normal");
    EXPECT_EQ(font("-family"), "DejaVu Sans");
    EXPECT_EQ(font("-size"), "13");
    EXPECT_EQ(box->get_property("textFont/bold"), Value(false));
    box->set_property("textFont/size", 16);
    EXPECT_EQ(font("-size"), "16");

    // No alignment is applied; an empty key is stored and changes nothing.
    const std::string config = tk({box->path(), "configure"});
    box->set_property("textFont/textAlign", "BottomRight");
    box->set_property("textFont/", "x");
    EXPECT_EQ(tk({box->path(), "configure"}), config);
    EXPECT_EQ(box->get_property("textFont/"), Value("x"));

    // A record the host stores itself changes nothing until a path uses it.
    box->set_property("textFont", Value::map({{"bold", true}, {"italic", true}, {"size", 9}, {"family", "DejaVu Serif"}}));
    EXPECT_EQ(font("-size"), "16");
    box->set_property("textFont/italic", true);
    // The rebuild takes the family from the record stored whole, not just the field the path
    // named.
    EXPECT_EQ(font("-family"), "DejaVu Serif");
    EXPECT_EQ(font("-slant"), "italic");

    // A record without a font key fails after storing.
    box->set_property("textFont", Value::map({{"bold", true}}));
    EXPECT_THROW(box->set_property("textFont/italic", true), MissingKeyError);
    EXPECT_EQ(box->get_property("textFont/italic"), Value(true));

    // A second display replaces the record whole.
    show();
    // The keys come back in the order display writes them.
    EXPECT_EQ(box->get_property("textFont").as_map().keys(),
              (std::vector<std::string>{"bold", "italic", "size", "family", "textAlign"}));
}

// Before display there is no textFont record, so a path into it fails on both read and write and
// leaves the store as it was.
TEST_F(ComboboxTest, TextFontPathBeforeDisplayIsAMissingKeyAndStoresNothing) {
    const PropertyMap before = box->properties();
    EXPECT_THROW(box->set_property("textFont/bold", true), MissingKeyError);
    EXPECT_THROW(box->get_property("textFont/bold"), MissingKeyError);
    EXPECT_EQ(box->properties(), before);
    // Plain keys work before display.
    box->set_property("value", Value::list({"a"}));
    EXPECT_EQ(cget(box->path(), "-values"), "a");
}

// Unlike a refused display, a refused set_property keeps the new value in the store even though Tk
// rejected it.
TEST_F(ComboboxTest, RefusedPropertyValueIsStoredAndReported) {
    // Tk counts the width in characters: a screen distance is no count.
    for (const Value& width : {Value("wide"), Value("2c")}) {
        EXPECT_THROW(box->set_property("width", width), ToolkitError) << width.str();
        EXPECT_EQ(box->get_property("width"), width);
    }
    // A lone brace is no valid Tcl list, so -values rejects it, yet the store still reports the
    // brace.
    EXPECT_THROW(box->set_property("value", "{"), ToolkitError);
    EXPECT_EQ(box->get_property("value"), Value("{"));
}

// The drop-down list shows "height" rows, or every choice when there are
// fewer or when "height" is 0 or less. One taller than X takes would end
// the process when the user opens it.
TEST_F(ComboboxTest, ADropDownListTallerThanXTakesIsRefused) {
    List many;
    for (int i = 0; i < 3000; ++i) many.push_back(Value(std::to_string(i)));
    const Value choices(many);
    const Value few = Value::list({"a", "b"});

    // Display does not refuse 3000 choices here because the height is still ttk's default of 10,
    // so only 10 rows would show.
    box->display_combobox("DejaVu Sans", 10, false, false, choices, "readonly", "");
    EXPECT_EQ(cget(box->path(), "-height"), "10");
    // Rows shown are min(height, choices), or all choices when height is 0 or less; with 3000
    // choices, height 1000 shows 1000 rows and is taken, while 3000, 40000, 0 or -1 would show all
    // 3000 and are refused; once only two choices remain, 0 and 40000 show two rows and pass.
    struct Case {
        const char* key;
        Value value;
        bool refused;
    } cases[] = {{"height", 3000, true},   {"height", 40000, true}, {"height", 0, true},
                 {"height", -1, true},     {"height", 1000, false}, {"height", 10, false},
                 {"value", few, false},    {"height", 0, false},    {"height", 40000, false},
                 {"value", choices, true}, {"height", 3000, false}, {"value", choices, true}};
    // A refused set throws WrongTypeError and leaves Tk's height and choice count as they were,
    // yet in both branches the store takes the value, as the read after the branch shows.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.str().substr(0, 20));
        const std::string height = cget(box->path(), "-height");
        const std::string length = tk({"llength", cget(box->path(), "-values")});
        if (c.refused) {
            EXPECT_THROW(box->set_property(c.key, c.value), WrongTypeError);
            EXPECT_EQ(cget(box->path(), "-height"), height);
            EXPECT_EQ(tk({"llength", cget(box->path(), "-values")}), length);
        } else {
            box->set_property(c.key, c.value);
        }
        EXPECT_EQ(box->get_property(c.key), c.value);
    }
    // Left with "height" 3000 and two choices: a display with all of them is
    // refused whole.
    const PropertyMap before = box->properties();
    EXPECT_THROW(box->display_combobox("DejaVu Sans", 12, true, false, choices, "normal", ""), WrongTypeError);
    EXPECT_EQ(box->properties(), before);
    EXPECT_EQ(cget(box->path(), "-state"), "readonly");
    EXPECT_EQ(tk({"llength", cget(box->path(), "-values")}), "2");

    // What is taken opens: 3000 choices, 10 rows at a time.
    box->set_property("height", 10);
    box->set_property("value", choices);
    update();
    // Opens the drop-down through ttk's own procedure; a popdown under 1000 pixels tall shows the
    // list did not grow to all 3000 rows.
    tk({"ttk::combobox::Post", box->path()});
    update();
    EXPECT_LT(std::stoi(tk({"winfo", "height", tk({"ttk::combobox::PopdownWindow", box->path()})})), 1000);
    tk({"ttk::combobox::Unpost", box->path()});
}

// Built and called by name with the same arguments as the typed API; italic true gives an italic
// slant, and a call with only two of the seven arguments is refused as a wrong type.
TEST_F(ComboboxTest, ByNameCallMatchesTheTyped) {
    auto named = construct("CompiledCombobox", {*screen, "n", 1, 2, 100, 24});
    named->call("display_combobox", {"DejaVu Sans", 11, false, true, Value::list({"p", "q"}), "normal", ""});
    const std::string path = named->window()->path();
    EXPECT_EQ(cget(path, "-values"), "p q");
    EXPECT_EQ(tk({"font", "actual", cget(path, "-font"), "-slant"}), "italic");
    EXPECT_THROW(named->call("display_combobox", {"DejaVu Sans", 11}), WrongTypeError);
}
