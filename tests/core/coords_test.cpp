/*
 * Checks calculate_coords, which turns an alignment name such as "TopLeft" or "BottomRight" into x
 * and y offsets and a Tk anchor. It places either a canvas item's measured box or, with no item, a
 * bare point inside an area of given width and height. Each case builds a real canvas through the
 * TkTest fixture, optionally adds an image item of known size, calls calculate_coords and compares
 * the result field by field with expect_exact. The tests pin down exact numbers and number kinds,
 * which names match, and which missing or wrongly typed sizes throw and which give no result.
 */
#include <limits>
#include <gtest/gtest.h>

#include "support/tk_fixture.hpp"

using namespace vistrel;
using vistrel::testing::TkTest;

namespace {

// One expected result; name is the alignment passed in and labels failure messages, and x and y
// are built from int or double literals so each carries the kind it must have.
struct Expect {
    const char* name;
    Value x;
    Value y;
    const char* anchor;
};

// Exact kinds matter: halves are doubles, the rest keep integers.
void expect_exact(const std::optional<AlignedCoords>& got, const Expect& e) {
    // An ASSERT in a void helper returns only from the helper, so the field checks below never
    // read an empty optional.
    ASSERT_TRUE(got.has_value()) << e.name;
    // Kinds are compared separately, so an integer 70 where 70.0 is expected fails here even if
    // the values compare equal.
    EXPECT_EQ(got->x.kind(), e.x.kind()) << e.name << " x=" << got->x.str();
    EXPECT_EQ(got->y.kind(), e.y.kind()) << e.name << " y=" << got->y.str();
    EXPECT_EQ(got->x, e.x) << e.name;
    EXPECT_EQ(got->y, e.y) << e.name;
    EXPECT_EQ(got->anchor, e.anchor) << e.name;
}

class CoordsTest : public TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        // The canvas is created through Tk first and only then wrapped, so the Window refers to an
        // existing path ".c".
        tk({"canvas", ".c"});
        canvas = std::make_unique<Window>(*screen, ".c");
    }
    // An image item whose box is exactly w x h.
    Value item(int w, int h) {
        // A photo image of exactly w by h pixels gives the item a known box without loading any
        // file.
        const std::string photo = tk({"image", "create", "photo", "-width", w, "-height", h});
        // The item sits at 3,7 with anchor nw; the returned item id becomes the Value that
        // calculate_coords measures.
        return Value(tk({".c", "create", "image", 3, 7, "-image", photo, "-anchor", "nw"}));
    }
    std::unique_ptr<Window> canvas;
};

}  // namespace

TEST_F(CoordsTest, ItemPlacementOfA60By20BoxIn200By50) {
    const Value it = item(60, 20);
    // Centres halve the leftover space and become doubles, e.g. (200 - 60) / 2 = 70.0 and (50 -
    // 20) / 2 = 15.0; bottoms subtract as integers, 50 - 20 = 30.
    const Expect table[] = {
        {"TopLeft", 0, 0, "nw"},           {"TopCenter", 70.0, 0, "n"},      {"TopRight", 135, 0, "ne"},
        {"MiddleLeft", 0, 15.0, "w"},      {"MiddleCenter", 70.0, 15.0, "center"},
        {"MiddleRight", 135, 15.0, "e"},   {"BottomLeft", 0, 30, "sw"},      {"BottomCenter", 70.0, 30, "s"},
        {"BottomRight", 135, 30, "se"},
    };
    for (const auto& e : table) expect_exact(calculate_coords(*canvas, it, e.name, 200, 50), e);
}

TEST_F(CoordsTest, AreaPlacementOf200By50) {
    // With no item the box is empty, so centres are halves of the area (100.0, 25.0) and bottoms
    // are the full height 50.
    const Expect table[] = {
        {"TopLeft", 0, 0, "nw"},          {"TopCenter", 100.0, 0, "n"},      {"TopRight", 198, 0, "ne"},
        {"MiddleLeft", 0, 25.0, "w"},     {"MiddleCenter", 100.0, 25.0, "center"},
        {"MiddleRight", 198, 25.0, "e"},  {"BottomLeft", 0, 50, "sw"},       {"BottomCenter", 100.0, 50, "s"},
        {"BottomRight", 198, 50, "se"},
    };
    for (const auto& e : table) expect_exact(calculate_coords(*canvas, Value(), e.name, 200, 50), e);
    // Odd sizes show why halves stay doubles: 101 / 2 = 50.5 and 51 / 2 = 25.5.
    expect_exact(calculate_coords(*canvas, Value(), "MiddleCenter", 101, 51), {"odd", 50.5, 25.5, "center"});
}

