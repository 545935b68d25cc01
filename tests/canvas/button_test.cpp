// CompiledButton: construction, content methods and every property step,
// checked against what Tk holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "support/resources_fixture.hpp"

using namespace vistrel;
using namespace vistrel::testing;

namespace {

// Every test starts from a fresh 200 x 50 button "b1" and two 8 x 8 files in the working
// directory, sq.png in red and other.png in green.
class ButtonTest : public ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        // The button is built before the image files are written; construction reads no image.
        btn = make(200, 50);
        write_image("sq.png", "png", 8, 8, kRed, kRed);
        write_image("other.png", "png", 8, 8, kGreen, kGreen);
    }
    // Id, colours and position (10, 20) are fixed so that tests can compare against them; enabled
    // and size are Values so tests can pass strings or numbers in place of a bool and an integer.
    std::unique_ptr<CompiledButton> make(int width, int height, Value enabled = true, Value size = 3) {
        return std::make_unique<CompiledButton>(*screen, "b1", "#336699", 10, 20, width, height, enabled, size,
                                                "#ff0000");
    }
    // Returns Tk's string for one option of a canvas item, read with itemcget on the button's
    // canvas.
    std::string item(std::int64_t id, const char* option) { return tk({btn->path(), "itemcget", id, option}); }
    // bbox and coords hand Tk's reply to numbers(), so tests compare doubles, and a half pixel
    // stays visible.
    std::vector<double> bbox(std::int64_t id) { return numbers(btn->path(), "bbox", id); }
    std::vector<double> coords(std::int64_t id) { return numbers(btn->path(), "coords", id); }
    // Looks the photo name up among the images Tk currently holds; used to show that replaced or
    // destroyed photos were deleted.
    bool exists(const std::string& photo) {
        const auto all = photos();
        return std::find(all.begin(), all.end(), photo) != all.end();
    }
    // The text, coords (3, 4) and font are fixed; only the alignment changes, and the alignment
    // alone decides where the box lands.
    void show_text(const Value& align = "MiddleCenter") {
        btn->display_text("Hello", Value::list({3, 4}), "DejaVu Sans", 14, "#112233", false, false, CENTER, align);
    }

    std::unique_ptr<CompiledButton> btn;
};

// Where a w x h text box goes inside W x H for an alignment, and its anchor:
// the alignment table, 5 px in from the right edge, dropped to whole pixels.
struct Spot {
    double x, y;
    std::string anchor;
};
// row is the text before the first C, L or R searched from index 1: "MiddleRight" finds 'R' at 6,
// so row is "Middle" and col is "Right". Example: BottomRight in 200 x 50 with a 40 x 17 box gives
// x = 200 - 5 - 40 = 155 and y = 50 - 17 = 33, anchor "se".
Spot text_spot(const std::string& align, double W, double H, double w, double h) {
    const std::string row = align.substr(0, align.find_first_of("CLR", 1));
    const std::string col = align.substr(row.size());
    const double x = col == "Left" ? 0 : col == "Center" ? W / 2 - w / 2 : W - 5 - w;
    const double y = row == "Top" ? 0 : row == "Middle" ? H / 2 - h / 2 : H - h;
    static const std::map<std::string, std::string> anchors = {
        {"TopLeft", "nw"},    {"TopCenter", "n"},      {"TopRight", "ne"},   {"MiddleLeft", "w"},  {"MiddleCenter", "center"},
        {"MiddleRight", "e"}, {"BottomLeft", "sw"},    {"BottomCenter", "s"}, {"BottomRight", "se"}};
    // std::trunc drops toward zero, so -4.5 becomes -4, not -5; anchors.at throws on any name
    // outside the table, which fails the test.
    return {std::trunc(x), std::trunc(y), anchors.at(align)};
}

}  // namespace

// ---- Construction ----

