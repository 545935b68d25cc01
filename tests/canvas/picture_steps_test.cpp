// The steps the check box, the radio group and the picture box share: a
// display_image that only places the image, display_bg_image, the "image"
// record keys and the background keys, run against each of the three.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <type_traits>

#include "support/resources_fixture.hpp"

using namespace vistrel;
using namespace vistrel::testing;

namespace {

// Declared only: each specialisation below builds one of the three classes with the same colour
// and the geometry 10, 20, 200, 100, so every image record starts at 200x100.
template <class W>
std::unique_ptr<W> make_widget(const Screen& screen);

template <>
std::unique_ptr<CompiledCheckBox> make_widget(const Screen& screen) {
    // The two trailing arguments belong to the check box's own constructor; the radio group's
    // trailing 1 and the picture box's lack of extras follow their rows.
    return std::make_unique<CompiledCheckBox>(screen, "c", "#dddddd", 10, 20, 200, 100, "state", false);
}
template <>
std::unique_ptr<CompiledRadioGroup> make_widget(const Screen& screen) {
    return std::make_unique<CompiledRadioGroup>(screen, "r", "#dddddd", 10, 20, 200, 100, 1);
}
template <>
std::unique_ptr<CompiledPictureBox> make_widget(const Screen& screen) {
    return std::make_unique<CompiledPictureBox>(screen, "p", "#dddddd", 10, 20, 200, 100);
}

template <class W>
class PictureStepsTest : public ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        w = make_widget<W>(*screen);
        write_image("sq.png", "png", 8, 8, kRed, kRed);
        write_image("other.png", "png", 8, 8, kGreen, kGreen);
    }
    // Reads one option of a canvas item, such as -image, -anchor or -state.
    std::string item(std::int64_t id, const char* option) { return tk({w->path(), "itemcget", id, option}); }
    // coords and bbox are parsed into doubles, so fractional positions such as 70.5 compare
    // exactly.
    std::vector<double> coords(std::int64_t id) { return numbers(w->path(), "coords", id); }
    std::vector<double> bbox(std::int64_t id) { return numbers(w->path(), "bbox", id); }
    // Photo size as "WxH", e.g. "40x30".
    std::string photo_size(const std::string& photo) {
        return tk({"image", "width", photo}) + "x" + tk({"image", "height", photo});
    }
    // Whether a photo name is still among the interpreter's images; the tests use it to show that
    // a replaced photo was deleted.
    bool exists(const std::string& photo) {
        const auto all = photos();
        return std::find(all.begin(), all.end(), photo) != all.end();
    }

    std::unique_ptr<W> w;
};

using Classes = ::testing::Types<CompiledCheckBox, CompiledRadioGroup, CompiledPictureBox>;
TYPED_TEST_SUITE(PictureStepsTest, Classes);

}  // namespace

// Tk's "find all" lists items from the bottom of the stack up, so the background item being first
// means it was created below the image item. Both start with no image at (0, 0).
TYPED_TEST(PictureStepsTest, ImageItemsStartEmptyBackgroundBelow) {
    auto& w = this->w;
    EXPECT_EQ(this->tk({w->path(), "find", "all"}), std::to_string(w->bg_image()) + " " + std::to_string(w->btn_img()));
    for (const auto id : {w->bg_image(), w->btn_img()}) {
        EXPECT_EQ(this->tk({w->path(), "type", id}), "image");
        EXPECT_EQ(this->coords(id), (std::vector<double>{0, 0}));
        EXPECT_EQ(this->item(id, "-image"), "");
    }
    // The record starts disabled with empty name and alignment; its width and height are the
    // widget's constructed 200x100.
    EXPECT_EQ(w->get_property("image"), Value::map({{"enabled", false},
                                                    {"imageName", ""},
                                                    {"imageAlign", ""},
                                                    {"width", 200},
                                                    {"height", 100}}));
    EXPECT_EQ(w->get_property("background"), Value(false));
    EXPECT_EQ(w->get_property("bgImageName"), Value(""));
}

