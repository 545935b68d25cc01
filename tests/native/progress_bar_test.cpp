// CompiledProgressBar: its own style in the theme "alt", the colours each
// operation puts there, the bar's options, and what stays in the store.

#include <gtest/gtest.h>

#include "support/tk_fixture.hpp"

using namespace vistrel;
using namespace vistrel::testing;

namespace {

// Exercises CompiledProgressBar on a live Tk interpreter. The fixture builds bar with id 7, trough
// colour #ddeeff, position 15,25, width 200 and height 30. show calls display_progressbar with a
// bar colour, minimum 0, maximum 100, step 5 and value 40. The bar draws through a ttk style named
// after its id, so the tests read that style's -troughcolor and -background with ttk::style
// configure, alongside the widget's options and the property store. Displaying and recolouring
// both switch the screen's theme to alt, and several cases show the store and the style holding
// different colours.
class ProgressBarTest : public TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        bar = std::make_unique<CompiledProgressBar>(*screen, 7, "#ddeeff", 15, 25, 200, 30);
    }
    // The bar colour defaults to #3366cc; the numbers 0, 100, 5 and 40 become minimum, maximum,
    // step and value.
    void show(const Value& fore = "#3366cc") { bar->display_progressbar(fore, 0, 100, 5, 40); }
    // The ttk theme in use on the fixture's screen.
    std::string theme() { return tk({"ttk::style", "theme", "use"}); }
    /// The style's option as configured (empty when never set).
    std::string style(const std::string& name, const char* option) {
        return tk({"ttk::style", "configure", name, option});
    }
    // The trough holds the back colour.
    std::string trough() { return style(bar->style_name(), "-troughcolor"); }
    // The style's -background holds the colour of the filled part.
    std::string fill() { return style(bar->style_name(), "-background"); }

    std::unique_ptr<CompiledProgressBar> bar;
};

}  // namespace

TEST_F(ProgressBarTest, ConstructionPlacesADefaultBarAndTouchesNoStyle) {
    // The snapshot shows that construction did not switch the theme to alt.
    const std::string theme_before = theme();
    EXPECT_EQ(tk({"winfo", "class", bar->path()}), "TProgressbar");
    EXPECT_EQ(tk({"winfo", "parent", bar->path()}), ".");
    EXPECT_EQ(place_value(bar->path(), "-x"), "15");
    EXPECT_EQ(place_value(bar->path(), "-y"), "25");
    // No placed size: the bar asks for its own.
    EXPECT_EQ(place_value(bar->path(), "-width"), "");
    EXPECT_EQ(place_value(bar->path(), "-height"), "");
    // No -style on the widget, so construction leaves the bar on Tk's default style.
    EXPECT_EQ(cget(bar->path(), "-style"), "");
    EXPECT_EQ(cget(bar->path(), "-mode"), "determinate");
    // The bar's named style has no trough colour configured yet.
    EXPECT_EQ(trough(), "");
    EXPECT_NE(theme_before, "alt");
    EXPECT_EQ(bar->properties().keys(), (std::vector<std::string>{"id", "width", "height", "backColor", "posX",
                                                                  "posY", "foreColor"}));
    // foreColor is stored as #000000 although the constructor takes no bar colour.
    EXPECT_EQ(bar->get_property("foreColor"), Value("#000000"));
    EXPECT_THROW(bar->get_property("value"), MissingKeyError);
}

TEST_F(ProgressBarTest, RefusedPositionFailsAndLeavesNoWindow) {
    const std::string before = tk({"winfo", "children", "."});
    // An x of "left" fails in place, and the window made for it is gone afterwards.
    EXPECT_THROW(CompiledProgressBar(*screen, 1, "#ffffff", "left", 0, 10, 10), ToolkitError);
    EXPECT_EQ(tk({"winfo", "children", "."}), before);
}

TEST_F(ProgressBarTest, StyleNameIsTheIdsTextForm) {
    // The id's text form is used unescaped: a string with spaces, braces and a bracket, and the
    // double 2.5, each become the prefix of .Horizontal.TProgressbar.
    struct Case {
        Value id;
        const char* name;
    } cases[] = {{7, "7.Horizontal.TProgressbar"},
                 {"job", "job.Horizontal.TProgressbar"},
                 {"a b {[x]", "a b {[x].Horizontal.TProgressbar"},
                 {2.5, "2.5.Horizontal.TProgressbar"}};
    for (const Case& c : cases) {
        // A fresh bar per case, destroyed at the end of each iteration.
        CompiledProgressBar b(*screen, c.id, "#ffffff", 0, 0, 50, 10);
        EXPECT_EQ(b.style_name(), c.name);
        b.display_progressbar("#ff0000", 0, 10, 1, 5);
        // The name is accepted both as the widget's -style and as a style Tk colours, special
        // characters included.
        EXPECT_EQ(cget(b.path(), "-style"), c.name);
        EXPECT_EQ(style(c.name, "-background"), "#ff0000");
    }
}

