// The native property rules, run over every class that applies its
// properties by them. A class joins with one entry in kSubjects, saying where
// it shows its font and colours; the rules must hold for each alike.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "support/tk_fixture.hpp"

using namespace vistrel;
using namespace vistrel::testing;

namespace {

using Tk = std::function<std::string(std::initializer_list<Value>)>;

struct Subject {
    const char* name;
    /// Constructed in `win` at (10, 20), 200 x 120, back colour #ffffff.
    std::function<std::unique_ptr<NativeWidget>(const Window& win)> make;
    /// The content method: DejaVu Sans 10, plain, text colour #112233.
    std::function<void(NativeWidget&)> fill;
    /// The window placed in `win`.
    std::function<std::string(NativeWidget&)> outer;
    /// Whatever makes the class show its stored colours anew (the table: a
    /// row added, which takes the stored background).
    std::function<void(NativeWidget&)> renew;
    /// Where the font, the background and the text colour show.
    std::function<std::string(const Tk&, NativeWidget&)> font, bg, fg;
};

void PrintTo(const Subject& s, std::ostream* os) { *os << s.name; }

// The table shows its font and colours on the tag of its last row.
std::string last_row_tag(const Tk& tk, NativeWidget& w, const char* option) {
    const std::string item = tk({"lindex", tk({w.path(), "children", ""}), "end"});
    const std::string tag = tk({"lindex", tk({w.path(), "item", item, "-tags"}), 0});
    return tk({w.path(), "tag", "configure", tag, option});
}

const Subject kSubjects[] = {
    {"Listbox",
     [](const Window& win) { return std::make_unique<CompiledListbox>(win, "l", "#ffffff", 10, 20, 200, 120); },
     [](NativeWidget& w) {
         static_cast<CompiledListbox&>(w).display_listbox(Value::list({"a", "b"}), "DejaVu Sans", 10, false, false,
                                                          "#112233");
     },
     [](NativeWidget& w) { return static_cast<CompiledListbox&>(w).list_frame(); },
     [](NativeWidget&) {},
     [](const Tk& tk, NativeWidget& w) { return tk({w.path(), "cget", "-font"}); },
     [](const Tk& tk, NativeWidget& w) { return tk({w.path(), "cget", "-bg"}); },
     [](const Tk& tk, NativeWidget& w) { return tk({w.path(), "cget", "-fg"}); }},
    {"TableLayout",
     [](const Window& win) { return std::make_unique<CompiledTableLayout>(win, "t", "#ffffff", 10, 20, 200, 120); },
     [](NativeWidget& w) {
         auto& t = static_cast<CompiledTableLayout&>(w);
         t.configure_columns(Value::list({"c"}));
         t.add_column("c", "C", 100, "w");
         t.add_row(Value::list({"a"}), "DejaVu Sans", 10, false, false, "#112233");
     },
     [](NativeWidget& w) { return w.path(); },
     [](NativeWidget& w) {
         static_cast<CompiledTableLayout&>(w).add_row(Value::list({"b"}), "DejaVu Sans", 10, false, false,
                                                      w.get_property("foreColor"));
     },
     [](const Tk& tk, NativeWidget& w) { return last_row_tag(tk, w, "-font"); },
     [](const Tk& tk, NativeWidget& w) { return last_row_tag(tk, w, "-background"); },
     [](const Tk& tk, NativeWidget& w) { return last_row_tag(tk, w, "-foreground"); }},
};

class NativeRulesTest : public TkTest, public ::testing::WithParamInterface<Subject> {
protected:
    void SetUp() override {
        TkTest::SetUp();
        widget = GetParam().make(*screen);
        run = [this](std::initializer_list<Value> words) { return tk(words); };
    }
    void TearDown() override {
        widget.reset();
        TkTest::TearDown();
    }
    std::string font_part(const char* option) { return tk({"font", "actual", GetParam().font(run, *widget), option}); }
    std::string outer() { return GetParam().outer(*widget); }

    std::unique_ptr<NativeWidget> widget;
    Tk run;
};

}  // namespace

TEST_P(NativeRulesTest, AKeyedPathReachesOnlyTheFontRow) {
    GetParam().fill(*widget);
    widget->set_property("extra", Value::map({{"posX", 1}}));
    // Each step: the property, its value, and the font size then shown
    // (a path reaches the font row only through "textFont", with a key).
    struct Step {
        const char* name;
        Value value;
        const char* size;
    };
    const Step steps[] = {
        {"textFont/size", 16, "16"},
        {"textFont/", 30, "16"},            // an empty key is no key: nothing applies
        {"extra/posX", 300, "16"},          // another record: nothing applies, not even "posX"
        {"textFont/underline", true, "16"},  // a key of its own: the font is built again from the four
        {"textFont/bold", true, "16"},
    };
    for (const Step& s : steps) {
        widget->set_property(s.name, s.value);
        EXPECT_EQ(font_part("-size"), s.size) << s.name;
    }
    EXPECT_EQ(font_part("-weight"), "bold");
    EXPECT_EQ(font_part("-slant"), "roman");
    EXPECT_EQ(font_part("-family"), "DejaVu Sans");
    EXPECT_EQ(place_value(outer(), "-x"), "10");
    EXPECT_EQ(widget->get_property("textFont/"), Value(30));
    EXPECT_EQ(widget->get_property("extra/posX"), Value(300));
}