// A 40x30 photo centred on (70, 45) spans 70-20=50 to 70+20=90 and 45-15=30 to 45+15=60, which the
// bbox confirms. MiddleCenter is only stored, not used to move the point.
TYPED_TEST(PictureStepsTest, DisplayImagePlacesThePointAndStoresTheAlignmentOnly) {
    auto& w = this->w;
    w->display_image("sq.png", 40, 30, Value::list({70, 45}));
    const auto img = w->btn_img();
    EXPECT_EQ(this->coords(img), (std::vector<double>{70, 45}));
    EXPECT_EQ(this->bbox(img), (std::vector<double>{50, 30, 90, 60}));
    EXPECT_EQ(this->item(img, "-anchor"), "center");
    EXPECT_EQ(this->item(img, "-image"), w->image_tk());
    EXPECT_EQ(this->photo_size(w->image_tk()), "40x30");
    EXPECT_EQ(w->get_property("image"), Value::map({{"enabled", true},
                                                    {"imageName", "sq.png"},
                                                    {"imageAlign", "MiddleCenter"},
                                                    {"width", 40},
                                                    {"height", 30}}));

    // The same call again leaves the image where it is; so does another anchor's.
    const std::string first = w->image_tk();
    // Each call loads a new photo and deletes the previous one, as exists(first) shows, while the
    // item keeps its coordinates.
    w->display_image("sq.png", 40, 30, Value::list({70, 45}));
    EXPECT_EQ(this->coords(img), (std::vector<double>{70, 45}));
    EXPECT_EQ(this->bbox(img), (std::vector<double>{50, 30, 90, 60}));
    EXPECT_FALSE(this->exists(first));
    // With anchor nw the same point becomes the top-left corner: bbox (70, 45) to (70+40, 45+30) =
    // (110, 75). BottomRight is stored but not applied.
    w->display_image("sq.png", 40, 30, Value::list({70, 45}), "nw", "BottomRight");
    EXPECT_EQ(this->bbox(img), (std::vector<double>{70, 45, 110, 75}));
    EXPECT_EQ(w->get_property("image/imageAlign"), Value("BottomRight"));
    // A fractional coordinate is kept as given, not rounded.
    w->display_image("sq.png", 40, 30, Value::list({70.5, 45}), "nw");
    EXPECT_EQ(this->coords(img), (std::vector<double>{70.5, 45}));
    // A blank coordinate keeps its axis, as it does for Tk's moveto.
    w->display_image("sq.png", 40, 30, Value::list({"", 12}), "nw");
    EXPECT_EQ(this->coords(img), (std::vector<double>{70.5, 12}));
    // "left" is no number, so Tk refuses the move and the failure surfaces as ToolkitError.
    EXPECT_THROW(w->display_image("sq.png", 40, 30, Value::list({"left", 12})), ToolkitError);
}

TYPED_TEST(PictureStepsTest, DisplayImageFailures) {
    auto& w = this->w;
    // A 16x16 image at (20, 20) forms the state that the failing calls below must or must not
    // change.
    w->display_image("sq.png", 16, 16, Value::list({20, 20}));
    const Value record = w->get_property("image");
    const std::string photo = w->image_tk();

    EXPECT_THROW(w->display_image("missing.png", 16, 16, Value::list({0, 0})), ImageFileError);
    // The file is read before the size is looked at.
    EXPECT_THROW(w->display_image("missing.png", 0, 10, Value::list({0, 0})), ImageFileError);
    // After both failed loads the item still refers to the first photo.
    EXPECT_EQ(w->image_tk(), photo);
    // A bad pair fails once the photo is loaded: the record and the item stay.
    EXPECT_THROW(w->display_image("other.png", 8, 8, Value::list({1, 2, 3})), WrongTypeError);
    EXPECT_EQ(w->get_property("image"), record);
    EXPECT_EQ(this->coords(w->btn_img()), (std::vector<double>{20, 20}));
    EXPECT_EQ(this->item(w->btn_img(), "-image"), photo);
    // An anchor Tk refuses fails after the record and the point changed.
    EXPECT_THROW(w->display_image("sq.png", 8, 8, Value::list({5, 6}), "middle"), ToolkitError);
    // The record now holds width 8 from the refused call, and the item sits at (5, 6).
    EXPECT_EQ(w->get_property("image/width"), Value(8));
    EXPECT_EQ(this->coords(w->btn_img()), (std::vector<double>{5, 6}));
}

// A `coords` that is not a pair is a wrong type, in every content method
// that takes one, with the messages of unpacking a pair; nothing is stored.
TYPED_TEST(PictureStepsTest, CoordsThatAreNotAPairAreAWrongType) {
    auto& w = this->w;
    // display_image applies to all three classes. The class-specific content method is added under
    // if constexpr, so a class that lacks display_checkbox or display_radiobutton never
    // instantiates the call.
    std::vector<std::function<void(const Value&)>> methods = {
        [&](const Value& coords) { w->display_image("sq.png", 8, 8, coords); }};
    if constexpr (std::is_same_v<TypeParam, CompiledCheckBox>)
        methods.push_back([&](const Value& coords) {
            w->display_checkbox("x", coords, "DejaVu Sans", 12, "#000000", false, false);
        });
    if constexpr (std::is_same_v<TypeParam, CompiledRadioGroup>)
        methods.push_back([&](const Value& coords) {
            w->display_radiobutton(1, "x", coords, "DejaVu Sans", 12, "#000000", false, false);
        });
    // Lists of three, one and zero values, plus a bare int, each with the exact message it must
    // produce.
    const struct {
        Value coords;
        const char* message;
    } cases[] = {
        {Value::list({1, 2, 3}), "too many values to unpack (expected 2)"},
        {Value::list({1}), "need more than 1 value to unpack"},
        {Value::list({}), "need more than 0 values to unpack"},
        {7, "'coords' must be a list of two values, not int"},
    };
    // Snapshot of the whole store: after every refused call the map must equal it.
    const PropertyMap before = w->properties();
    for (const auto& c : cases) {
        for (std::size_t m = 0; m < methods.size(); ++m) {
            // Labels any failure with the value and the index of the method that was called.
            SCOPED_TRACE(c.coords.str() + " in content method " + std::to_string(m));
            try {
                methods[m](c.coords);
                ADD_FAILURE() << "accepted";
            } catch (const WrongTypeError& e) {
                EXPECT_STREQ(e.what(), c.message);
            } catch (const Error& e) {
                ADD_FAILURE() << "another kind: " << e.what();
            }
            EXPECT_EQ(w->properties(), before);
        }
    }
}