TEST_F(ProgressBarTest, DisplaySelectsAltColoursTheStyleAndConfiguresTheBar) {
    show();
    // display_progressbar switches the theme to alt.
    EXPECT_EQ(theme(), "alt");
    EXPECT_EQ(trough(), "#ddeeff");
    EXPECT_EQ(fill(), "#3366cc");
    // The mode is indeterminate, and -length takes the constructor's width of 200.
    for (const auto& [k, v] : {std::pair{"-orient", "horizontal"}, {"-mode", "indeterminate"}, {"-length", "200"},
                               {"-value", "40"}, {"-maximum", "100"}, {"-style", "7.Horizontal.TProgressbar"}})
        EXPECT_EQ(cget(bar->path(), k), v) << k;
    update();
    // After update, the bar's real width equals its -length.
    EXPECT_EQ(tk({"winfo", "width", bar->path()}), "200");
    // display appends minimum, maximum, step and value after the seven construction keys and
    // updates foreColor in place.
    EXPECT_EQ(bar->properties().keys(), (std::vector<std::string>{"id", "width", "height", "backColor", "posX", "posY",
                                                                  "foreColor", "minimum", "maximum", "step", "value"}));
    for (const auto& [k, v] : {std::pair{"foreColor", Value("#3366cc")}, {"minimum", Value(0)}, {"maximum", Value(100)},
                               {"step", Value(5)}, {"value", Value(40)}})
        EXPECT_EQ(bar->get_property(k), v) << k;
}

TEST_F(ProgressBarTest, ColourChangesRestyleFromTheStoreWhileDisplayUsesTheConstructorColour) {
    // Before display: "alt", the new trough, the stored default bar colour,
    // and the bar on its style in Tk's default mode.
    bar->set_property("backColor", "#112233");
    EXPECT_EQ(theme(), "alt");
    EXPECT_EQ(trough(), "#112233");
    // The fill falls back to the stored foreColor default, #000000.
    EXPECT_EQ(fill(), "#000000");
    // Setting backColor also attaches the style to the bar.
    EXPECT_EQ(cget(bar->path(), "-style"), "7.Horizontal.TProgressbar");
    EXPECT_EQ(cget(bar->path(), "-mode"), "determinate");

    // display uses the constructor's trough colour #ddeeff, not the stored #112233.
    show("#00aa00");
    EXPECT_EQ(trough(), "#ddeeff");
    EXPECT_EQ(bar->get_property("backColor"), Value("#112233"));
    // back_color() returns the constructor's value, which is separate from the store entry.
    EXPECT_EQ(bar->back_color(), Value("#ddeeff"));

    // A later foreColor change restyles from the store, so the stored backColor #112233 returns to
    // the trough.
    bar->set_property("foreColor", "#aa0000");
    EXPECT_EQ(trough(), "#112233");
    EXPECT_EQ(fill(), "#aa0000");
}

TEST_F(ProgressBarTest, RefusedColourFailsBeforeThemeAndStyleChange) {
    const std::string theme_before = theme();
    const PropertyMap before = bar->properties();
    // A colour Tk cannot parse fails before any theme switch or style configure, and the store is
    // left as it was.
    EXPECT_THROW(show("nocolour"), ToolkitError);
    EXPECT_EQ(theme(), theme_before);
    EXPECT_EQ(trough(), "");
    EXPECT_EQ(bar->properties(), before);

    show();
    for (const char* key : {"backColor", "foreColor"}) {
        // Each bad colour, including the empty string and bracketed text, is refused by Tk with a
        // message that mentions color.
        for (const Value& colour : {Value("nocolour"), Value(""), Value("[exec ls]")}) {
            try {
                bar->set_property(key, colour);
                ADD_FAILURE() << key << " accepted " << colour.str();
            } catch (const ToolkitError& e) {
                EXPECT_NE(std::string(e.what()).find("color"), std::string::npos) << e.what();
            }
            EXPECT_EQ(bar->get_property(key), colour);  // stored before it was applied
        }
    }
    // The style still holds the colours from the last good display.
    EXPECT_EQ(trough(), "#ddeeff");
    EXPECT_EQ(fill(), "#3366cc");
    update();  // no background error while drawing
}