TEST_P(NativeRulesTest, AWholeFontRecordIsOnlyStoredUntilAPathRebuildsFromIt) {
    GetParam().fill(*widget);
    widget->set_property("textFont", Value::map({{"bold", 0}, {"italic", "yes"}, {"size", 14}, {"family", "DejaVu Serif"}}));
    EXPECT_EQ(font_part("-size"), "10");
    widget->set_property("textFont/bold", 1);
    EXPECT_EQ(font_part("-size"), "14");
    EXPECT_EQ(font_part("-slant"), "italic");
    EXPECT_EQ(font_part("-weight"), "bold");
    EXPECT_EQ(font_part("-family"), "DejaVu Serif");

    // A record without "family" stores the value, then fails; the font stays.
    widget->set_property("textFont", Value::map({{"bold", false}, {"italic", false}, {"size", 9}}));
    EXPECT_THROW(widget->set_property("textFont/size", 20), MissingKeyError);
    EXPECT_EQ(widget->get_property("textFont/size"), Value(20));
    EXPECT_EQ(font_part("-size"), "14");
    // A size Tk refuses: Tk's failure, the value stored, the font unchanged.
    widget->set_property("textFont", Value::map({{"bold", false}, {"italic", false}, {"size", 9}, {"family", "x"}}));
    EXPECT_THROW(widget->set_property("textFont/size", "big"), ToolkitError);
    EXPECT_EQ(widget->get_property("textFont/size"), Value("big"));
    EXPECT_EQ(font_part("-size"), "14");
}

TEST_P(NativeRulesTest, AFontPathBeforeTheContentMethodFailsAndStoresNothing) {
    const PropertyMap before = widget->properties();
    EXPECT_THROW(widget->set_property("textFont/size", 16), MissingKeyError);
    EXPECT_EQ(widget->properties(), before);
}

TEST_P(NativeRulesTest, PositionsMoveTheOuterWindowKeepingItsSize) {
    widget->set_property("posX", 30);
    EXPECT_EQ(place_value(outer(), "-x"), "30");
    EXPECT_EQ(place_value(outer(), "-y"), "20");
    widget->set_property("posY", 40);
    EXPECT_EQ(place_value(outer(), "-x"), "30");
    EXPECT_EQ(place_value(outer(), "-y"), "40");
    // Sizes are stored; the placer keeps the size on screen.
    widget->set_property("width", 500);
    widget->set_property("height", 300);
    update();
    EXPECT_EQ(place_value(outer(), "-width"), "200");
    EXPECT_EQ(place_value(outer(), "-height"), "120");
    EXPECT_EQ(tk({"winfo", "width", outer()}), "200");
    EXPECT_EQ(tk({"winfo", "height", outer()}), "120");
    EXPECT_EQ(widget->get_property("width"), Value(500));
}

TEST_P(NativeRulesTest, ColoursReachWhereTheClassShowsThem) {
    GetParam().fill(*widget);
    widget->set_property("backColor", "#abcdef");
    widget->set_property("foreColor", "#fedcba");
    GetParam().renew(*widget);
    EXPECT_EQ(GetParam().bg(run, *widget), "#abcdef");
    EXPECT_EQ(GetParam().fg(run, *widget), "#fedcba");
    // A colour Tk refuses: stored, failed, nothing shown changes.
    EXPECT_THROW(widget->set_property("backColor", "no such colour"), ToolkitError);
    EXPECT_THROW(widget->set_property("foreColor", "[exec true]"), ToolkitError);
    EXPECT_EQ(widget->get_property("backColor"), Value("no such colour"));
    EXPECT_EQ(GetParam().bg(run, *widget), "#abcdef");
    EXPECT_EQ(GetParam().fg(run, *widget), "#fedcba");
}

TEST_P(NativeRulesTest, IdIsIgnoredAndUnknownNamesAreOnlyStored) {
    GetParam().fill(*widget);
    const std::string font = GetParam().font(run, *widget);
    widget->set_property("id", "other");
    EXPECT_EQ(widget->get_property("id"), widget->id());
    for (const char* name : {"Width", "posx", "made-up", "font"}) widget->set_property(name, "#000000");
    EXPECT_EQ(widget->properties().keys().back(), "font");
    EXPECT_EQ(widget->get_property("posx"), Value("#000000"));
    EXPECT_EQ(GetParam().font(run, *widget), font);
    EXPECT_EQ(GetParam().fg(run, *widget), "#112233");
    EXPECT_EQ(place_value(outer(), "-x"), "10");
}

INSTANTIATE_TEST_SUITE_P(Classes, NativeRulesTest, ::testing::ValuesIn(kSubjects),
                         [](const ::testing::TestParamInfo<Subject>& info) { return std::string(info.param.name); });
