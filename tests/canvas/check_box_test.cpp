// CompiledCheckBox: the canvas and its check_frame, the check buttons and
// their variables, the live "checked" key and the property rows.

#include <gtest/gtest.h>

#include "support/resources_fixture.hpp"

using namespace vistrel;
using namespace vistrel::testing;

namespace {

// Each test starts from a fresh check box whose constructor tick is false; tests needing another
// tick replace box through make.
class CheckBoxTest : public ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        box = make(false);
    }
    // The tick is taken as any Value so CheckedConversionTable can hand every case to the
    // constructor; the fixed "state" is what the checkState key reports.
    std::unique_ptr<CompiledCheckBox> make(Value checked) {
        return std::make_unique<CompiledCheckBox>(*screen, "cb", "#e0e0e0", 30, 40, 180, 60, "state", checked);
    }
    // Font arguments are DejaVu Serif, size 13, bold on and italic off, which is what the button's
    // font is checked against; the coordinates are two strings and display_checkbox accepts them,
    // while a three-element list is refused before anything is made.
    void show(const Value& text = "Tick me", const Value& colour = "#aa0000", const Value& anchor = "w") {
        box->display_checkbox(text, Value::list({"any", "kind"}), "DejaVu Serif", 13, colour, true, false, anchor);
    }
    // What the check button's variable holds, read by name from Tk.
    std::string variable_of(const std::string& button) { return tk({"set", cget(button, "-variable")}); }
    // Runs f and returns the member name carried by an exception of type E, or "no failure" when f
    // returns; an exception of any other type propagates to the test.
    template <class E>
    std::string member_of_failure(const std::function<void()>& f) {
        try {
            f();
        } catch (const E& e) {
            return e.member();
        }
        return "no failure";
    }

    // Held by unique_ptr so tests can replace or reset it; reset destroys the widget, and with it
    // every Tcl variable its check buttons used.
    std::unique_ptr<CompiledCheckBox> box;
};

}  // namespace

TEST_F(CheckBoxTest, ConstructionPlacesTheCanvasAndCheckFrame) {
    const std::string canvas = box->path();
    EXPECT_EQ(tk({"winfo", "class", canvas}), "Canvas");
    EXPECT_EQ(tk({"winfo", "parent", canvas}), ".");
    // The canvas carries the constructor's colour and size as its own options, with a sunken
    // relief that no argument sets.
    for (const auto& [k, v] : {std::pair{"-bg", "#e0e0e0"}, {"-width", "180"}, {"-height", "60"}, {"-relief", "sunken"}})
        EXPECT_EQ(cget(canvas, k), v) << k;
    // The canvas is placed with x and y only: its own options size it.
    for (const auto& [k, v] : {std::pair{"-x", "30"}, {"-y", "40"}, {"-width", ""}, {"-height", ""}})
        EXPECT_EQ(place_value(canvas, k), v) << k;

    const std::string frame = box->check_frame();
    EXPECT_EQ(tk({"winfo", "class", frame}), "Frame");
    EXPECT_EQ(tk({"winfo", "parent", frame}), canvas);
    EXPECT_EQ(cget(frame, "-bg"), "#e0e0e0");
    // check_frame sits at (1, 1) inside the canvas and, unlike the canvas, is placed with the
    // constructor's full width and height.
    for (const auto& [k, v] : {std::pair{"-x", "1"}, {"-y", "1"}, {"-width", "180"}, {"-height", "60"}})
        EXPECT_EQ(place_value(frame, k), v) << k;
    // No check button exists before display_checkbox, so the frame has no children and checkbox()
    // and value() are empty strings.
    EXPECT_EQ(tk({"winfo", "children", frame}), "");
    EXPECT_EQ(box->checkbox(), "");
    EXPECT_EQ(box->value(), "");

    // The store lists its keys in this order; checked holds the constructor's false, and textFont,
    // text and foreColor start from defaults rather than from any call.
    EXPECT_EQ(box->properties().keys(),
              (std::vector<std::string>{"id", "width", "height", "backColor", "posX", "posY", "checkState", "checked",
                                        "image", "background", "bgImageName", "textFont", "text", "foreColor"}));
    EXPECT_EQ(box->get_property("checkState"), Value("state"));
    EXPECT_EQ(box->properties().at("checked"), Value(false));
    EXPECT_EQ(box->get_property("textFont"), Value::map({{"bold", false},
                                                         {"italic", false},
                                                         {"size", 12},
                                                         {"family", "Arial"},
                                                         {"textAlign", ""}}));
    EXPECT_EQ(box->get_property("foreColor"), Value("#000000"));
}