TYPED_TEST(PictureStepsTest, ContentLeavesHiddenItemsHidden) {
    auto& w = this->w;
    // Disabling the image record and the background flag hides both items before any content is
    // shown.
    w->set_property("image/enabled", false);
    w->set_property("background", false);
    EXPECT_EQ(this->item(w->btn_img(), "-state"), "hidden");
    EXPECT_EQ(this->item(w->bg_image(), "-state"), "hidden");
    // Both display calls set the record flags back to true, but they leave the items' -state
    // hidden.
    w->display_image("sq.png", 16, 16, Value::list({0, 0}));
    w->display_bg_image("sq.png", 101, 60);
    EXPECT_EQ(this->item(w->btn_img(), "-state"), "hidden");
    EXPECT_EQ(this->item(w->bg_image(), "-state"), "hidden");
    EXPECT_EQ(w->get_property("image/enabled"), Value(true));
    EXPECT_EQ(w->get_property("background"), Value(true));
    EXPECT_EQ(w->get_property("bgImageName"), Value("sq.png"));
    // Exact halves, and Tk's centre anchor.
    EXPECT_EQ(this->coords(w->bg_image()), (std::vector<double>{50.5, 30}));
    EXPECT_EQ(this->item(w->bg_image(), "-anchor"), "center");
    EXPECT_EQ(this->item(w->bg_image(), "-image"), w->bg_image_tk());
    EXPECT_EQ(this->photo_size(w->bg_image_tk()), "101x60");
    // The non-empty string "yes" counts as true and shows the background item again.
    w->set_property("background", "yes");
    EXPECT_EQ(this->item(w->bg_image(), "-state"), "normal");
}

TYPED_TEST(PictureStepsTest, ImageRecordKeys) {
    auto& w = this->w;
    const auto img = w->btn_img();
    // A 120x80 photo at (0, 0) with anchor nw: the record's size is what the alignment keys work
    // inside.
    w->display_image("sq.png", 120, 80, Value::list({0, 0}), "nw");
    const std::string first = w->image_tk();

    // Aligned inside the record's own size, never reloaded.
    w->set_property("image/imageAlign", "MiddleCenter");
    EXPECT_EQ(this->coords(img), (std::vector<double>{60, 40}));
    EXPECT_EQ(this->item(img, "-anchor"), "center");
    EXPECT_EQ(w->image_tk(), first);
    // "Centre" is not an alignment name, so WrongTypeError is thrown and the item stays at (60,
    // 40).
    EXPECT_THROW(w->set_property("image/imageAlign", "Centre"), WrongTypeError);
    EXPECT_EQ(this->coords(img), (std::vector<double>{60, 40}));

    // While enabled, a size or name reloads in place.
    w->set_property("image/width", 50);
    EXPECT_EQ(this->photo_size(w->image_tk()), "50x80");
    EXPECT_EQ(this->item(img, "-image"), w->image_tk());
    EXPECT_EQ(this->coords(img), (std::vector<double>{60, 40}));
    EXPECT_FALSE(this->exists(first));
    w->set_property("image/imageName", "other.png");
    // A green pixel shows that other.png was loaded.
    EXPECT_TRUE(this->near(this->pixel(w->image_tk(), 1, 1), kGreen));

    // Applied without storing, a reload takes the changed key from the value.
    w->process_set_property("image", 24, "height");
    EXPECT_EQ(this->photo_size(w->image_tk()), "50x24");
    w->process_set_property("image", "sq.png", "imageName");
    EXPECT_TRUE(this->near(this->pixel(w->image_tk(), 1, 1), kRed));

    // A missing file throws, and the item still shows the red photo from the previous load.
    EXPECT_THROW(w->set_property("image/imageName", "missing.png"), ImageFileError);
    EXPECT_TRUE(this->near(this->pixel(this->item(img, "-image"), 1, 1), kRed));

    // While disabled the three keys are only stored; enabling loads nothing.
    w->set_property("image/enabled", 0);
    const std::string held = w->image_tk();
    w->set_property("image/imageName", "missing.png");
    w->set_property("image/height", 10);
    // Enabling only shows the item: neither missing.png nor the new height is loaded, so no error
    // is thrown and the same photo remains.
    w->set_property("image/enabled", true);
    EXPECT_EQ(this->item(img, "-state"), "normal");
    EXPECT_EQ(w->image_tk(), held);
    EXPECT_EQ(this->item(img, "-image"), held);

    // An empty key or a whole record changes nothing on screen.
    w->set_property("image/", "TopLeft");
    w->set_property("image", Value::map({{"enabled", false}}));
    EXPECT_EQ(this->coords(img), (std::vector<double>{60, 40}));
    EXPECT_EQ(this->item(img, "-state"), "normal");
}

