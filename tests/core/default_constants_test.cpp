// The default constants are plain texts: a host may use them as the texts
// they are, and passes them as Values by position and by name.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "support/tk_fixture.hpp"

using namespace vistrel;
using namespace vistrel::testing;

TEST(DefaultConstants, AreTheTextsTheyName) {
    // The constants convert to std::string, const char* and std::string_view alike.
    std::string s = vistrel::CENTER;
    const char* p = vistrel::kDefaultTextAlign;
    std::string_view v = vistrel::kDefaultImageAlign;
    EXPECT_EQ(s, "center");
    EXPECT_TRUE(s == vistrel::CENTER);
    EXPECT_STREQ(p, "MiddleCenter");
    EXPECT_EQ(std::strcmp(p, vistrel::kDefaultTextAlign), 0);
    EXPECT_EQ(v, "MiddleCenter");
    EXPECT_STREQ(vistrel::kDefaultIconAlign, "MiddleRight");
    EXPECT_STREQ(vistrel::kDefaultPasswordChar, "");

    ::testing::internal::CaptureStdout();
    // Both stream and printf must print the plain text; each is flushed so the capture holds them
    // in the order written.
    std::cout << vistrel::CENTER << std::flush;
    std::printf("%s|", vistrel::CENTER);
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "centercenter|");

    for (const bool cond : {true, false}) {
        // A conditional mixing the constant with a string literal must still give a type that
        // converts to Value.
        vistrel::Value x = cond ? vistrel::CENTER : "nw";
        EXPECT_EQ(x, Value(cond ? "center" : "nw"));
    }
}

using DefaultConstantsTest = TkTest;

TEST_F(DefaultConstantsTest, PassAsValuesByPositionAndByName) {
    CompiledLabel typed(*screen, "typed", "#ffffff", 0, 0, 200, 50);
    // By position, the argument after the anchor is the text alignment, which ends up in the
    // textFont record.
    typed.display_text("a", Value::list({10, 10}), "Arial", 12, "#000000", false, false, vistrel::CENTER,
                       vistrel::kDefaultIconAlign);
    EXPECT_EQ(typed.get_property("textFont").as_map().at("textAlign"), Value("MiddleRight"));

    // construct builds the class by its name from a list of Values, so the constant must also work
    // as a Value.
    auto named = construct("CompiledLabel", {*screen, "named", "#ffffff", 0, 60, 200, 50});
    // Here text_align is passed by name alongside positional arguments.
    named->call("display_text", {"a", Value::list({10, 10}), "Arial", 12, "#000000", false, false, vistrel::CENTER},
                {{"text_align", vistrel::kDefaultIconAlign}});
    EXPECT_EQ(named->call("get_property", {"textFont"}).as_map().at("textAlign"), Value("MiddleRight"));
    named->call("display_text", {"a", Value::list({10, 10}), "Arial", 12, "#000000", false, false},
                {{"anchor", vistrel::CENTER}, {"text_align", vistrel::kDefaultTextAlign}});
    EXPECT_EQ(named->call("get_property", {"textFont"}).as_map().at("textAlign"), Value("MiddleCenter"));
}