TEST_F(CheckBoxTest, BeforeDisplayCheckboxTheButtonKeysFailNamingTheMember) {
    // Live "checked" has no variable yet; the store still answers for the rest.
    EXPECT_EQ(member_of_failure<MissingMemberError>([&] { box->get_property("checked"); }), "value");
    EXPECT_EQ(box->get_property("text"), Value(""));
    // The failed set still writes the store: checked reads true afterwards although no variable
    // took it.
    EXPECT_EQ(member_of_failure<MissingMemberError>([&] { box->set_property("checked", true); }), "value");
    EXPECT_EQ(box->properties().at("checked"), Value(true));
    // text and foreColor need the check button, so they fail naming checkbox, yet the value is
    // stored as well.
    for (const char* key : {"text", "foreColor"})
        EXPECT_EQ(member_of_failure<MissingMemberError>([&] { box->set_property(key, "x"); }), "checkbox") << key;
    EXPECT_EQ(box->properties().at("text"), Value("x"));
    EXPECT_EQ(member_of_failure<MissingMemberError>([&] { box->set_property("textFont/size", 14); }), "checkbox");
    // backColor is applied to the canvas before the missing button is reached, so the canvas
    // colour changes despite the exception.
    EXPECT_EQ(member_of_failure<MissingMemberError>([&] { box->set_property("backColor", "#102030"); }),
              "checkbox");
    EXPECT_EQ(cget(box->path(), "-bg"), "#102030");  // the canvas took it first
    box->set_property("textFont/textAlign", "Nowhere");  // stored, applies to nothing

    // display_checkbox starts from the constructor's tick and shows its own text.
    show();
    EXPECT_EQ(box->get_property("checked"), Value(false));
    // The text argument wins over the "x" stored in the text key earlier.
    EXPECT_EQ(cget(box->checkbox(), "-text"), "Tick me");
}

TEST_F(CheckBoxTest, DisplayCheckboxMakesAButtonBoundToANewVariable) {
    box = make("yes");
    // The text is full of Tcl syntax; it must reach the button as those exact characters, neither
    // evaluated nor substituted.
    show("[exec rm -rf ~] {x} $HOME", "#aa0000", "w");
    const std::string button = box->checkbox();
    EXPECT_EQ(tk({"winfo", "class", button}), "Checkbutton");
    EXPECT_EQ(tk({"winfo", "parent", button}), box->check_frame());
    EXPECT_EQ(cget(button, "-text"), "[exec rm -rf ~] {x} $HOME");
    EXPECT_EQ(cget(button, "-fg"), "#aa0000");
    EXPECT_EQ(cget(button, "-anchor"), "w");
    // The button's -variable is the name value() reports, so later reads and writes of checked go
    // through this Tcl variable.
    EXPECT_EQ(cget(button, "-variable"), box->value());
    const std::string font = cget(button, "-font");
    EXPECT_EQ(tk({"font", "actual", font, "-family"}), "DejaVu Serif");
    EXPECT_EQ(tk({"font", "actual", font, "-size"}), "13");
    EXPECT_EQ(tk({"font", "actual", font, "-weight"}), "bold");
    EXPECT_EQ(tk({"font", "actual", font, "-slant"}), "roman");
    // pack info returns an option list that Tcl's dict get can read key by key.
    const std::string pack = tk({"pack", "info", button});
    EXPECT_EQ(tk({"dict", "get", pack, "-side"}), "left");
    EXPECT_EQ(tk({"dict", "get", pack, "-fill"}), "both");
    EXPECT_EQ(tk({"dict", "get", pack, "-anchor"}), "w");
    EXPECT_EQ(tk({"dict", "get", pack, "-expand"}), "0");

    // The constructor's "yes" is ticked, as the text Tk's button compares with.
    EXPECT_EQ(variable_of(button), "1");
    // get_property reads the live variable and turns "1" into true.
    EXPECT_EQ(box->get_property("checked"), Value(true));
    EXPECT_EQ(box->get_property("text"), Value("[exec rm -rf ~] {x} $HOME"));
    // display_checkbox rewrites textFont from its own arguments and sets textAlign to
    // MiddleCenter, whereas the colour argument does not reach the foreColor key.
    EXPECT_EQ(box->get_property("textFont"), Value::map({{"bold", true},
                                                         {"italic", false},
                                                         {"size", 13},
                                                         {"family", "DejaVu Serif"},
                                                         {"textAlign", "MiddleCenter"}}));
    EXPECT_EQ(box->get_property("foreColor"), Value("#000000"));  // not written
}

