// The check box, radio group and picture box through the calling
// convention: their defaults, and the live keys read by name.

#include <gtest/gtest.h>

#include "support/resources_fixture.hpp"

using namespace vistrel;
using vistrel::testing::ResourcesTest;

class ChoicesByNameTest : public ResourcesTest {};

TEST_F(ChoicesByNameTest, ContentDefaultsAndLiveKeys) {
    write_image("icon.png", "png", 16, 16);
    // Positional arguments are the screen, id, back colour, x, y, width and height, then two
    // check-box extras; the trailing true is what the "checked" key reads back below.
    auto check = construct("CompiledCheckBox", {*screen, "c", "#ffffff", 0, 0, 150, 30, "s", true});
    // The alignment list {0, 0} comes out as a Tk anchor of "center" on the check box and as
    // "MiddleCenter" under textFont/textAlign.
    check->call("display_checkbox", {"Go", Value::list({0, 0}), "DejaVu Sans", 10, "#000000", false, false});
    const auto* box = check->get<CompiledCheckBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(tk({box->checkbox(), "cget", "-anchor"}), "center");
    EXPECT_EQ(check->call("get_property", {"textFont/textAlign"}), Value("MiddleCenter"));
    EXPECT_EQ(check->call("get_property", {"checked"}), Value(true));
    // The string "no" reads back as false, so "checked" stores the value's truth rather than the
    // string itself.
    check->call("set_property", {"checked", "no"});
    EXPECT_EQ(check->call("get_property", {"checked"}), Value(false));

    // The keyword map sets the checked button to 7, and it reads back under the differently
    // spelled key "checkedBtn".
    auto group = construct("CompiledRadioGroup", {*screen, "r", "#ffffff", 0, 40, 150, 60},
                           {{"checked_btn", 7}});
    group->call("display_radiobutton", {7, "Seven", Value::list({0, 0}), "DejaVu Sans", 10, "#000000", 0, 0});
    const auto* radios = group->get<CompiledRadioGroup>();
    ASSERT_NE(radios, nullptr);
    // Each radio button is packed, so its alignment is read from the -anchor entry of "pack info"
    // rather than from a cget.
    EXPECT_EQ(tk({"dict", "get", tk({"pack", "info", radios->radiobuttons().at(0)}), "-anchor"}), "center");
    EXPECT_EQ(group->call("get_property", {"checkedBtn"}), Value(7));

    // The three classes share display_image and display_bg_image, differing only in their trailing
    // constructor arguments: two for the check box, one for the radio group, none for the picture
    // box.
    for (const char* cls : {"CompiledCheckBox", "CompiledRadioGroup", "CompiledPictureBox"}) {
        std::vector<Arg> args = {*screen, "w", "#ffffff", 0, 0, 100, 100};
        if (std::string(cls) == "CompiledCheckBox") {
            args.emplace_back("s");
            args.emplace_back(false);
        }
        if (std::string(cls) == "CompiledRadioGroup") args.emplace_back(1);
        auto w = construct(cls, std::span<const Arg>(args));
        w->call("display_image", {"icon.png", 16, 16, Value::list({30, 40})});
        // The position list {30, 40} passed to display_image still reads back as "MiddleCenter"
        // for all three classes.
        EXPECT_EQ(w->call("get_property", {"image/imageAlign"}), Value("MiddleCenter")) << cls;
        // Passing 10 as display_bg_image's second argument is refused with WrongTypeError by each
        // class.
        EXPECT_THROW(w->call("display_bg_image", {"icon.png", 10}), WrongTypeError) << cls;
    }
}