TYPED_TEST(PictureStepsTest, BackgroundNameLoadsAtTheStoredWidgetSize) {
    auto& w = this->w;
    // Before any display_bg_image: shown at once, centred on the origin.
    w->set_property("bgImageName", "sq.png");
    // The first load is sized from the widget's stored 200x100.
    EXPECT_EQ(this->photo_size(w->bg_image_tk()), "200x100");
    EXPECT_EQ(this->coords(w->bg_image()), (std::vector<double>{0, 0}));
    // An empty -state means the item follows the canvas state, so it is visible.
    EXPECT_EQ(this->item(w->bg_image(), "-state"), "");
    // Only display_bg_image sets the background flag; loading by name leaves it false.
    EXPECT_EQ(w->get_property("background"), Value(false));

    // display_bg_image centres 30x20 at (15, 10). A later name change loads at the stored 150x100
    // but does not recompute the centre.
    w->display_bg_image("sq.png", 30, 20);
    w->set_property("width", 150);
    w->set_property("bgImageName", "other.png");
    EXPECT_EQ(this->photo_size(w->bg_image_tk()), "150x100");
    EXPECT_EQ(this->coords(w->bg_image()), (std::vector<double>{15, 10}));
    const std::string held = w->bg_image_tk();
    // A missing file keeps both the held photo and the item's reference to it.
    EXPECT_THROW(w->set_property("bgImageName", "missing.png"), ImageFileError);
    EXPECT_EQ(w->bg_image_tk(), held);
    EXPECT_EQ(this->item(w->bg_image(), "-image"), held);
}

TYPED_TEST(PictureStepsTest, FailedConstructionLeavesNoWindow) {
    const std::string before = this->tk({"winfo", "children", "."});
    // Each row spoils one argument: the colour, the x position or the width.
    const Value bad[][3] = {{"nocolour", 0, 10}, {"#000000", "left", 10}, {"#000000", 0, "wide"}};
    for (const auto& [colour, x, width] : bad) {
        // Each attempt builds a temporary of the tested class with integer id 1; if constexpr
        // picks the constructor for the type in use.
        auto attempt = [&] {
            if constexpr (std::is_same_v<TypeParam, CompiledCheckBox>)
                CompiledCheckBox(*this->screen, 1, colour, x, 0, width, 10, 0, false);
            else if constexpr (std::is_same_v<TypeParam, CompiledRadioGroup>)
                CompiledRadioGroup(*this->screen, 1, colour, x, 0, width, 10, 0);
            else
                CompiledPictureBox(*this->screen, 1, colour, x, 0, width, 10);
        };
        EXPECT_THROW(attempt(), ToolkitError) << colour.str() << " " << x.str() << " " << width.str();
        // The root's children are unchanged, so whatever window was made before the refusal was
        // destroyed again.
        EXPECT_EQ(this->tk({"winfo", "children", "."}), before);
    }
}

TYPED_TEST(PictureStepsTest, DestructionDeletesWindowsAndPhotos) {
    auto& w = this->w;
    // Both a foreground and a background photo exist before destruction.
    w->display_image("sq.png", 8, 8, Value::list({0, 0}));
    w->display_bg_image("sq.png", 8, 8);
    const std::string fg = w->image_tk(), bg = w->bg_image_tk();
    const std::string canvas = w->path();
    // Resetting destroys the widget: its canvas is gone, the root has no children left (for the
    // picture box, the frame too), and both photos are deleted.
    w.reset();
    EXPECT_EQ(this->tk({"winfo", "exists", canvas}), "0");
    EXPECT_EQ(this->tk({"winfo", "children", "."}), "");
    EXPECT_FALSE(this->exists(fg));
    EXPECT_FALSE(this->exists(bg));
}
