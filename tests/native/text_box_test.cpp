// CompiledTextBox: the two frames, the entry display_text makes, the live
// key "text" and the property rows, asserted on what Tk holds.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/tk_fixture.hpp"

using namespace vistrel;
using namespace vistrel::testing;

namespace {

// Fixture over TkTest, which supplies screen, tk, cget, place_value and update. Each test gets a
// fresh box "t1" at 15,25, sized 200x30, with background #eeeeee, owned through box.
class TextBoxTest : public TkTest {
protected:
    // The base SetUp runs first because the box is built on *screen, which the base fixture
    // provides.
    void SetUp() override {
        TkTest::SetUp();
        box = std::make_unique<CompiledTextBox>(*screen, "t1", "#eeeeee", 15, 25, 200, 30);
    }
    // Fixed display_text arguments, so tests vary only the text: coords {1, 2}, DejaVu Sans 13,
    // blue foreground, bold passed as 1, italic as "", anchor "nw" and alignment "BottomRight".
    // Later checks expect these exact values back in the textFont record and in the entry's font.
    static void show(CompiledTextBox& b, const Value& text) {
        b.display_text(text, Value::list({1, 2}), "DejaVu Sans", 13, "#0000ff", 1, "", "nw", "BottomRight");
    }
    // Reads the entry's content through Tk's own get rather than through the box, so it also sees
    // edits made directly in Tk.
    std::string entry_get(const std::string& entry) { return tk({entry, "get"}); }
    // Resolves the entry's -font to the concrete value Tk uses for one option; after show, "-size"
    // gives "13" and "-weight" gives "bold".
    std::string font(const std::string& entry, const char* option) {
        return tk({"font", "actual", cget(entry, "-font"), option});
    }
    // Reads a global Tcl variable; used with entry_value() to see the variable the entry is bound
    // to.
    std::string var(const std::string& name) { return tk({"set", name}); }

    // Held by unique_ptr so a test can reset it and check what destroying the box removes from Tk.
    std::unique_ptr<CompiledTextBox> box;
};

}  // namespace

// Right after construction there is an outer frame placed on the root and text_frame packed inside
// it, both with the constructor's colour and size. There is no entry yet, the variable is empty,
// and the properties hold their defaults.
TEST_F(TextBoxTest, ConstructionBuildsTwoFramesAnEmptyVariableAndNoEntry) {
    const std::string outer = box->path();
    EXPECT_EQ(tk({"winfo", "parent", outer}), ".");
    // Each pair is checked on both frames; the streamed option name shows which one failed.
    for (const auto& [k, v] : {std::pair{"-bg", "#eeeeee"}, {"-width", "200"}, {"-height", "30"}}) {
        EXPECT_EQ(cget(outer, k), v) << k;
        EXPECT_EQ(cget(box->text_frame(), k), v) << k;
    }
    // Placed without a size: the box takes text_frame's.
    EXPECT_EQ(place_value(outer, "-x"), "15");
    EXPECT_EQ(place_value(outer, "-y"), "25");
    // Empty place -width and -height mean the placer uses the requested size, which after update
    // reads as 200x30.
    EXPECT_EQ(place_value(outer, "-width"), "");
    EXPECT_EQ(place_value(outer, "-height"), "");
    EXPECT_EQ(tk({"winfo", "parent", box->text_frame()}), outer);
    EXPECT_EQ(tk({"dict", "get", tk({"pack", "info", box->text_frame()}), "-in"}), outer);
    // "0" keeps text_frame at its configured 200x30 instead of letting it shrink to fit its
    // children.
    EXPECT_EQ(tk({"pack", "propagate", box->text_frame()}), "0");
    EXPECT_EQ(tk({"winfo", "children", box->text_frame()}), "");
    EXPECT_EQ(box->text_entry(), "");
    // winfo width and height report real sizes only after geometry has been computed, so update
    // runs first.
    update();
    EXPECT_EQ(tk({"winfo", "width", outer}), "200");
    EXPECT_EQ(tk({"winfo", "height", outer}), "30");

    EXPECT_EQ(var(box->entry_value()), "");
    EXPECT_EQ(box->get_property("text"), Value(""));
    // Eleven keys in this order; the display_text test checks the count stays 11 afterwards.
    EXPECT_EQ(box->properties().keys(),
              (std::vector<std::string>{"id", "width", "height", "backColor", "posX", "posY", "passwordChar",
                                        "readOnly", "textFont", "text", "foreColor"}));
    // The default font record before any display_text is Arial 12, neither bold nor italic, with
    // an empty alignment.
    EXPECT_EQ(box->get_property("textFont"), Value::map({{"bold", false},
                                                         {"italic", false},
                                                         {"size", 12},
                                                         {"family", "Arial"},
                                                         {"textAlign", ""}}));
    EXPECT_EQ(box->get_property("passwordChar"), Value(""));
    EXPECT_EQ(box->get_property("readOnly"), Value(false));
    // Setting id is accepted without error, yet the stored value stays "t1".
    box->set_property("id", "other");
    EXPECT_EQ(box->get_property("id"), Value("t1"));
}