TEST_F(CoordsTest, BoxWiderThanTheAreaGoesNegative) {
    const Value it = item(60, 20);
    // A 60-wide box in a 40-wide area has no clamping: (40 - 60) / 2 = -10.0.
    expect_exact(calculate_coords(*canvas, it, "TopCenter", 40, 50), {"TopCenter", -10.0, 0, "n"});
    expect_exact(calculate_coords(*canvas, it, "TopRight", 40, 50), {"TopRight", -25, 0, "ne"});
}

TEST_F(CoordsTest, UnmatchedNamesGiveNothing) {
    const Value it = item(60, 20);
    // Matching is exact and case-sensitive; a lower-case name, a name with a space, an empty
    // string and a none Value all give no result.
    for (const Value& name : {Value(""), Value("middlecenter"), Value("Middle Center"), Value()}) {
        EXPECT_FALSE(calculate_coords(*canvas, Value(), name, 200, 50)) << name.str();
        EXPECT_FALSE(calculate_coords(*canvas, it, name, 200, 50)) << name.str();
    }
    // Without an item, no width means no result whatever the name.
    EXPECT_FALSE(calculate_coords(*canvas, Value(), "TopLeft"));
    // A none width yields no result here instead of throwing.
    EXPECT_FALSE(calculate_coords(*canvas, Value(), "BottomRight", Value(), 50));
}

TEST_F(CoordsTest, MissingSizesFailOnlyWhereTheRowNeedsThem) {
    const Value it = item(60, 20);
    expect_exact(calculate_coords(*canvas, it, "TopLeft"), {"TopLeft", 0, 0, "nw"});
    // TopLeft needs neither size, but TopCenter does arithmetic on the missing width and throws.
    EXPECT_THROW(calculate_coords(*canvas, it, "TopCenter"), WrongTypeError);
    EXPECT_FALSE(calculate_coords(*canvas, it, "nothing"));
    // Area placement with the height missing: Top rows work, Middle rows
    // fail, Bottom rows give the missing height back as y.
    expect_exact(calculate_coords(*canvas, Value(), "TopRight", 200), {"TopRight", 198, 0, "ne"});
    EXPECT_THROW(calculate_coords(*canvas, Value(), "MiddleLeft", 200), WrongTypeError);
    const auto bottom = calculate_coords(*canvas, Value(), "BottomLeft", 200);
    ASSERT_TRUE(bottom);
    EXPECT_TRUE(bottom->y.is_none());
    // A text width is refused with the same error as a missing one.
    EXPECT_THROW(calculate_coords(*canvas, Value(), "MiddleCenter", "wide", 50), WrongTypeError);
}

TEST_F(CoordsTest, BadAlignmentAndMissingBoxFail) {
    // A number as the name fails before the canvas is asked (there is no item 999).
    EXPECT_THROW(calculate_coords(*canvas, 999, 5, 200, 50), WrongTypeError);
    EXPECT_THROW(calculate_coords(*canvas, Value(), 5, 200, 50), WrongTypeError);
    // The box is measured before the name is matched.
    EXPECT_THROW(calculate_coords(*canvas, 999, "nothing", 200, 50), WrongTypeError);
    // An image item created without -image has no box to measure.
    const std::string empty = tk({".c", "create", "image", 0, 0});
    EXPECT_THROW(calculate_coords(*canvas, Value(empty), "TopLeft", 200, 50), WrongTypeError);
    // An error of the canvas itself is Tk's.
    Window gone(*screen, ".nothing");
    // ".nothing" was never created, so Tk's own failure surfaces as ToolkitError rather than
    // WrongTypeError.
    EXPECT_THROW(calculate_coords(gone, 1, "TopLeft", 200, 50), ToolkitError);
}

TEST_F(CoordsTest, ExtremeIntegersDoNotOverflow) {
    // TopRight subtracts from the smallest int64; a double below -9.2e18 shows the result did not
    // wrap around to a large positive integer.
    const auto got = calculate_coords(*canvas, Value(), "TopRight", std::numeric_limits<std::int64_t>::min(), 10);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->x.is_double());
    EXPECT_LT(got->x.as_double(), -9.2e18);
}