TEST_F(ButtonTest, ConstructionBuildsAPlacedFrameACanvasAndThreeEmptyItems) {
    // The border is the Frame's highlight ring: thickness from the size argument, colour from the
    // last argument, no bd of its own.
    const std::string frame = btn->btn_frame();
    EXPECT_EQ(tk({"winfo", "class", frame}), "Frame");
    EXPECT_EQ(tk({"winfo", "parent", frame}), ".");
    EXPECT_EQ(cget(frame, "-highlightthickness"), "3");
    EXPECT_EQ(cget(frame, "-highlightbackground"), "#ff0000");
    EXPECT_EQ(cget(frame, "-bd"), "0");
    EXPECT_EQ(cget(frame, "-bg"), "#336699");
    // The frame is placed in the root at the constructor's x, y, width and height, read back
    // through place.
    for (const auto& [k, v] : {std::pair{"-x", "10"}, {"-y", "20"}, {"-width", "200"}, {"-height", "50"}})
        EXPECT_EQ(place_value(frame, k), v) << k;

    // The canvas fills the frame through pack and repeats the frame's size and colour, with a
    // sunken relief.
    EXPECT_EQ(tk({"winfo", "class", btn->path()}), "Canvas");
    EXPECT_EQ(tk({"winfo", "parent", btn->path()}), frame);
    EXPECT_EQ(tk({"winfo", "manager", btn->path()}), "pack");
    for (const auto& [k, v] : {std::pair{"-bg", "#336699"}, {"-width", "200"}, {"-height", "50"}, {"-relief", "sunken"}})
        EXPECT_EQ(cget(btn->path(), k), v) << k;

    // Bottom to top: background image, foreground image, text; all empty at (0, 0).
    EXPECT_EQ(tk({btn->path(), "find", "all"}), std::to_string(btn->bg_image()) + " " +
                                                    std::to_string(btn->btn_img()) + " " +
                                                    std::to_string(btn->btn_text()));
    // Both image items start with no image, the center anchor and an empty state, at (0, 0).
    for (auto id : {btn->bg_image(), btn->btn_img()}) {
        EXPECT_EQ(tk({btn->path(), "type", id}), "image");
        EXPECT_EQ(item(id, "-image"), "");
        EXPECT_EQ(item(id, "-anchor"), "center");
        EXPECT_EQ(item(id, "-state"), "");
        EXPECT_EQ(coords(id), (std::vector<double>{0, 0}));
    }
    EXPECT_EQ(tk({btn->path(), "type", btn->btn_text()}), "text");
    EXPECT_EQ(item(btn->btn_text(), "-text"), "");
    EXPECT_EQ(btn->image_tk(), "");
    EXPECT_EQ(btn->bg_image_tk(), "");

    // The keys come back in insertion order, so this pins the order as well as the set.
    EXPECT_EQ(btn->properties().keys(),
              (std::vector<std::string>{"id", "width", "height", "backColor", "posX", "posY", "border", "image",
                                        "background", "bgImageName", "textFont", "text", "foreColor"}));
    EXPECT_EQ(btn->get_property("border"),
              Value::map({{"enabled", true}, {"borderSize", 3}, {"borderColor", "#ff0000"}}));
    // Before any display_image, the image record takes the button's own 200 x 50 as its size.
    EXPECT_EQ(btn->get_property("image"), Value::map({{"enabled", false},
                                                      {"imageName", ""},
                                                      {"imageAlign", ""},
                                                      {"width", 200},
                                                      {"height", 50}}));
    // The font record starts at Arial 12 whatever the constructor was given; only display_text
    // replaces it.
    EXPECT_EQ(btn->get_property("textFont"), Value::map({{"bold", false},
                                                         {"italic", false},
                                                         {"size", 12},
                                                         {"family", "Arial"},
                                                         {"textAlign", ""}}));
    EXPECT_EQ(btn->get_property("background"), Value(false));
    EXPECT_EQ(btn->get_property("foreColor"), Value("#000000"));
    EXPECT_EQ(btn->get_property("id"), Value("b1"));
    EXPECT_EQ(btn->width(), Value(200));
    EXPECT_EQ(btn->pos_y(), Value(20));
    EXPECT_EQ(btn->border_color(), Value("#ff0000"));
}

// A true, "no" or 0 argument is not normalised: the ring is 3 px for true and for the non-empty
// string "no", 0 px for false and 0, and the store keeps each value exactly as passed.
TEST_F(ButtonTest, BorderArgumentsGiveTheRingAndAreStoredAsGiven) {
    struct Case {
        Value enabled;
        const char* thickness;
    } cases[] = {{true, "3"}, {false, "0"}, {"no", "3"}, {0, "0"}};
    for (const Case& c : cases) {
        auto b = make(100, 40, c.enabled, 3);
        EXPECT_EQ(cget(b->btn_frame(), "-highlightthickness"), c.thickness) << c.enabled.str();
        EXPECT_EQ(b->get_property("border/enabled"), c.enabled);
        EXPECT_EQ(b->get_property("border/borderSize"), Value(3));
    }
}

// Each call passes id 1 and one refused value: a bad colour, a non-numeric width or x, or a
// non-numeric border size; every one throws ToolkitError and leaves the root's children as before.
TEST_F(ButtonTest, RefusedConstructorValuesFailAndLeaveNoWindow) {
    const std::string before = tk({"winfo", "children", "."});
    EXPECT_THROW(CompiledButton(*screen, 1, "nocolour", 0, 0, 10, 10, true, 1, "#000000"), ToolkitError);
    EXPECT_THROW(CompiledButton(*screen, 1, "#000000", 0, 0, 10, 10, true, 1, "nocolour"), ToolkitError);
    EXPECT_THROW(CompiledButton(*screen, 1, "#000000", 0, 0, "wide", 10, true, 1, "#000000"), ToolkitError);
    EXPECT_THROW(CompiledButton(*screen, 1, "#000000", "left", 0, 10, 10, true, 1, "#000000"), ToolkitError);
    EXPECT_THROW(CompiledButton(*screen, 1, "#000000", 0, 0, 10, 10, true, "thick", "#000000"), ToolkitError);
    EXPECT_EQ(tk({"winfo", "children", "."}), before);
}

