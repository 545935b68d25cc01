// CompiledLabel: where it departs from the button (no border, no background),
// and that the shared steps reach its own frame, canvas and items.

#include <gtest/gtest.h>


#include "support/resources_fixture.hpp"

using namespace vistrel;
using namespace vistrel::testing;

namespace {

// Each test gets a fresh label on the root, placed at 15, 25 with a size of 200 x 50, and an 8 x 8
// all-red image in the resources folder.
class LabelTest : public ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        label = std::make_unique<CompiledLabel>(*screen, "l1", "#eeeeee", 15, 25, 200, 50);
        write_image("sq.png", "png", 8, 8, kRed, kRed);
    }
    // Reads one option of a canvas item, so the label's items are checked through Tk rather than
    // through the label's own getters.
    std::string item(std::int64_t id, const char* option) { return tk({label->path(), "itemcget", id, option}); }
    std::vector<double> bbox(std::int64_t id) { return numbers(label->path(), "bbox", id); }

    std::unique_ptr<CompiledLabel> label;
};

}  // namespace

TEST_F(LabelTest, ConstructionBuildsAPlainFrameACanvasAndTwoItems) {
    // The frame that holds the canvas is placed directly on the root window.
    const std::string frame = label->btn_frame();
    EXPECT_EQ(tk({"winfo", "parent", frame}), ".");
    EXPECT_EQ(cget(frame, "-bg"), "#eeeeee");
    EXPECT_EQ(cget(frame, "-highlightthickness"), "0");
    // The constructor's x, y, width and height reach Tk only as place options on the frame.
    for (const auto& [k, v] : {std::pair{"-x", "15"}, {"-y", "25"}, {"-width", "200"}, {"-height", "50"}})
        EXPECT_EQ(place_value(frame, k), v) << k;
    EXPECT_EQ(tk({"winfo", "parent", label->path()}), frame);
    EXPECT_EQ(tk({"winfo", "manager", label->path()}), "pack");
    // The canvas repeats the back colour and size, and is sunken even though the label has no
    // border record.
    for (const auto& [k, v] : {std::pair{"-bg", "#eeeeee"}, {"-width", "200"}, {"-height", "50"}, {"-relief", "sunken"}})
        EXPECT_EQ(cget(label->path(), k), v) << k;
    // Image below text; no background item.
    EXPECT_EQ(tk({label->path(), "find", "all"}),
              std::to_string(label->btn_img()) + " " + std::to_string(label->btn_text()));
    EXPECT_EQ(tk({label->path(), "type", label->btn_img()}), "image");
    EXPECT_EQ(tk({label->path(), "type", label->btn_text()}), "text");
    // No photo exists until an image is displayed, so the image item starts with no Tk image name.
    EXPECT_EQ(label->image_tk(), "");

    // Keys keep this order, and keys set later are appended after them.
    EXPECT_EQ(label->properties().keys(), (std::vector<std::string>{"id", "width", "height", "backColor", "posX", "posY",
                                                                    "image", "textFont", "text", "foreColor"}));
    // The image record's width and height default to the label's 200 x 50.
    EXPECT_EQ(label->get_property("image"), Value::map({{"enabled", false},
                                                        {"imageName", ""},
                                                        {"imageAlign", ""},
                                                        {"width", 200},
                                                        {"height", 50}}));
    EXPECT_EQ(label->get_property("textFont"), Value::map({{"bold", false},
                                                           {"italic", false},
                                                           {"size", 12},
                                                           {"family", "Arial"},
                                                           {"textAlign", ""}}));
}

TEST_F(LabelTest, RefusedConstructorValuesFailAndLeaveNoWindow) {
    const std::string before = tk({"winfo", "children", "."});
    // A colour Tk cannot parse, or a non-numeric y, throws ToolkitError, and the check that
    // follows shows no child window is left behind.
    EXPECT_THROW(CompiledLabel(*screen, 1, "nocolour", 0, 0, 10, 10), ToolkitError);
    EXPECT_THROW(CompiledLabel(*screen, 1, "#000000", 0, "top", 10, 10), ToolkitError);
    EXPECT_EQ(tk({"winfo", "children", "."}), before);
}