// Each case gives one bad argument (colour, x or width) and expects ToolkitError with the root's
// children unchanged.
TEST_F(TextBoxTest, RefusedConstructorValuesFailAndLeaveNoWindow) {
    const std::string before = tk({"winfo", "children", "."});
    struct Case {
        Value back, x, width;
    } cases[] = {{"nocolour", 0, 10}, {"#000000", "top", 10}, {"#000000", 0, "wide"}};
    for (const Case& c : cases) {
        // The id here is the integer 1, so a non-string id reaches the check on the other
        // arguments.
        EXPECT_THROW(CompiledTextBox(*screen, 1, c.back, c.x, 0, c.width, 10), ToolkitError) << c.back.str();
        EXPECT_EQ(tk({"winfo", "children", "."}), before) << c.back.str();
    }
}

// One Entry is made inside text_frame, bound to the box's variable, and carries the foreground and
// font passed to display_text.
TEST_F(TextBoxTest, DisplayTextMakesABoundEntryAndStoresWhatItShowed) {
    show(*box, "Hello");
    const std::string entry = box->text_entry();
    EXPECT_EQ(tk({"winfo", "parent", entry}), box->text_frame());
    EXPECT_EQ(tk({"winfo", "class", entry}), "Entry");
    // -width "200" matches the constructor's width; -show "" and -state normal follow from no mask
    // and not read-only.
    for (const auto& [k, v] : {std::pair{"-fg", "#0000ff"}, {"-width", "200"}, {"-show", ""}, {"-state", "normal"}})
        EXPECT_EQ(cget(entry, k), v) << k;
    EXPECT_EQ(cget(entry, "-textvariable"), box->entry_value());
    // No background given: Tk's own, not the box's.
    EXPECT_NE(cget(entry, "-bg"), "#eeeeee");
    EXPECT_EQ(font(entry, "-family"), "DejaVu Sans");
    EXPECT_EQ(font(entry, "-size"), "13");
    // The weight comes from the bold argument 1 in show, and roman from its empty italic.
    EXPECT_EQ(font(entry, "-weight"), "bold");
    EXPECT_EQ(font(entry, "-slant"), "roman");
    // The entry is placed at 0,0 over the constructor's 200x30, not at the coords {1, 2} given to
    // display_text.
    for (const auto& [k, v] : {std::pair{"-x", "0"}, {"-y", "0"}, {"-width", "200"}, {"-height", "30"}})
        EXPECT_EQ(place_value(entry, k), v) << k;
    EXPECT_EQ(entry_get(entry), "Hello");

    // bold and italic are stored as passed (1 and ""), not turned into booleans; textAlign holds
    // the last argument.
    EXPECT_EQ(box->get_property("textFont"), Value::map({{"bold", 1},
                                                         {"italic", ""},
                                                         {"size", 13},
                                                         {"family", "DejaVu Sans"},
                                                         {"textAlign", "BottomRight"}}));
    // properties().at reads the store, while get_property("text") reads the bound variable.
    EXPECT_EQ(box->properties().at("text"), Value("Hello"));
    EXPECT_EQ(box->get_property("foreColor"), Value("#0000ff"));
    EXPECT_EQ(box->properties().size(), 11u);
}

