// build_font: the four options, truth of the style flags, refused sizes.

#include <gtest/gtest.h>

#include <filesystem>

#include "canvas/font.hpp"
#include "core/tk.hpp"
#include "support/tk_fixture.hpp"

using namespace vistrel;
using vistrel::testing::TkTest;

namespace {

class FontTest : public TkTest {
protected:
    // What Tk makes of the description, for one attribute.
    std::string actual(const Value& family, const Value& size, const Value& bold, const Value& italic,
                       const char* attribute) {
        const detail::TclObj font = detail::build_font(*screen->interp(), family, size, bold, italic);
        return tk({"font", "actual", font.str(), attribute});
    }
};

}  // namespace

TEST_F(FontTest, OnlyTheTruthOfTheStyleFlagsCounts) {
    struct Case {
        Value bold, italic;
        const char* weight;
        const char* slant;
    } cases[] = {
        {"yes", 0, "bold", "roman"},
        {"", Value::list({}), "normal", "roman"},
        {"false", 1.5, "bold", "italic"},
        {Value(), Value::map({{"k", 1}}), "normal", "italic"},
        {false, true, "normal", "italic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bold.str() + " / " + c.italic.str());
        EXPECT_EQ(actual("DejaVu Sans", 14, c.bold, c.italic, "-weight"), c.weight);
        EXPECT_EQ(actual("DejaVu Sans", 14, c.bold, c.italic, "-slant"), c.slant);
    }
}

TEST_F(FontTest, FamilyAndSizeReachTkAsGiven) {
    EXPECT_EQ(actual("Arial", 12, false, false, "-family"), "Liberation Sans");  // Arial's metric twin
    EXPECT_EQ(actual("DejaVu Sans", "17", true, false, "-size"), "17");
    EXPECT_NO_THROW(actual("DejaVu Sans", -20, true, false, "-size"));  // pixels, in Tk's units
    // Dashes inside a family name must not turn the description into an X font name.
    for (const char* family : {"No-Such-Family", "-leading", "-a b", "a b-c", "[exec touch /tmp/vistrel-font]", "{"}) {
        EXPECT_EQ(actual(family, 19, true, true, "-size"), "19") << family;
        EXPECT_EQ(actual(family, 19, true, true, "-weight"), "bold") << family;
        EXPECT_EQ(actual(family, 19, true, true, "-slant"), "italic") << family;
    }
    EXPECT_FALSE(std::filesystem::exists("/tmp/vistrel-font"));
}

TEST_F(FontTest, SizesTkRefusesFailWithTkMessage) {
    for (const Value& size : {Value(12.5), Value("big"), Value(), Value("12pt")}) {
        // Tk's own answer for the same size, to compare the message with.
        std::string tk_message;
        try {
            tk({"font", "actual", Value::list({"-family", "Arial", "-size", size})});
        } catch (const ToolkitError& e) {
            tk_message = e.what();
        }
        ASSERT_FALSE(tk_message.empty()) << size.str();
        try {
            detail::build_font(*screen->interp(), "Arial", size, true, false);
            ADD_FAILURE() << size.str() << " was accepted";
        } catch (const ToolkitError& e) {
            EXPECT_EQ(e.what(), tk_message);
        }
    }
}

TEST_F(FontTest, MoreFontsThanAreKeptStillComeOutRight) {
    // Round twice through more sizes than the interpreter keeps fonts for,
    // so that some are dropped and built again.
    for (int round = 0; round < 2; ++round)
        for (int size = 8; size < 30; ++size)
            EXPECT_EQ(actual("DejaVu Sans", size, round == 1, false, "-size"), std::to_string(size));
    EXPECT_EQ(actual("DejaVu Sans", 8, true, false, "-weight"), "bold");
}

TEST_F(FontTest, ClosingTheWindowWhileFontsAreKeptIsSafe) {
    const detail::TclObj kept = detail::build_font(*screen->interp(), "DejaVu Sans", 15, false, true);
    tk({"destroy", "."});
    EXPECT_FALSE(screen->exists());
    // The interpreter no longer keeps fonts, and building a description still works.
    const detail::TclObj after = detail::build_font(*screen->interp(), "DejaVu Sans", 16, false, true);
    EXPECT_NE(after.view().find("16"), std::string_view::npos);
}
