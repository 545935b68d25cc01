// CompiledPictureBox: its frame and packed canvas, and the frame keys; the
// image steps it shares are in picture_steps_test.cpp.

#include <gtest/gtest.h>

#include "support/resources_fixture.hpp"

using namespace vistrel;
using namespace vistrel::testing;

namespace {

// Fixture that builds a picture box on the fixture's screen and writes sq.png, an 8x8 image in
// kRed, so the background tests have a file to load.
class PictureBoxTest : public ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        // Id "pb", x 40, y 50, width 200, height 120: the construction test reads these numbers
        // back from place and cget.
        box = std::make_unique<CompiledPictureBox>(*screen, "pb", "#303030", 40, 50, 200, 120);
        write_image("sq.png", "png", 8, 8, kRed, kRed);
    }
    std::unique_ptr<CompiledPictureBox> box;
};

}  // namespace

// The frame is placed on the root and carries the colour and geometry. The canvas is packed inside
// it with the requested size and a sunken relief. The keys are checked in their stored order.
TEST_F(PictureBoxTest, ConstructionBuildsAPlacedFrameAndAPackedCanvas) {
    const std::string frame = box->btn_frame();
    EXPECT_EQ(tk({"winfo", "class", frame}), "Frame");
    EXPECT_EQ(tk({"winfo", "parent", frame}), ".");
    EXPECT_EQ(cget(frame, "-bg"), "#303030");
    // Only the frame is placed, so it alone answers place_value for x, y, width and height.
    for (const auto& [k, v] : {std::pair{"-x", "40"}, {"-y", "50"}, {"-width", "200"}, {"-height", "120"}})
        EXPECT_EQ(place_value(frame, k), v) << k;
    EXPECT_EQ(tk({"winfo", "parent", box->path()}), frame);
    EXPECT_EQ(tk({"winfo", "manager", box->path()}), "pack");
    for (const auto& [k, v] : {std::pair{"-bg", "#303030"}, {"-width", "200"}, {"-height", "120"}, {"-relief", "sunken"}})
        EXPECT_EQ(cget(box->path(), k), v) << k;

    EXPECT_EQ(box->properties().keys(), (std::vector<std::string>{"id", "width", "height", "backColor", "posX", "posY",
                                                                  "image", "background", "bgImageName"}));
    EXPECT_EQ(box->get_property("id"), Value("pb"));
    // textFont is not a row of the picture box, so reading it must throw MissingKeyError naming
    // that key; ADD_FAILURE catches a read that returns.
    try {
        box->get_property("textFont");
        ADD_FAILURE() << "read";
    } catch (const MissingKeyError& e) {
        EXPECT_EQ(e.key(), "textFont");
    }
}

// width, height and backColor reconfigure the requested size and colour of both the frame and the
// canvas, while place still holds 200x120.
TEST_F(PictureBoxTest, FrameKeysChangeRequestedSizesNotThePlacedOne) {
    box->set_property("width", 300);
    box->set_property("height", 90);
    box->set_property("backColor", "#aabbcc");
    for (const auto& path : {box->btn_frame(), box->path()}) {
        EXPECT_EQ(cget(path, "-width"), "300");
        EXPECT_EQ(cget(path, "-height"), "90");
        EXPECT_EQ(cget(path, "-bg"), "#aabbcc");
    }
    // posX changes only -x: y stays 50, and the placed width stays the constructed 200.
    box->set_property("posX", 50);
    EXPECT_EQ(place_value(box->btn_frame(), "-x"), "50");
    EXPECT_EQ(place_value(box->btn_frame(), "-y"), "50");
    EXPECT_EQ(place_value(box->btn_frame(), "-width"), "200");
    // update() lets Tk lay out the windows, so winfo reports the realised size, which place keeps
    // at 200x120 despite the requested 300x90.
    update();
    EXPECT_EQ(tk({"winfo", "width", box->btn_frame()}), "200");
    EXPECT_EQ(tk({"winfo", "height", box->btn_frame()}), "120");
    // The record keeps the constructed size; a new background takes the stored one.
    EXPECT_EQ(box->get_property("image/width"), Value(200));
    // The photo is 300 wide: the stored width, not image/width (200) and not the realised width
    // (200).
    box->set_property("bgImageName", "sq.png");
    EXPECT_EQ(tk({"image", "width", box->bg_image_tk()}), "300");

    // A refused colour stops at the frame.
    EXPECT_THROW(box->set_property("backColor", "nocolour"), ToolkitError);
    EXPECT_EQ(cget(box->path(), "-bg"), "#aabbcc");
    // Names with no row are stored only.
    box->set_property("text", "x");
    box->set_property("foreColor", "nocolour");
    EXPECT_EQ(box->properties().keys().back(), "foreColor");
    // A sub-key needs an existing record, and textFont is none, so this throws.
    EXPECT_THROW(box->set_property("textFont/size", 3), MissingKeyError);
}