TEST_F(ProgressBarTest, RefusedNumberLeavesThemeAndStyleSetAndTheStoreAsItWas) {
    const PropertyMap before = bar->properties();
    // A maximum of "lots" fails after the theme and style have already changed, but before
    // anything is stored.
    EXPECT_THROW(bar->display_progressbar("#3366cc", 0, "lots", 1, 3), ToolkitError);
    EXPECT_EQ(theme(), "alt");
    EXPECT_EQ(fill(), "#3366cc");
    EXPECT_EQ(bar->properties(), before);
    EXPECT_EQ(cget(bar->path(), "-mode"), "determinate");  // the configure call took nothing
}

TEST_F(ProgressBarTest, PropertyRowsReachTheBar) {
    show();
    struct Case {
        const char* key;
        Value value;
        const char* option;
        const char* shown;
    } cases[] = {
        {"width", 320, "-length", "320"},   {"maximum", 50, "-maximum", "50"}, {"value", 12.5, "-value", "12.5"},
        {"posX", 44, "place -x", "44"},     {"posY", 55, "place -y", "55"},
    };
    for (const Case& c : cases) {
        bar->set_property(c.key, c.value);
        const std::string option = c.option;
        // A "place " prefix is stripped, and the rest is the option passed to place_value.
        const std::string shown = option.starts_with("place ") ? place_value(bar->path(), option.substr(6))
                                                               : cget(bar->path(), option);
        EXPECT_EQ(shown, c.shown) << c.key;
        EXPECT_EQ(bar->get_property(c.key), c.value) << c.key;
    }
    // width() keeps the constructor's 200, although the store and -length hold 320.
    EXPECT_EQ(bar->width(), Value(200));
    // display puts the constructor's width back; the store keeps the change.
    show();
    EXPECT_EQ(cget(bar->path(), "-length"), "200");
    EXPECT_EQ(bar->get_property("width"), Value(320));
}

TEST_F(ProgressBarTest, StoredOnlyKeysChangeNothing) {
    bar->set_property("minimum", 30);
    show();
    EXPECT_EQ(bar->get_property("minimum"), Value(0));  // display's minimum_val wins
    // A snapshot of the full configure list and the requested size, so the keys set next can be
    // shown to change neither.
    const std::string config = tk({bar->path(), "configure"});
    const std::string size = tk({"winfo", "reqwidth", bar->path()}) + "x" + tk({"winfo", "reqheight", bar->path()});
    bar->set_property("height", 90);
    bar->set_property("step", 2);
    bar->set_property("minimum", 10);
    bar->set_property("made-up", "x");
    // id 99 is accepted but has no effect: the stored id and the style name stay on 7.
    bar->set_property("id", 99);
    EXPECT_EQ(tk({bar->path(), "configure"}), config);
    EXPECT_EQ(tk({"winfo", "reqwidth", bar->path()}) + "x" + tk({"winfo", "reqheight", bar->path()}), size);
    EXPECT_EQ(bar->get_property("height"), Value(90));
    EXPECT_EQ(bar->get_property("id"), Value(7));
    EXPECT_EQ(bar->style_name(), "7.Horizontal.TProgressbar");
    // No records: a path needs a map the host stored, and applies by its name.
    EXPECT_THROW(bar->set_property("nothing/x", 3), MissingKeyError);
    // value holds 40, not a map.
    EXPECT_THROW(bar->set_property("value/x", 3), WrongTypeError);
    bar->set_property("extra", Value::map({}));
    // A path into a map the host stored is stored and changes no option of the bar.
    bar->set_property("extra/k", 1);
    EXPECT_EQ(tk({bar->path(), "configure"}), config);
}