TEST_F(LabelTest, ButtonOnlyNamesAreOrdinaryOrMissing) {
    // No background: the names are stored and nothing is read or drawn.
    label->set_property("background", true);
    label->set_property("bgImageName", "missing.png");
    // An unknown key is stored and placed last among the keys.
    EXPECT_EQ(label->properties().keys().back(), "bgImageName");
    EXPECT_EQ(tk({label->path(), "find", "all"}),
              std::to_string(label->btn_img()) + " " + std::to_string(label->btn_text()));
    // No border record.
    const PropertyMap before = label->properties();
    // Setting a path below a record that is absent fails on its first segment, "border", and the
    // check after the catch shows the map is left unchanged.
    try {
        label->set_property("border/enabled", true);
        ADD_FAILURE() << "accepted";
    } catch (const MissingKeyError& e) {
        EXPECT_EQ(e.key(), "border");
    }
    EXPECT_EQ(label->properties(), before);
    // "text" holds a string, so addressing a key below it is a wrong type rather than a missing
    // key.
    EXPECT_THROW(label->set_property("text/x", 1), WrongTypeError);
}

TEST_F(LabelTest, ContentMethodsShowStoreAndAlign) {
    // Setting text before any display_text already updates the canvas item.
    label->set_property("text", "Early");
    EXPECT_EQ(item(label->btn_text(), "-text"), "Early");

    // The alignment "BottomRight" overrides the "nw" anchor argument. The item is anchored "se",
    // and its box ends at x 195 and y 50 of the 200 x 50 canvas.
    label->display_text("Label", Value::list({1, 1}), "DejaVu Sans", 13, "#0000ff", 1, "", "nw", "BottomRight");
    const auto box = bbox(label->btn_text());
    EXPECT_EQ(box[2], 195);
    EXPECT_EQ(box[3], 50);
    EXPECT_EQ(item(label->btn_text(), "-anchor"), "se");
    // The font is bold because 1 is true, while the record keeps 1 and "" exactly as they were
    // given.
    EXPECT_EQ(tk({"font", "actual", item(label->btn_text(), "-font"), "-weight"}), "bold");
    EXPECT_EQ(label->get_property("textFont/bold"), Value(1));
    EXPECT_EQ(label->get_property("textFont/italic"), Value(""));

    // The 32 x 32 photo is anchored "e" and lands at 14 to 46 by 16 to 48, so {90, 1} is not used
    // as pixel coordinates.
    label->display_image("sq.png", 32, 32, Value::list({90, 1}));
    EXPECT_EQ(bbox(label->btn_img()), (std::vector<double>{14, 16, 46, 48}));
    EXPECT_EQ(item(label->btn_img(), "-anchor"), "e");
    EXPECT_EQ(item(label->btn_img(), "-image"), label->image_tk());
    EXPECT_EQ(label->get_property("image/imageName"), Value("sq.png"));

    // Changing image/height rebuilds the Tk photo at the new size.
    label->set_property("image/height", 40);
    EXPECT_EQ(tk({"image", "height", label->image_tk()}), "40");
    label->set_property("image/enabled", false);
    // Disabling the image hides the item instead of deleting it.
    EXPECT_EQ(item(label->btn_img(), "-state"), "hidden");
    label->set_property("textFont/italic", true);
    EXPECT_EQ(tk({"font", "actual", item(label->btn_text(), "-font"), "-slant"}), "italic");
    label->set_property("foreColor", "#ff00ff");
    EXPECT_EQ(item(label->btn_text(), "-fill"), "#ff00ff");
}

TEST_F(LabelTest, FrameKeysReachTheLabelFrameAndCanvas) {
    // Width and back colour are applied to both the frame and the canvas.
    label->set_property("width", 300);
    EXPECT_EQ(cget(label->btn_frame(), "-width"), "300");
    EXPECT_EQ(cget(label->path(), "-width"), "300");
    label->set_property("backColor", "#123456");
    EXPECT_EQ(cget(label->btn_frame(), "-bg"), "#123456");
    EXPECT_EQ(cget(label->path(), "-bg"), "#123456");
    // posX moves only the frame's x, and y stays at 25.
    label->set_property("posX", 40);
    EXPECT_EQ(place_value(label->btn_frame(), "-x"), "40");
    EXPECT_EQ(place_value(label->btn_frame(), "-y"), "25");
    // After the update the frame is still 200 wide, because the place option -width, which was not
    // changed, sets its size rather than its configured -width of 300.
    update();
    EXPECT_EQ(tk({"winfo", "width", label->btn_frame()}), "200");
}