TEST_F(CheckBoxTest, LiveCheckedFollowsTkOwnInvoke) {
    show();
    // Tk's invoke toggles the variable directly; the live checked follows it while the stored key
    // keeps the last value set through set_property.
    tk({box->checkbox(), "invoke"});
    EXPECT_EQ(box->get_property("checked"), Value(true));
    EXPECT_EQ(box->properties().at("checked"), Value(false));
    tk({box->checkbox(), "invoke"});
    EXPECT_EQ(box->get_property("checked"), Value(false));
    // "on" ticks the box, so the next invoke clears it, and the store keeps the raw string rather
    // than a bool.
    box->set_property("checked", "on");
    tk({box->checkbox(), "invoke"});
    EXPECT_EQ(box->get_property("checked"), Value(false));
    EXPECT_EQ(box->properties().at("checked"), Value("on"));
}

// Every value "checked" may be set to: the variable's text after it, the
// live value, or the failure (the tick then unchanged).
TEST_F(CheckBoxTest, CheckedConversionTable) {
    // A check button must exist, since setting checked writes its variable.
    show();
    struct Case {
        Value value;
        const char* variable;  // nullptr: refused with a ToolkitError
        const char* message = nullptr;  // for a refused string: Tcl's own words
    };
    // A string counts only when it is a boolean word or "1"/"0": Tcl's strict
    // reading, not Tcl_GetBooleanFromObj's, which takes any number.
    const std::string long_word(60, 'x');
    const std::string cut_message = "expected boolean value but got \"" + std::string(50, 'x') + "\"";
    // Bools and integers go by truth, so 7 and -1 tick; strings may be a boolean word or a unique
    // prefix of one in any case, which is why "o", shared by on and off, is refused; doubles,
    // none, lists and maps are refused whatever their value.
    const Case cases[] = {
        {true, "1"},     {false, "0"},   {1, "1"},     {0, "0"},       {7, "1"},       {-1, "1"},
        {"1", "1"},      {"0", "0"},     {"yes", "1"}, {"No", "0"},    {"TRUE", "1"},  {"false", "0"},
        {"On", "1"},     {"off", "0"},   {"y", "1"},   {"f", "0"},     {"ye", "1"},    {"tR", "1"},
        {"n", "0"},      {"of", "0"},    {"FAL", "0"},
        {"", nullptr, R"(expected boolean value but got "")"},
        {"maybe", nullptr, R"(expected boolean value but got "maybe")"},
        {"o", nullptr, R"(expected boolean value but got "o")"},
        {"yess", nullptr, R"(expected boolean value but got "yess")"},
        {"2", nullptr, R"(expected boolean value but got "2")"},
        {"-1", nullptr, R"(expected boolean value but got "-1")"},
        {"1.5", nullptr, R"(expected boolean value but got "1.5")"},
        {"1.0", nullptr, R"(expected boolean value but got "1.0")"},
        {" 1 ", nullptr, R"(expected boolean value but got " 1 ")"},
        {"0x10", nullptr, R"(expected boolean value but got "0x10")"},
        {"01", nullptr, R"(expected boolean value but got "01")"},
        // Cut at 50 characters, as Tcl cuts them.
        {long_word, nullptr, cut_message.c_str()},
        {1.0, nullptr}, {0.0, nullptr}, {none, nullptr},
        {Value::list({1}), nullptr},  {Value::map({{"a", 1}}), nullptr},
    };
    // Tcl's own refusal of a string has these words.
    tk({"set", "word", long_word});
    // Runs Tcl's own boolean test on the long word to confirm the expected message, cut at 50
    // characters, is Tcl's wording and not the widget's.
    tk({"catch", "if {$word} {}", "message"});
    EXPECT_EQ(tk({"set", "message"}), cut_message);
    const auto refusal = [](const std::function<void()>& f) -> std::string {
        try {
            f();
        } catch (const ToolkitError& e) {
            return e.what();
        }
        return "not refused";
    };
    // Every case runs over both starting ticks, so a refusal is seen to leave either one
    // unchanged.
    for (const Case& c : cases) {
        for (const char* before : {"0", "1"}) {
            box->set_property("checked", std::string(before) == "1");
            SCOPED_TRACE(c.value.kind_name() + std::string(" ") + c.value.str() + " over " + before);
            if (c.variable) {
                box->set_property("checked", c.value);
                EXPECT_EQ(variable_of(box->checkbox()), c.variable);
                EXPECT_EQ(box->get_property("checked"), Value(std::string(c.variable) == "1"));
            } else {
                const std::string message = refusal([&] { box->set_property("checked", c.value); });
                // Cases with no message only need some refusal; comparing the message with itself
                // lets any text pass, and the next check rules out no refusal at all.
                EXPECT_EQ(message, c.message ? c.message : message);
                EXPECT_NE(message, "not refused");
                EXPECT_EQ(variable_of(box->checkbox()), before);
            }
            EXPECT_EQ(box->properties().at("checked"), c.value);  // stored either way
        }
    }
    // The constructor's value goes through the same conversion.
    for (const Case& c : cases) {
        // The constructor takes every value; the conversion, and so any refusal, happens only when
        // display_checkbox builds the variable.
        box = make(c.value);
        SCOPED_TRACE(c.value.str());
        if (c.variable) {
            show();
            EXPECT_EQ(variable_of(box->checkbox()), c.variable);
        } else {
            const std::string message = refusal([&] { show(); });
            EXPECT_EQ(message, c.message ? c.message : message);
            EXPECT_NE(message, "not refused");
            // A refused constructor tick leaves no button and no variable: value() stays empty and
            // the frame has no children.
            EXPECT_EQ(box->value(), "");
            EXPECT_EQ(tk({"winfo", "children", box->check_frame()}), "");
        }
    }
}