// Edits made in Tk change the bound variable, so get_property("text") follows them while the store
// keeps "Hello"; set_property("text") writes to the entry.
TEST_F(TextBoxTest, LiveTextFollowsTheUsersEditWhileTheStoreKeepsTheShownText) {
    show(*box, "Hello");
    const std::string entry = box->text_entry();
    tk({entry, "insert", "end", " world"});
    EXPECT_EQ(box->get_property("text"), Value("Hello world"));
    EXPECT_EQ(box->properties().at("text"), Value("Hello"));
    // delete 0 6 removes indices 0 to 5, "Hello " of "Hello world", which leaves "world".
    tk({entry, "delete", 0, 6});
    EXPECT_EQ(box->get_property("text"), Value("world"));

    box->set_property("text", "New");
    EXPECT_EQ(entry_get(entry), "New");
    EXPECT_EQ(box->get_property("text"), Value("New"));
}

// In each case the constructor's mask and read-only flag decide -show and -state. set_text and
// set_property("text") replace the content even in a readonly entry.
TEST_F(TextBoxTest, MaskAndReadOnlyComeFromTheConstructorAndSetTextAlwaysReplaces) {
    struct Case {
        const char* mask;
        bool read_only;
        const char* state;
    } cases[] = {{"", false, "normal"}, {"*", false, "normal"}, {"#%", true, "readonly"}, {"", true, "readonly"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // n++ gives each box a distinct integer id; the SCOPED_TRACE above holds the case index
        // before the increment.
        CompiledTextBox b(*screen, n++, "#ffffff", 0, 0, 120, 24, c.mask, c.read_only);
        show(b, "secret");
        const std::string entry = b.text_entry();
        EXPECT_EQ(cget(entry, "-show"), c.mask);
        EXPECT_EQ(cget(entry, "-state"), c.state);
        EXPECT_EQ(entry_get(entry), "secret");
        EXPECT_EQ(b.get_property("text"), Value("secret"));

        b.set_text("changed");
        EXPECT_EQ(entry_get(entry), "changed");
        b.set_property("text", "again");
        EXPECT_EQ(entry_get(entry), "again");
        EXPECT_EQ(b.get_property("text"), Value("again"));

        // The user's edit reaches a writable entry only.
        tk({entry, "insert", 0, "x"});
        // Tk ignores insert on a readonly entry, so "again" stays; a writable one becomes
        // "xagain".
        EXPECT_EQ(entry_get(entry), c.read_only ? "again" : "xagain");

        // Later changes of the keys are stored and leave the entry as made.
        b.set_property("passwordChar", "?");
        // These two keys are only stored, so the entry keeps its options, and a new entry from
        // show takes the constructor's values again.
        b.set_property("readOnly", !c.read_only);
        EXPECT_EQ(b.get_property("passwordChar"), Value("?"));
        EXPECT_EQ(cget(entry, "-show"), c.mask);
        EXPECT_EQ(cget(entry, "-state"), c.state);
        show(b, "next");
        EXPECT_EQ(cget(b.text_entry(), "-show"), c.mask);
        EXPECT_EQ(cget(b.text_entry(), "-state"), c.state);
    }
}

// Brackets, braces, a dollar sign, a trailing backslash and quotes must reach Tk as the same
// characters, both through display_text and set_property. The mask is "[" and goes through the
// same path.
TEST_F(TextBoxTest, HostileTextReachesTkLiterally) {
    CompiledTextBox b(*screen, "h", "#ffffff", 0, 0, 200, 24, "[", true);
    const std::string texts[] = {"[exec rm -rf ~] {x} $HOME", "{", "a\\", "\"q\"; set x 1"};
    show(b, texts[0]);
    EXPECT_EQ(entry_get(b.text_entry()), texts[0]);
    EXPECT_EQ(cget(b.text_entry(), "-show"), "[");
    for (const std::string& t : texts) {
        b.set_property("text", t);
        EXPECT_EQ(b.get_property("text"), Value(t));
        EXPECT_EQ(entry_get(b.text_entry()), t);
    }
}

// With no entry yet, each case's value is stored and then MissingMemberError names text_entry.
// Keys that touch only frames or the store still work.
TEST_F(TextBoxTest, KeysThatNeedTheEntryFailBeforeDisplayTextAfterStoring) {
    struct Case {
        const char* name;
        Value value;
    } cases[] = {{"backColor", "#102030"},  {"foreColor", "#ff0000"},  {"text", "early"},
                 {"textFont/size", 20},     {"textFont/bold", true},   {"textFont/newKey", 1}};
    for (const Case& c : cases) {
        try {
            box->set_property(c.name, c.value);
            // Reached only when nothing threw; the failure is recorded and the loop goes on to the
            // next case.
            ADD_FAILURE() << c.name << " accepted";
        } catch (const MissingMemberError& e) {
            EXPECT_EQ(e.member(), "text_entry") << c.name;
        }
        // "text" reads live; its stored value is in the store.
        const std::string name = c.name;
        // For "text", get_property would read the still-empty variable, so the stored value is
        // checked in the store instead.
        EXPECT_EQ(name == "text" ? box->properties().at("text") : box->get_property(c.name), c.value) << c.name;
    }
    // text_frame took the colour before the failure, the outer frame did not.
    EXPECT_EQ(cget(box->text_frame(), "-bg"), "#102030");
    EXPECT_EQ(cget(box->path(), "-bg"), "#eeeeee");
    // The live key still reads the variable, which nothing set.
    EXPECT_EQ(box->get_property("text"), Value(""));
    // set_text also needs the entry, and the empty variable that follows shows it wrote nothing
    // before failing.
    EXPECT_THROW(box->set_text("direct"), MissingMemberError);
    EXPECT_EQ(var(box->entry_value()), "");

    // A font that Tk refuses fails before the missing entry is met.
    EXPECT_THROW(box->set_property("textFont/size", 1.5), ToolkitError);
    // What needs no entry works.
    box->set_property("textFont/textAlign", "TopLeft");
    // width reaches text_frame without an entry.
    box->set_property("width", 120);
    EXPECT_EQ(cget(box->text_frame(), "-width"), "120");

    show(*box, "now");
    // Once an entry exists, backColor reaches all three windows.
    box->set_property("backColor", "#405060");
    for (const std::string& w : {box->text_frame(), box->text_entry(), box->path()})
        EXPECT_EQ(cget(w, "-bg"), "#405060") << w;
}

// A font key updates the stored record and then rebuilds the entry's font from the whole record.
TEST_F(TextBoxTest, FontKeysRebuildTheEntryFontFromTheRecord) {
    show(*box, "Aa");
    const std::string entry = box->text_entry();
    // Only size changes; family and weight come from the record that show stored.
    box->set_property("textFont/size", 20);
    EXPECT_EQ(font(entry, "-size"), "20");
    EXPECT_EQ(font(entry, "-family"), "DejaVu Sans");
    EXPECT_EQ(font(entry, "-weight"), "bold");

    // The alignment is stored only.
    const std::string before = cget(entry, "-font");
    box->set_property("textFont/textAlign", "TopLeft");
    EXPECT_EQ(box->get_property("textFont/textAlign"), Value("TopLeft"));
    EXPECT_EQ(cget(entry, "-font"), before);
    // An empty key counts as none: stored under "", nothing applied.
    box->set_property("textFont/", "x");
    EXPECT_EQ(box->get_property("textFont/"), Value("x"));
    EXPECT_EQ(cget(entry, "-font"), before);

    // A whole record is stored and applied at the next key's change.
    box->set_property("textFont", Value::map({{"bold", false}, {"italic", true}, {"size", 9}, {"family", "DejaVu Serif"}}));
    // The whole record is stored, but the font stays as before until a key under textFont changes.
    EXPECT_EQ(cget(entry, "-font"), before);
    // Even this key, set to true, triggers the rebuild, which reads family, size, bold and italic
    // from the new record.
    box->set_property("textFont/underline", true);
    EXPECT_EQ(font(entry, "-family"), "DejaVu Serif");
    EXPECT_EQ(font(entry, "-size"), "9");
    EXPECT_EQ(font(entry, "-slant"), "italic");
    // "normal" follows from bold false in the record.
    EXPECT_EQ(font(entry, "-weight"), "normal");

    // A record without one of the four keys: stored, then a missing key.
    box->set_property("textFont", Value::map({{"size", 9}}));
    // The record {size: 9} has no family, so the new size is stored first and the rebuild then
    // fails on "family", leaving the font at 9.
    try {
        box->set_property("textFont/size", 11);
        ADD_FAILURE() << "accepted";
    } catch (const MissingKeyError& e) {
        EXPECT_EQ(e.key(), "family");
    }
    EXPECT_EQ(box->get_property("textFont/size"), Value(11));
    EXPECT_EQ(font(entry, "-size"), "9");
}

// width and height resize both frames, while the entry keeps the constructor's placement. posX and
// posY move only the outer frame's placement.
TEST_F(TextBoxTest, FrameKeysSizeAndMoveTheBoxButNotTheEntry) {
    show(*box, "Hi");
    const std::string entry = box->text_entry();
    box->set_property("width", 260);
    box->set_property("height", 40);
    for (const std::string& w : {box->path(), box->text_frame()}) {
        EXPECT_EQ(cget(w, "-width"), "260") << w;
        EXPECT_EQ(cget(w, "-height"), "40") << w;
    }
    update();
    EXPECT_EQ(tk({"winfo", "width", box->path()}), "260");
    EXPECT_EQ(tk({"winfo", "height", box->path()}), "40");
    // The existing entry's placement is unchanged by the new frame size.
    EXPECT_EQ(place_value(entry, "-width"), "200");
    EXPECT_EQ(place_value(entry, "-height"), "30");
    // A later entry still takes the constructor's size.
    show(*box, "Hi");
    EXPECT_EQ(place_value(box->text_entry(), "-width"), "200");

    // Each position key changes one coordinate and keeps the other; neither adds a size to the
    // placement.
    box->set_property("posY", 40);
    EXPECT_EQ(place_value(box->path(), "-x"), "15");
    EXPECT_EQ(place_value(box->path(), "-y"), "40");
    box->set_property("posX", 30);
    EXPECT_EQ(place_value(box->path(), "-x"), "30");
    EXPECT_EQ(place_value(box->path(), "-y"), "40");
    EXPECT_EQ(place_value(box->path(), "-width"), "");
}

// A second display_text adds an entry instead of replacing the first. Both share the variable, so
// both show "two", but text_entry and later keys refer to the newest.
TEST_F(TextBoxTest, ASecondDisplayTextStacksANewEntryThatLaterChangesReach) {
    show(*box, "one");
    const std::string first = box->text_entry();
    // No alignment is passed here, and the record then reads "MiddleCenter".
    box->display_text("two", Value::list({0, 0}), "DejaVu Sans", 10, "#00ff00", false, false);
    const std::string second = box->text_entry();
    EXPECT_NE(first, second);
    // Children are listed in creation order: first, then second.
    EXPECT_EQ(tk({"winfo", "children", box->text_frame()}), first + " " + second);
    EXPECT_EQ(entry_get(first), "two");
    EXPECT_EQ(entry_get(second), "two");
    EXPECT_EQ(box->get_property("textFont/textAlign"), Value("MiddleCenter"));
    box->set_property("foreColor", "#123456");
    EXPECT_EQ(cget(second, "-fg"), "#123456");
    // The first entry keeps the blue from the earlier show.
    EXPECT_EQ(cget(first, "-fg"), "#0000ff");
}

// A failing display_text must make no entry.
TEST_F(TextBoxTest, AFailedDisplayTextMakesNoEntry) {
    const PropertyMap before = box->properties();
    // coords: the pair is taken apart before anything is stored.
    for (const Value& coords : {Value::list({1}), Value::list({1, 2, 3}), Value("xy")}) {
        EXPECT_THROW(box->display_text("t", coords, "Arial", 12, "#000000", false, false), WrongTypeError)
            << coords.str();
        EXPECT_EQ(box->properties(), before);
    }
    // A font size Tk refuses fails first of all.
    EXPECT_THROW(box->display_text("t", Value::list({0, 0}), "Arial", "big", "#000000", false, false), ToolkitError);
    EXPECT_EQ(box->properties(), before);

    // A colour Tk refuses: the three keys are stored, no entry is made.
    EXPECT_THROW(box->display_text("t", Value::list({0, 0}), "Arial", 12, "nocolour", false, false), ToolkitError);
    EXPECT_EQ(box->properties().at("foreColor"), Value("nocolour"));
    EXPECT_EQ(box->properties().at("text"), Value("t"));
    EXPECT_EQ(box->text_entry(), "");
    EXPECT_EQ(tk({"winfo", "children", box->text_frame()}), "");
    EXPECT_EQ(box->properties().keys(), before.keys());
}

// The variable exists while the box lives; resetting the box destroys its outer window and removes
// the variable.
TEST_F(TextBoxTest, TheVariableLivesAsLongAsTheBox) {
    show(*box, "kept");
    const std::string name = box->entry_value();
    const std::string outer = box->path();
    update();
    EXPECT_EQ(tk({"info", "exists", name}), "1");
    EXPECT_EQ(entry_get(box->text_entry()), "kept");
    box.reset();
    EXPECT_EQ(tk({"winfo", "exists", outer}), "0");
    EXPECT_EQ(tk({"info", "exists", name}), "0");
}

// After Tk destroys the box's windows or the whole screen, text and colour calls throw
// ToolkitError. The store still records the new text, and destroying the box afterwards does not
// throw.
TEST_F(TextBoxTest, WindowsTkDestroyedMakeLaterCallsFail) {
    // The user closed the box (or the whole screen): the variable lives on,
    // but a text set now would show nowhere.
    for (const bool whole_screen : {false, true}) {
        SCOPED_TRACE(whole_screen);
        auto b = std::make_unique<CompiledTextBox>(*screen, "g", "#ffffff", 0, 0, 100, 20);
        show(*b, "before");
        // Destroying "." removes the whole screen; otherwise only the box's outer frame goes.
        tk({"destroy", whole_screen ? std::string(".") : b->path()});
        EXPECT_THROW(b->set_text("after"), ToolkitError);
        EXPECT_THROW(b->set_property("text", "after"), ToolkitError);
        EXPECT_EQ(b->properties().at("text"), Value("after"));
        EXPECT_THROW(b->set_property("foreColor", "#ff0000"), ToolkitError);
        EXPECT_THROW(show(*b, "again"), ToolkitError);
        // The box is destroyed while its windows are already gone, before the next case.
        b.reset();
    }
}

// Built by class name with only the required arguments, so passwordChar and readOnly take "" and
// false. Methods are then called by name, and get<CompiledTextBox> recovers the typed object.
TEST_F(TextBoxTest, ByNameTheOptionalParametersTakeTheirDefaults) {
    auto b = construct("CompiledTextBox", {*screen, "n", "#ffffff", 1, 2, 100, 20});
    EXPECT_EQ(b->call("get_property", {"passwordChar"}), Value(""));
    EXPECT_EQ(b->call("get_property", {"readOnly"}), Value(false));
    b->call("display_text", {"by name", Value::list({0, 0}), "Arial", 12, "#000000", false, false});
    EXPECT_EQ(b->call("get_property", {"textFont/textAlign"}), Value("MiddleCenter"));
    b->call("set_text", {"set"});
    EXPECT_EQ(b->call("get_property", {"text"}), Value("set"));
    const auto* typed = b->get<CompiledTextBox>();
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(cget(typed->text_entry(), "-state"), "normal");
    // set_text called with no argument fails with WrongTypeError.
    EXPECT_THROW(b->call("set_text", {}), WrongTypeError);
}