// btn.reset() runs the destructor, which must remove the frame and both photos it created.
TEST_F(ButtonTest, DestructionDeletesItsWindowsAndPhotos) {
    btn->display_image("sq.png", 8, 8, Value::list({0, 0}));
    btn->display_bg_image("sq.png", 8, 8);
    const std::string frame = btn->btn_frame();
    const std::string fg = btn->image_tk(), bg = btn->bg_image_tk();
    btn.reset();
    EXPECT_EQ(tk({"winfo", "exists", frame}), "0");
    EXPECT_FALSE(exists(fg));
    EXPECT_FALSE(exists(bg));

    // Tk may destroy the window first (the user closed it): later calls fail, the destructor stays quiet.
    btn = make(100, 40);
    btn->display_image("sq.png", 8, 8, Value::list({0, 0}));
    // The frame is destroyed behind the object's back, so the next property change reaches a
    // missing window and throws, while the destructor after it must not throw.
    tk({"destroy", btn->btn_frame()});
    EXPECT_THROW(btn->set_property("text", "x"), ToolkitError);
    btn.reset();
    btn = make(100, 40);
    btn->display_image("sq.png", 8, 8, Value::list({0, 0}));
    // Destroying the root takes every window with it; the same rules hold.
    screen->tk_call({"destroy", "."});
    EXPECT_THROW(btn->set_property("posX", 1), ToolkitError);
    btn.reset();
}

// ---- Text ----

TEST_F(ButtonTest, DisplayTextShowsStoresAndAlignsTheText) {
    btn->set_property("textFont/weight", "heavy");  // a host key, gone with the new record
    // bold "yes" and italic 0 are stored as given and read as true and false for the Tk font,
    // which comes back bold and roman.
    btn->display_text("Hello", Value::list({7, 9}), "DejaVu Sans", 14, "#112233", "yes", 0, "nw", "BottomRight");
    EXPECT_EQ(btn->get_property("textFont"), Value::map({{"bold", "yes"},
                                                         {"italic", 0},
                                                         {"size", 14},
                                                         {"family", "DejaVu Sans"},
                                                         {"textAlign", "BottomRight"}}));
    // The new record replaces the old one whole, so the host key "weight" is gone and reading it
    // throws MissingKeyError.
    EXPECT_THROW(btn->get_property("textFont/weight"), MissingKeyError);
    EXPECT_EQ(btn->get_property("text"), Value("Hello"));
    EXPECT_EQ(btn->get_property("foreColor"), Value("#112233"));
    const auto t = btn->btn_text();
    EXPECT_EQ(item(t, "-text"), "Hello");
    EXPECT_EQ(item(t, "-fill"), "#112233");
    const std::string font = item(t, "-font");
    EXPECT_EQ(tk({"font", "actual", font, "-family"}), "DejaVu Sans");
    EXPECT_EQ(tk({"font", "actual", font, "-size"}), "14");
    EXPECT_EQ(tk({"font", "actual", font, "-weight"}), "bold");
    EXPECT_EQ(tk({"font", "actual", font, "-slant"}), "roman");

    const auto box = bbox(t);
    // The expected spot uses the measured width and height of the text, so the check does not
    // depend on font metrics.
    const Spot want = text_spot("BottomRight", 200, 50, box[2] - box[0], box[3] - box[1]);
    EXPECT_EQ(box[0], want.x);
    EXPECT_EQ(box[1], want.y);
    EXPECT_EQ(item(t, "-anchor"), "se");
    // Other coords and anchor: the alignment puts it in the same place.
    btn->display_text("Hello", Value::list({-40, 120.5}), "DejaVu Sans", 14, "#112233", "yes", 0, "w", "BottomRight");
    // The coords (-40, 120.5) and the "w" anchor make no difference: the alignment overrides both.
    EXPECT_EQ(bbox(t), box);
}

TEST_F(ButtonTest, TextAlignmentPutsTheMeasuredBoxOnWholePixels) {
    // The narrow sizes put the text's corner left of and above the canvas, at
    // a half pixel for one of them whatever the text measures: toward zero, not down.
    for (const auto& [W, H] : {std::pair{200, 50}, {201, 51}, {20, 10}, {21, 11}}) {
        // Each size builds a new button and destroys the old one. In 20 x 10 a MiddleCenter text
        // wider than 20 px starts at a negative x, and an odd width makes it a half pixel.
        btn = make(W, H);
        show_text();
        for (const char* align : kAlignments) {
            SCOPED_TRACE(std::string(align) + " in " + std::to_string(W) + "x" + std::to_string(H));
            btn->set_property("textFont/textAlign", align);
            const auto box = bbox(btn->btn_text());
            const Spot want = text_spot(align, W, H, box[2] - box[0], box[3] - box[1]);
            EXPECT_EQ(box[0], want.x);
            EXPECT_EQ(box[1], want.y);
            EXPECT_EQ(item(btn->btn_text(), "-anchor"), want.anchor);
        }
    }
}

