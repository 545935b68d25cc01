// CompiledColorPicker: Tk's modal colour chooser, answered from inside the
// call by a scheduled Tk event (support/color_dialog.hpp).

#include <gtest/gtest.h>

#include "support/color_dialog.hpp"
#include "support/tk_fixture.hpp"

using namespace vistrel;
using namespace vistrel::testing;

namespace {

using Answers = ColorDialogAnswers;

// Fixture over a live Tk root; its helpers check whether a colour dialog is still open and whether
// the scripted answers ran without trouble.
class ColorPickerTest : public TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        update();  // mapped, so that the dialog stands over it
    }
    // Walks the root's direct children by list index and matches on the class TkColorDialog, so a
    // dialog left open after a call is found here.
    bool dialog_open() {
        const std::string children = tk({"winfo", "children", "."});
        const int n = std::stoi(tk({"llength", children}));
        for (int i = 0; i < n; ++i)
            if (tk({"winfo", "class", tk({"lindex", children, i})}) == "TkColorDialog") return true;
        return false;
    }
    // Fails when the watchdog had to close a dialog or when any answer recorded an error; gtest
    // streams front() only on failure, so it is read only when errors is non-empty.
    static void expect_clean(const Answers& a) {
        EXPECT_FALSE(a.watchdog_fired());
        EXPECT_TRUE(a.errors().empty()) << a.errors().front();
    }
};

}  // namespace

// Before any show there is no chosen colour at all, so reading it throws rather than giving an
// empty string.
TEST_F(ColorPickerTest, ConstructionOpensNothing) {
    CompiledColorPicker picker(*screen);
    EXPECT_EQ(picker.win().path(), ".");
    EXPECT_FALSE(dialog_open());
    EXPECT_THROW(picker.color_chosen(), MissingMemberError);
}

// Each case uses a fresh picker and a one-answer script: get_property opens the dialog and returns
// its answer, and color_chosen then holds the same value, with cancel and close both giving an
// empty string.
TEST_F(ColorPickerTest, EachWayOfClosingGivesItsAnswerUnchanged) {
    struct Case {
        Answers::Answer answer;
        const char* expected;
    } cases[] = {
        {Answers::choose("#123456"), "#123456"},
        {Answers::choose("red"), "#ff0000"},  // the chooser answers in #rrggbb
        {Answers::cancel(), ""},
        {Answers::close(), ""},
    };
    for (const Case& c : cases) {
        CompiledColorPicker picker(*screen);
        Answers answers(*screen, {c.answer});
        EXPECT_EQ(picker.get_property("colour"), Value(c.expected)) << c.expected;
        EXPECT_EQ(picker.color_chosen(), Value(c.expected));
        // Exactly one dialog was opened, starting at yellow and transient for the root.
        ASSERT_EQ(answers.dialogs().size(), 1u);
        EXPECT_EQ(answers.dialogs()[0].initial, "#ffff00");
        EXPECT_EQ(answers.dialogs()[0].transient, ".");
        expect_clean(answers);
        EXPECT_FALSE(dialog_open());
    }
}

// Queued answers are used in order, one per dialog: two get_property calls and one show each open
// a dialog, and every dialog starts at yellow, not at the last colour chosen.
TEST_F(ColorPickerTest, EveryCallOpensANewDialogStartingAtYellow) {
    CompiledColorPicker picker(*screen);
    Answers answers(*screen, {Answers::choose("#0000ff"), Answers::choose("#00ff00"), Answers::cancel()});
    EXPECT_EQ(picker.get_property("a"), Value("#0000ff"));
    EXPECT_EQ(picker.get_property("something else"), Value("#00ff00"));
    // show alone replaces the answer; get_property asks again.
    picker.show();
    EXPECT_EQ(picker.color_chosen(), Value(""));
    ASSERT_EQ(answers.dialogs().size(), 3u);
    for (const auto& seen : answers.dialogs()) EXPECT_EQ(seen.initial, "#ffff00");
    expect_clean(answers);
}

TEST_F(ColorPickerTest, PanelParentAndCallByName) {
    CompiledPanel panel(*screen, "p", "#cccccc", 10, 10, 100, 100);
    auto picker = construct("CompiledColorPicker", {panel});
    // The name is not used: any value opens the dialog, as a text does.
    const Value names[] = {"x", 7, 2.5, Value(), Value::list({"a"}), Value::map({})};
    // With the third argument set, the single scripted answer serves all six dialogs opened in the
    // loop below.
    Answers answers(*screen, {Answers::choose("#abcdef")}, true);
    for (const Value& name : names) EXPECT_EQ(picker->call("get_property", {name}), Value("#abcdef")) << name.str();
    ASSERT_EQ(answers.dialogs().size(), std::size(names));
    EXPECT_EQ(answers.dialogs()[0].transient, ".");  // the panel's toplevel
    // A by-name call with no argument at all is refused as a wrong type, not taken as an empty
    // name.
    EXPECT_THROW(picker->call("get_property"), WrongTypeError);
    expect_clean(answers);
}

// The first show is answered inside its own Answers scope; once the panel is destroyed, show
// throws a ToolkitError and the colour from the earlier call stays.
TEST_F(ColorPickerTest, GoneParentFailsAndKeepsThePreviousAnswer) {
    auto panel = std::make_unique<CompiledPanel>(*screen, "p", "#cccccc", 10, 10, 100, 100);
    CompiledColorPicker picker(*panel);
    {
        Answers answers(*screen, {Answers::choose("#102030")});
        picker.show();
    }
    panel.reset();
    EXPECT_THROW(picker.show(), ToolkitError);
    EXPECT_EQ(picker.color_chosen(), Value("#102030"));
    EXPECT_FALSE(dialog_open());
}

// No answers are scripted, so only the 200 ms watchdog closes the dialog, and the call then
// returns an empty string, as a cancel does.
TEST_F(ColorPickerTest, WatchdogClosesADialogNobodyAnswers) {
    CompiledColorPicker picker(*screen);
    Answers answers(*screen, {}, false, std::chrono::milliseconds(200));
    EXPECT_EQ(picker.get_property("x"), Value(""));
    EXPECT_TRUE(answers.watchdog_fired());
    EXPECT_EQ(answers.dialogs().size(), 1u);
    EXPECT_FALSE(dialog_open());
}