// Only the width reaches X (as the bar's length); "height" is only stored,
// so no number is too large for it.
TEST_F(ProgressBarTest, OnlyTheWidthIsHeldToWhatXTakes) {
    // A height of 40000 is accepted at construction because it is only stored.
    CompiledProgressBar tall(*screen, "t", "#ffffff", 0, 0, 100, 40000);
    EXPECT_EQ(tall.get_property("height"), Value(40000));
    EXPECT_EQ(tall.height(), Value(40000));
    for (const Value& height : {Value(40000), Value(1e308), Value("1000c")}) {
        tall.set_property("height", height);
        EXPECT_EQ(tall.get_property("height"), height);
    }
    // The same number as a width fails before Tk, with WrongTypeError.
    EXPECT_THROW(CompiledProgressBar(*screen, "w", "#ffffff", 0, 0, 40000, 10), WrongTypeError);
    EXPECT_THROW(tall.set_property("width", 40000), WrongTypeError);
    // Unlike a refused colour, a refused width is not stored: get_property still gives 100.
    EXPECT_EQ(tall.get_property("width"), Value(100));
    tall.display_progressbar("#00ff00", 0, 10, 1, 5);
    update();
    // The bar shows the stored width of 100 after display.
    EXPECT_EQ(tk({"winfo", "width", tall.path()}), "100");
}

TEST_F(ProgressBarTest, ValueBeforeDisplayActsOnADeterminateBar) {
    // Before display the bar is still determinate, and maximum and value already reach its
    // options.
    bar->set_property("maximum", 10);
    bar->set_property("value", 4);
    EXPECT_EQ(cget(bar->path(), "-mode"), "determinate");
    EXPECT_EQ(cget(bar->path(), "-value"), "4");
    EXPECT_EQ(cget(bar->path(), "-maximum"), "10");
}

TEST_F(ProgressBarTest, EqualIdsShareAStyleAndOtherIdsKeepTheirOwn) {
    // twin shares id 7 and therefore shares bar's style name.
    CompiledProgressBar twin(*screen, 7, "#000000", 0, 100, 100, 10);
    CompiledProgressBar other(*screen, 8, "#ffffff", 0, 150, 100, 10);
    show("#123456");
    twin.display_progressbar("#654321", 0, 10, 1, 1);
    other.display_progressbar("#abcdef", 0, 10, 1, 1);
    EXPECT_EQ(cget(twin.path(), "-style"), cget(bar->path(), "-style"));
    // The last display on the shared style wins: twin's fill #654321 and trough #000000.
    EXPECT_EQ(fill(), "#654321");
    EXPECT_EQ(trough(), "#000000");
    EXPECT_EQ(style(other.style_name(), "-background"), "#abcdef");
    // Changing bar's foreColor restyles the shared style, while other keeps its own.
    bar->set_property("foreColor", "#0000ff");
    EXPECT_EQ(fill(), "#0000ff");
    EXPECT_EQ(style(other.style_name(), "-background"), "#abcdef");
}

TEST_F(ProgressBarTest, ThemeChangesOnlyTheBarsOwnScreen) {
    // A combo box on the fixture's screen, before any bar is displayed there.
    CompiledCombobox box(*screen, "c", 0, 200, 120, 24);
    Screen second(2, "second", 320, 200, "#ffffff");
    guard_background_errors(second);
    const std::string theme_before = theme();
    CompiledProgressBar there(second, 7, "#ffffff", 0, 0, 100, 10);
    there.display_progressbar("#ff0000", 0, 10, 1, 5);
    // The second screen answers its own tk_call with alt and the bar's colour.
    EXPECT_EQ(second.tk_call({"ttk::style", "theme", "use"}), "alt");
    EXPECT_EQ(second.tk_call({"ttk::style", "configure", there.style_name(), "-background"}), "#ff0000");
    // The fixture's screen keeps its theme and has no trough colour for id 7.
    EXPECT_EQ(theme(), theme_before);
    EXPECT_EQ(trough(), "");
    // In the bar's own Screen the combo box already on screen takes "alt".
    show();
    EXPECT_EQ(theme(), "alt");
    update();
}

TEST_F(ProgressBarTest, ByNameCallMatchesTheTyped) {
    auto named = construct("CompiledProgressBar", {*screen, "n", "#eeeeee", 1, 2, 150, 20});
    // Arguments by name in the typed order: bar colour, minimum, maximum, step, value.
    named->call("display_progressbar", {"#00ff00", 0, 20, 1, 10});
    const std::string path = named->window()->path();
    EXPECT_EQ(cget(path, "-style"), "n.Horizontal.TProgressbar");
    EXPECT_EQ(cget(path, "-length"), "150");
    // The value given by name is stored as 10.
    EXPECT_EQ(named->call("get_property", {"value"}), Value(10));
}