// Rejected names: an empty string, the wrong case, a row without a column, and a null Value.
TEST_F(ButtonTest, UnknownAlignmentsFailBeforeTheTextMoves) {
    show_text("TopLeft");
    const auto box = bbox(btn->btn_text());
    for (const Value& bad : {Value(""), Value("middlecenter"), Value("Middle"), Value()}) {
        EXPECT_THROW(btn->set_property("textFont/textAlign", bad), WrongTypeError) << bad.str();
        // The refused value is still stored even though the call throws; only the text's position
        // and anchor stay as they were.
        EXPECT_EQ(btn->get_property("textFont/textAlign"), bad);
        EXPECT_EQ(bbox(btn->btn_text()), box);
        EXPECT_EQ(item(btn->btn_text(), "-anchor"), "nw");
    }
    // display_text with an empty alignment shows and stores the text, then fails.
    EXPECT_THROW(btn->display_text("Bye", Value::list({60, 10}), "DejaVu Sans", 14, "#000000", false, false, "nw", ""),
                 WrongTypeError);
    // With the empty alignment the text is stored and drawn at the given x of 60 before the
    // alignment step fails, so no realignment happens.
    EXPECT_EQ(item(btn->btn_text(), "-text"), "Bye");
    EXPECT_EQ(btn->get_property("text"), Value("Bye"));
    EXPECT_EQ(bbox(btn->btn_text())[0], 60);
}