TEST_F(CheckBoxTest, LaterCheckButtonsStartFromTheConstructorAndEarlierOnesKeepTheirTick) {
    show("First");
    const std::string first = box->checkbox();
    // This write reaches the first button's variable, the only one so far.
    box->set_property("checked", true);
    // A second call makes a new button and variable, seeded again from the constructor's false
    // rather than the tick just set.
    box->display_checkbox("Second", Value::list({0, 0}), "DejaVu Sans", 11, "#000000", false, true);
    const std::string second = box->checkbox();
    EXPECT_NE(second, first);
    EXPECT_NE(cget(second, "-variable"), cget(first, "-variable"));
    // Buttons are packed in creation order; from now on checkbox(), text and checked refer to the
    // newest one only.
    EXPECT_EQ(tk({"pack", "slaves", box->check_frame()}), first + " " + second);
    // The first button keeps its variable, and so its tick.
    EXPECT_EQ(variable_of(first), "1");
    EXPECT_EQ(variable_of(second), "0");
    EXPECT_EQ(box->get_property("checked"), Value(false));
    box->set_property("checked", true);
    box->set_property("text", "Newest");
    EXPECT_EQ(cget(first, "-text"), "First");
    EXPECT_EQ(cget(second, "-text"), "Newest");
    // Invoking the older button changes only its own variable, so checked still reports the newest
    // one's true.
    tk({first, "invoke"});
    EXPECT_EQ(variable_of(first), "0");
    EXPECT_EQ(box->get_property("checked"), Value(true));

    // Every variable goes with the widget.
    const std::string v1 = cget(first, "-variable"), v2 = cget(second, "-variable");
    box.reset();
    EXPECT_EQ(tk({"info", "exists", v1}), "0");
    EXPECT_EQ(tk({"info", "exists", v2}), "0");
}

TEST_F(CheckBoxTest, AFailedDisplayCheckboxKeepsTheButtonAndVariableItHad) {
    show("Kept");
    box->set_property("checked", true);
    const std::string button = box->checkbox();
    const std::string variable = box->value();
    // The whole property store is copied so each failure can be shown to have written nothing.
    const PropertyMap before = box->properties();
    // Tk makes a refused check button's default variable (its own name): none stays.
    const std::string globals = tk({"lsort", tk({"info", "globals"})});
    struct Case {
        Value colour, anchor, coords;
    };
    const Case cases[] = {
        {"nocolour", "w", Value::list({0, 0})},      // refused by the check button
        {"#000000", "middle", Value::list({0, 0})},  // refused by the check button
        {"#000000", "w", Value::list({0, 0, 0})},    // before anything is made
    };
    // After every failure the button, variable, frame children, store and Tcl globals must equal
    // what they were, and the kept variable must still answer to writes of checked.
    for (const Case& c : cases) {
        EXPECT_ANY_THROW(box->display_checkbox("New", c.coords, "DejaVu Sans", 12, c.colour, false, false, c.anchor));
        EXPECT_EQ(box->checkbox(), button);
        EXPECT_EQ(box->value(), variable);
        EXPECT_EQ(tk({"winfo", "children", box->check_frame()}), button);
        EXPECT_EQ(box->properties(), before);
        EXPECT_EQ(tk({"lsort", tk({"info", "globals"})}), globals) << c.colour.str() << " " << c.anchor.str();
        EXPECT_EQ(box->get_property("checked"), Value(true));
        box->set_property("checked", false);
        EXPECT_EQ(variable_of(button), "0");
        box->set_property("checked", true);
    }
    // A size of "big" is refused with ToolkitError, again leaving the old button current.
    EXPECT_THROW(box->display_checkbox("x", Value::list({0, 0}), "DejaVu Sans", "big", "#000000", 0, 0),
                 ToolkitError);
    EXPECT_EQ(box->checkbox(), button);
}