// The first three cases expect messages worded like a failed two-value unpack; the rest only need
// to be a wrong-type error.
TEST_F(ButtonTest, CoordsMustBeAListOfTwoValues) {
    show_text();
    write_image("new.png", "png", 8, 8, kBlue, kBlue);
    btn->display_image("sq.png", 8, 8, Value::list({0, 0}));
    const PropertyMap before = btn->properties();
    const auto text_box = bbox(btn->btn_text());
    const std::string shown = btn->image_tk();
    struct Case {
        Value coords;
        const char* message;  // a wrong type every time; nullptr: any message
    } cases[] = {
        {Value::list({1, 2, 3}), "too many values to unpack (expected 2)"},
        {Value::list({1}), "need more than 1 value to unpack"},
        {Value::list({}), "need more than 0 values to unpack"},
        {5, nullptr},
        {"ab", nullptr},
        {Value(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coords.str());
        // Both content methods are tried with each value: 0 for display_text, 1 for display_image.
        for (int method = 0; method < 2; ++method) {
            try {
                if (method == 0)
                    btn->display_text("Other", c.coords, "DejaVu Sans", 14, "#ff0000", true, true);
                else
                    btn->display_image("new.png", 8, 8, c.coords);
                ADD_FAILURE() << "accepted";
            } catch (const WrongTypeError& e) {
                if (c.message) {
                    EXPECT_STREQ(e.what(), c.message);
                }
            } catch (const Error& e) {
                ADD_FAILURE() << "another kind: " << e.what();
            }
        }
        // After both failures the whole store, the text and its box are exactly as they were
        // before the case.
        EXPECT_EQ(btn->properties(), before);
        EXPECT_EQ(item(btn->btn_text(), "-text"), "Hello");
        EXPECT_EQ(bbox(btn->btn_text()), text_box);
        // The new photo is held, yet the item keeps showing the one it had, which still exists.
        EXPECT_NE(btn->image_tk(), shown);
        EXPECT_EQ(item(btn->btn_img(), "-image"), shown);
        EXPECT_TRUE(exists(shown));
        EXPECT_TRUE(near(pixel(shown, 0, 0), kRed));
    }
}

// 12.5 is refused as a font size with ToolkitError, and neither the store nor the item's font or
// text changes, so the failure comes before anything is stored.
TEST_F(ButtonTest, RefusedFontSizeChangesNothing) {
    show_text();
    const PropertyMap before = btn->properties();
    const std::string font = item(btn->btn_text(), "-font");
    EXPECT_THROW(btn->display_text("x", Value::list({0, 0}), "Arial", 12.5, "#000000", true, true), ToolkitError);
    EXPECT_EQ(btn->properties(), before);
    EXPECT_EQ(item(btn->btn_text(), "-font"), font);
    EXPECT_EQ(item(btn->btn_text(), "-text"), "Hello");
}

TEST_F(ButtonTest, TextFullOfTclSyntaxIsShownLiterally) {
    // The marker file is created only if some part of the text is evaluated as a Tcl command; it
    // must never appear.
    const std::string marker = (work_dir / "pwned").string();
    // The text mixes command substitution, a variable, braces, escaped characters, a semicolon and
    // a newline.
    const std::string text = "[exec touch " + marker + "] $x {a} \\} \\n \"q\" ;\nline two";
    btn->display_text(text, Value::list({0, 0}), "[exec touch " + marker + "]", 12, "#000000", false, false);
    EXPECT_EQ(item(btn->btn_text(), "-text"), text);
    btn->set_property("text", text + "!");
    EXPECT_EQ(item(btn->btn_text(), "-text"), text + "!");
    // The bracketed colour is refused as an unknown colour name, not run.
    EXPECT_THROW(btn->set_property("foreColor", "[exec touch " + marker + "]"), ToolkitError);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(ButtonTest, TextKeysChangeTheItemWithoutRealigning) {
    btn->set_property("text", "Early");  // the item exists before any display_text
    EXPECT_EQ(item(btn->btn_text(), "-text"), "Early");
    show_text("MiddleRight");
    const auto box = bbox(btn->btn_text());
    btn->set_property("text", "Hello, a longer text");
    const auto grown = bbox(btn->btn_text());
    EXPECT_EQ(grown[2], box[2]);  // anchor e: it grows to the left
    EXPECT_LT(grown[0], box[0]);
    btn->set_property("foreColor", "#00ff00");
    EXPECT_EQ(item(btn->btn_text(), "-fill"), "#00ff00");
    // The "e" anchor set by show_text survives text and colour changes; these keys never realign.
    EXPECT_EQ(item(btn->btn_text(), "-anchor"), "e");
}

TEST_F(ButtonTest, TextFontKeysRebuildTheWholeFontFromTheRecord) {
    show_text();
    const auto point = coords(btn->btn_text());
    btn->set_property("textFont/bold", true);
    std::string font = item(btn->btn_text(), "-font");
    EXPECT_EQ(tk({"font", "actual", font, "-weight"}), "bold");
    EXPECT_EQ(tk({"font", "actual", font, "-slant"}), "roman");
    EXPECT_EQ(tk({"font", "actual", font, "-size"}), "14");
    EXPECT_EQ(tk({"font", "actual", font, "-family"}), "DejaVu Sans");
    EXPECT_EQ(coords(btn->btn_text()), point);  // no re-alignment
    EXPECT_EQ(item(btn->btn_text(), "-anchor"), "center");

    // Each key rebuilds from the stored record, a host key too.
    btn->set_property("textFont/italic", "yes");
    btn->set_property("textFont/size", 20);
    // A key the font does not use still rebuilds the font from the whole record, here italic 20.
    btn->set_property("textFont/custom", 0);
    font = item(btn->btn_text(), "-font");
    EXPECT_EQ(tk({"font", "actual", font, "-slant"}), "italic");
    EXPECT_EQ(tk({"font", "actual", font, "-size"}), "20");

    // A non-numeric size throws and leaves the item on the font it had.
    EXPECT_THROW(btn->set_property("textFont/size", "big"), ToolkitError);
    EXPECT_EQ(item(btn->btn_text(), "-font"), font);
    btn->set_property("textFont", Value::map({{"bold", 1}, {"size", 12}}));  // the host replaces the record
    try {
        // The replaced record lacks family and italic; the rebuild reports "family" as the missing
        // key.
        btn->set_property("textFont/bold", 0);
        ADD_FAILURE() << "accepted";
    } catch (const MissingKeyError& e) {
        EXPECT_EQ(e.key(), "family");
    }
}

// ---- Images ----

TEST_F(ButtonTest, DisplayImageAlignsWithinTheImageOwnSize) {
    // The coords (100, 3) do not decide the spot: the default MiddleRight alignment does, measured
    // against the 32 x 32 image instead of the 200 x 50 button, with anchor "e".
    btn->display_image("sq.png", 32, 32, Value::list({100, 3}));
    EXPECT_EQ(bbox(btn->btn_img()), (std::vector<double>{14, 16, 46, 48}));
    EXPECT_EQ(item(btn->btn_img(), "-anchor"), "e");
    EXPECT_EQ(item(btn->btn_img(), "-image"), btn->image_tk());
    EXPECT_EQ(tk({"image", "width", btn->image_tk()}), "32");
    EXPECT_EQ(btn->get_property("image"), Value::map({{"enabled", true},
                                                      {"imageName", "sq.png"},
                                                      {"imageAlign", "MiddleRight"},
                                                      {"width", 32},
                                                      {"height", 32}}));
}

TEST_F(ButtonTest, ImageAlignMovesToTheUnconvertedPointThenReanchors) {
    // With a 33 px image, MiddleCenter lands at 33 / 2 = 16.5, kept as a half pixel, and the photo
    // is not reloaded.
    btn->display_image("sq.png", 33, 33, Value::list({0, 0}), "nw", "TopLeft");
    const std::string photo = btn->image_tk();
    btn->set_property("image/imageAlign", "MiddleCenter");
    EXPECT_EQ(coords(btn->btn_img()), (std::vector<double>{16.5, 16.5}));
    EXPECT_EQ(item(btn->btn_img(), "-anchor"), "center");
    EXPECT_EQ(btn->image_tk(), photo);  // no reload

    // The move happens under the anchor in force, the new anchor shifts the box.
    btn->display_image("sq.png", 32, 32, Value::list({0, 0}));  // box at (14, 16), anchor e
    btn->set_property("image/imageAlign", "MiddleCenter");
    // The item is moved while anchor "e" still holds, then re-anchored to center, so the box ends
    // at (32, 16) to (64, 48) and not where a fresh centred image would sit.
    EXPECT_EQ(bbox(btn->btn_img()), (std::vector<double>{32, 16, 64, 48}));

    // The spelling "Centre" is refused, and the box stays put.
    EXPECT_THROW(btn->set_property("image/imageAlign", "Centre"), WrongTypeError);
    EXPECT_EQ(bbox(btn->btn_img()), (std::vector<double>{32, 16, 64, 48}));
}

TEST_F(ButtonTest, ImageRecordKeysShowHideAndReloadOnlyWhileEnabled) {
    btn->display_image("sq.png", 32, 32, Value::list({0, 0}));
    const auto img = btn->btn_img();
    const std::string first = btn->image_tk();
    const auto box = bbox(img);

    btn->set_property("image/width", 64);  // reload of the stored file at 64 x the stored height
    EXPECT_NE(btn->image_tk(), first);
    EXPECT_FALSE(exists(first));
    EXPECT_EQ(item(img, "-image"), btn->image_tk());
    EXPECT_EQ(tk({"image", "width", btn->image_tk()}) + "x" + tk({"image", "height", btn->image_tk()}), "64x32");
    EXPECT_EQ(coords(img), (std::vector<double>{box[0] + 16.0 + 16.0, box[1] + 16.0}));  // anchor e point kept
    EXPECT_EQ(item(img, "-anchor"), "e");

    // A new name reloads at the stored 64 x 32, now in green.
    btn->set_property("image/imageName", "other.png");
    EXPECT_TRUE(near(pixel(btn->image_tk(), 0, 0), kGreen));
    EXPECT_EQ(tk({"image", "width", btn->image_tk()}), "64");

    btn->set_property("image/enabled", false);
    EXPECT_EQ(item(img, "-state"), "hidden");
    const std::string held = btn->image_tk();
    // While disabled the three keys are only stored: no file is read, even a missing one.
    btn->set_property("image/imageName", "missing.png");
    btn->set_property("image/height", 10);
    EXPECT_EQ(btn->image_tk(), held);
    // "yes" counts as enabled: the item shows again on the photo it held, and the missing file
    // stored while hidden is never read.
    btn->set_property("image/enabled", "yes");
    EXPECT_EQ(item(img, "-state"), "normal");
    EXPECT_EQ(btn->image_tk(), held);
    EXPECT_EQ(item(img, "-image"), held);

    btn->set_property("image/extra", "x");  // a host key: stored, nothing else
    EXPECT_EQ(btn->image_tk(), held);
    EXPECT_EQ(btn->get_property("image/extra"), Value("x"));
}

// New content marks the record enabled (true) yet leaves the hidden state on the item; only the
// enabled key shows it again.
TEST_F(ButtonTest, HiddenItemsStayHiddenThroughNewContent) {
    btn->set_property("image/enabled", 0);
    btn->display_image("sq.png", 16, 16, Value::list({0, 0}));
    EXPECT_EQ(item(btn->btn_img(), "-state"), "hidden");
    EXPECT_EQ(item(btn->btn_img(), "-image"), btn->image_tk());
    EXPECT_EQ(btn->get_property("image/enabled"), Value(true));

    btn->set_property("background", false);
    btn->display_bg_image("sq.png", 16, 16);
    EXPECT_EQ(item(btn->bg_image(), "-state"), "hidden");
    EXPECT_EQ(btn->get_property("background"), Value(true));
    btn->set_property("bgImageName", "other.png");
    EXPECT_EQ(item(btn->bg_image(), "-state"), "hidden");
    EXPECT_EQ(item(btn->bg_image(), "-image"), btn->bg_image_tk());
    btn->set_property("background", 1);
    EXPECT_EQ(item(btn->bg_image(), "-state"), "normal");
}

TEST_F(ButtonTest, BackgroundIsCentredAndReloadsAtTheButtonSize) {
    // The background sits at half the size given, (101 / 2, 51 / 2) = (50.5, 25.5), anchored at
    // its centre.
    btn->display_bg_image("sq.png", 101, 51);
    EXPECT_EQ(coords(btn->bg_image()), (std::vector<double>{50.5, 25.5}));
    EXPECT_EQ(item(btn->bg_image(), "-anchor"), "center");
    EXPECT_EQ(item(btn->bg_image(), "-image"), btn->bg_image_tk());
    EXPECT_EQ(btn->get_property("background"), Value(true));
    EXPECT_EQ(btn->get_property("bgImageName"), Value("sq.png"));
    const auto box = bbox(btn->bg_image());
    // A second call leaves it where the first put it.
    const std::string first = btn->bg_image_tk();
    // The second call replaces and deletes the first photo but does not move the item.
    btn->display_bg_image("other.png", 101, 51);
    EXPECT_EQ(bbox(btn->bg_image()), box);
    EXPECT_FALSE(exists(first));

    // A new name reloads at the button's 200 x 50, not at the 101 x 51 from display_bg_image.
    btn->set_property("bgImageName", "sq.png");  // at the button's stored size
    EXPECT_EQ(tk({"image", "width", btn->bg_image_tk()}) + "x" + tk({"image", "height", btn->bg_image_tk()}),
              "200x50");
    EXPECT_EQ(coords(btn->bg_image()), (std::vector<double>{50.5, 25.5}));  // not moved
    EXPECT_EQ(btn->image_tk(), "");  // the foreground is untouched
}

TEST_F(ButtonTest, FailedLoadsLeaveThePhotoTheItemAndTheStore) {
    // Three failures: cut.jpg keeps only half of a valid JPEG, bad.jpg has its first 16 bytes
    // zeroed, and missing.png does not exist.
    write_image("big.jpg", "jpeg", 300, 200);
    auto bytes = read_bytes("big.jpg");
    bytes.resize(bytes.size() / 2);
    write_bytes("cut.jpg", bytes);
    bytes = read_bytes("big.jpg");
    std::fill(bytes.begin(), bytes.begin() + 16, 0);
    write_bytes("bad.jpg", bytes);

    btn->display_image("sq.png", 16, 16, Value::list({0, 0}));
    btn->display_bg_image("sq.png", 16, 16);
    const std::string fg = btn->image_tk(), bg = btn->bg_image_tk();
    for (const char* name : {"cut.jpg", "bad.jpg", "missing.png"}) {
        SCOPED_TRACE(name);
        const PropertyMap before = btn->properties();
        EXPECT_THROW(btn->display_image(name, 16, 16, Value::list({0, 0})), ImageFileError);
        EXPECT_THROW(btn->display_bg_image(name, 16, 16), ImageFileError);
        // The file fails before the size is looked at; a good file then meets the size.
        EXPECT_THROW(btn->display_image(name, 0, 16, Value::list({0, 0})), ImageFileError);
        EXPECT_THROW(btn->display_image("sq.png", 0, 16, Value::list({0, 0})), WrongTypeError);
        EXPECT_EQ(btn->properties(), before);
        EXPECT_THROW(btn->set_property("image/imageName", name), ImageFileError);
        EXPECT_EQ(btn->get_property("image/imageName"), Value(name));  // stored all the same
        // Restoring a good name reloads the foreground, so every pass starts from the same valid
        // store.
        btn->set_property("image/imageName", "sq.png");  // (a good name reloads)
        EXPECT_THROW(btn->set_property("bgImageName", name), ImageFileError);
        EXPECT_EQ(btn->get_property("bgImageName"), Value(name));
        // The background photo and item stay untouched by every failed load, still showing the red
        // square.
        EXPECT_EQ(btn->bg_image_tk(), bg);
        EXPECT_EQ(item(btn->bg_image(), "-image"), bg);
        EXPECT_TRUE(near(pixel(bg, 0, 0), kRed));
    }
    EXPECT_NE(btn->image_tk(), fg);  // replaced only by the good reloads
    EXPECT_EQ(item(btn->btn_img(), "-image"), btn->image_tk());
}

// ---- Border and frame ----

TEST_F(ButtonTest, BorderKeysSetTheRing) {
    btn->set_property("border/enabled", false);
    EXPECT_EQ(cget(btn->btn_frame(), "-highlightthickness"), "0");
    btn->set_property("border/borderSize", 4);
    EXPECT_EQ(cget(btn->btn_frame(), "-highlightthickness"), "4");  // whatever "enabled" holds
    btn->set_property("border/enabled", true);
    EXPECT_EQ(cget(btn->btn_frame(), "-highlightthickness"), "1");  // not the stored size
    btn->set_property("border/borderColor", "#00ff00");
    EXPECT_EQ(cget(btn->btn_frame(), "-highlightbackground"), "#00ff00");
    // A host key in the border record is stored and leaves the ring at 1 px.
    btn->set_property("border/other", 9);
    EXPECT_EQ(cget(btn->btn_frame(), "-highlightthickness"), "1");
    EXPECT_THROW(btn->set_property("border/borderColor", "nocolour"), ToolkitError);
    EXPECT_THROW(btn->set_property("border/borderSize", "thick"), ToolkitError);
}

TEST_F(ButtonTest, FrameKeysConfigureFrameAndCanvasAndPlaceWithoutResizing) {
    btn->set_property("width", 300);
    btn->set_property("height", 60);
    btn->set_property("backColor", "#abcdef");
    for (const auto& path : {btn->btn_frame(), btn->path()}) {
        EXPECT_EQ(cget(path, "-width"), "300");
        EXPECT_EQ(cget(path, "-height"), "60");
        EXPECT_EQ(cget(path, "-bg"), "#abcdef");
    }
    btn->set_property("posX", 30);
    EXPECT_EQ(place_value(btn->btn_frame(), "-x"), "30");
    EXPECT_EQ(place_value(btn->btn_frame(), "-y"), "20");
    btn->set_property("posY", 45);
    EXPECT_EQ(place_value(btn->btn_frame(), "-x"), "30");
    EXPECT_EQ(place_value(btn->btn_frame(), "-y"), "45");
    // After Tk updates, the frame is still placed at 200 x 50: width and height configure the
    // widgets but not the place size.
    update();
    EXPECT_EQ(tk({"winfo", "width", btn->btn_frame()}), "200");
    EXPECT_EQ(tk({"winfo", "height", btn->btn_frame()}), "50");

    show_text("BottomRight");  // now aligned inside 300 x 60
    const auto box = bbox(btn->btn_text());
    // BottomRight now measures against the new 300 x 60: the right edge is 300 - 5 = 295 and the
    // bottom is 60.
    EXPECT_EQ(box[2], 295);
    EXPECT_EQ(box[3], 60);

    // A refused colour stops at the frame; a refused position blocks the other one.
    EXPECT_THROW(btn->set_property("backColor", "nocolour"), ToolkitError);
    EXPECT_EQ(cget(btn->btn_frame(), "-bg"), "#abcdef");
    EXPECT_THROW(btn->set_property("posY", "down"), ToolkitError);
    // The refused "down" stays in the store, so placing with the good x fails too, and the frame
    // keeps x 30.
    EXPECT_THROW(btn->set_property("posX", 5), ToolkitError);
    EXPECT_EQ(place_value(btn->btn_frame(), "-x"), "30");
}

TEST_F(ButtonTest, WholeRecordsAndEmptyKeysChangeNothingOnScreen) {
    btn->display_image("sq.png", 16, 16, Value::list({0, 0}));
    const auto box = bbox(btn->btn_img());
    const std::string photo = btn->image_tk();
    // Keys ending in "/" and a whole record replaced at once are only stored; no item moves, hides
    // or reloads.
    btn->set_property("image/", "MiddleCenter");
    btn->set_property("textFont/", "BottomRight");
    btn->set_property("image", Value::map({{"enabled", false}, {"imageAlign", "TopLeft"}}));
    btn->set_property("unknown", 5);
    EXPECT_EQ(bbox(btn->btn_img()), box);
    // The replaced record says enabled false, but the item keeps its empty state because storing a
    // whole record applies nothing.
    EXPECT_EQ(item(btn->btn_img(), "-state"), "");
    EXPECT_EQ(btn->image_tk(), photo);
    // An unknown top-level key is appended at the end of the store.
    EXPECT_EQ(btn->properties().keys().back(), "unknown");
    // The replaced record is the one later steps read.
    try {
        btn->set_property("image/imageAlign", "TopLeft");
        ADD_FAILURE() << "accepted";
    } catch (const MissingKeyError& e) {
        // The record replaced above has no width, and the next image step stops on that missing
        // key.
        EXPECT_EQ(e.key(), "width");
    }
}

TEST_F(ButtonTest, DirectImageApplyReloadsWhatTheRecordHolds) {
    btn->display_image("sq.png", 8, 8, Value::list({0, 0}));
    // Applied without storing: the record still says 8 x 8 and sq.png.
    btn->process_set_property("image", 32, "width");
    EXPECT_EQ(tk({"image", "width", btn->image_tk()}), "8");
    btn->process_set_property("image", "other.png", "imageName");
    EXPECT_TRUE(near(pixel(btn->image_tk(), 1, 1), kRed));
}

TEST_F(ButtonTest, DestroyHandlerSeesTheWholeButton) {
    bool ran = false;
    CompiledButton* raw = btn.get();
    btn->bind("<Destroy>", [&ran, raw] {
        // The object is still whole here: its own hook runs and meets a
        // canvas that Tk is taking down.
        EXPECT_THROW(raw->set_property("text", "bye"), ToolkitError);
        // The store already holds "bye" though the Tk call threw: the value is stored before it is
        // applied.
        EXPECT_EQ(raw->get_property("text"), Value("bye"));
        ran = true;
    });
    btn.reset();
    EXPECT_TRUE(ran);
}

TEST_F(ButtonTest, ContentArgumentsTakenFromTheStoreSurviveItsReplacement) {
    show_text("BottomRight");
    // stored_align refers into the store that display_text is about to replace; the anchor "se"
    // shows that BottomRight was still the value used.
    const Value& stored_align = btn->properties().at("textFont").as_map().at("textAlign");
    btn->display_text("Hi", Value::list({0, 0}), "DejaVu Sans", 12, "#000000", false, false, CENTER, stored_align);
    EXPECT_EQ(item(btn->btn_text(), "-anchor"), "se");
}