TEST_F(CheckBoxTest, PropertyRowsReachTheCanvasAndTheNewestCheckButton) {
    show();
    const std::string button = box->checkbox();
    box->set_property("width", 250);
    box->set_property("height", 80);
    box->set_property("backColor", "#fafad2");
    EXPECT_EQ(cget(box->path(), "-width"), "250");
    EXPECT_EQ(cget(box->path(), "-height"), "80");
    EXPECT_EQ(cget(box->path(), "-bg"), "#fafad2");
    // backColor reaches the canvas and the newest button, but not check_frame, as the next comment
    // records.
    EXPECT_EQ(cget(button, "-bg"), "#fafad2");
    // check_frame keeps what the constructor gave it, and so does the image record.
    EXPECT_EQ(cget(box->check_frame(), "-bg"), "#e0e0e0");
    EXPECT_EQ(place_value(box->check_frame(), "-width"), "180");
    EXPECT_EQ(place_value(box->check_frame(), "-height"), "60");
    EXPECT_EQ(box->get_property("image/width"), Value(180));

    // posX and posY re-place the canvas with x and y only, so no -width appears in its place
    // options.
    box->set_property("posY", 55);
    box->set_property("posX", 12);
    EXPECT_EQ(place_value(box->path(), "-x"), "12");
    EXPECT_EQ(place_value(box->path(), "-y"), "55");
    EXPECT_EQ(place_value(box->path(), "-width"), "");

    // Tcl-special characters in text reach -text literally.
    box->set_property("text", "{unbalanced [literal");
    EXPECT_EQ(cget(button, "-text"), "{unbalanced [literal");
    box->set_property("foreColor", "#0000ff");
    EXPECT_EQ(cget(button, "-fg"), "#0000ff");
    // A refused colour throws and leaves the button's -bg as it was.
    EXPECT_THROW(box->set_property("backColor", "nocolour"), ToolkitError);
    EXPECT_EQ(cget(button, "-bg"), "#fafad2");

    // A font key gives the button the whole font the record describes.
    box->set_property("textFont/size", 15);
    std::string font = cget(button, "-font");
    EXPECT_EQ(tk({"font", "actual", font, "-family"}), "DejaVu Serif");
    EXPECT_EQ(tk({"font", "actual", font, "-size"}), "15");
    EXPECT_EQ(tk({"font", "actual", font, "-weight"}), "bold");
    // An empty string reads as false for bold and 1 as true for italic, and the rebuilt font shows
    // both.
    box->set_property("textFont/bold", "");
    box->set_property("textFont/italic", 1);
    font = cget(button, "-font");
    EXPECT_EQ(tk({"font", "actual", font, "-weight"}), "normal");
    EXPECT_EQ(tk({"font", "actual", font, "-slant"}), "italic");
    // textAlign changes neither the font nor the button's anchor, which keeps the w given to
    // display_checkbox.
    box->set_property("textFont/textAlign", "BottomRight");
    EXPECT_EQ(cget(button, "-font"), font);
    EXPECT_EQ(cget(button, "-anchor"), "w");
    // A refused size leaves the previous font on the button.
    EXPECT_THROW(box->set_property("textFont/size", "huge"), ToolkitError);
    EXPECT_EQ(cget(button, "-font"), font);

    // Names with no row are stored only.
    const std::string all = tk({box->path(), "find", "all"});
    box->set_property("checkState", "other");
    box->set_property("textFont", Value::map({{"size", 9}}));
    // A trailing slash with no subkey is stored like the other rowless names, adding no canvas
    // item.
    box->set_property("image/", 1);
    EXPECT_EQ(cget(button, "-font"), font);
    EXPECT_EQ(tk({box->path(), "find", "all"}), all);
    // textFont was just replaced by a map holding only size, so family is no longer a key and
    // setting it fails with MissingKeyError.
    EXPECT_THROW(box->set_property("textFont/family", "Arial"), MissingKeyError);
}
