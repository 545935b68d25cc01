// The canvas widgets through the calling convention: the defaults of their
// content operations and the same result as a typed call.

#include <gtest/gtest.h>

#include "support/resources_fixture.hpp"

using namespace vistrel;
using vistrel::testing::ResourcesTest;

namespace {

class CanvasByNameTest : public ResourcesTest {
protected:
    // Builds a CompiledButton by class name through the calling convention;
    // NamedContentCallMatchesTheTypedOne passes the same argument list, apart from the name, to
    // the typed constructor so the two widgets can be compared.
    std::shared_ptr<Object> button() {
        return construct("CompiledButton", {*screen, "b", "#ffffff", 5, 6, 200, 50, true, 2, "#ff0000"});
    }
};

}  // namespace

TEST_F(CanvasByNameTest, DisplayImageDefaultsToTheCenterAnchorAndItsClassAlignment) {
    write_image("icon.png", "png", 32, 32);
    struct Case {
        const char* cls;
        const char* align;
    } cases[] = {{"CompiledButton", "MiddleRight"}, {"CompiledLabel", "MiddleRight"}};
    for (const Case& c : cases) {
        auto w = std::string(c.cls) == "CompiledButton"
                     ? button()
                     : construct("CompiledLabel", {*screen, "l", "#ffffff", 5, 6, 200, 50});
        // No anchor or alignment argument is passed, so the stored imageAlign and the canvas
        // item's anchor both come from the defaults under test; the 32 by 32 size and the
        // coordinates decide the box corner checked below.
        w->call("display_image", {"icon.png", 32, 32, Value::list({3, 4})});
        EXPECT_EQ(w->call("get_property", {"image/imageAlign"}), Value(c.align)) << c.cls;
        const std::string canvas = w->window()->path();
        const auto* typed_button = w->get<CompiledButton>();
        const auto* typed_label = w->get<CompiledLabel>();
        // For each case only one of the two typed views is non-null, and its btn_img gives the
        // canvas item id of the image.
        const std::int64_t item = typed_button ? typed_button->btn_img() : typed_label->btn_img();
        EXPECT_EQ(tk({canvas, "itemcget", item, "-anchor"}), "e") << c.cls;
        // The image was moved to the alignment's point while the centre
        // anchor was in force: its box corner lands at (14, 16).
        const auto box = numbers(canvas, "bbox", item);
        EXPECT_EQ(box[0], 14) << c.cls;
        EXPECT_EQ(box[1], 16) << c.cls;
    }
}

TEST_F(CanvasByNameTest, NamedContentCallMatchesTheTypedOne) {
    auto b = button();
    // The named call gives text_align as a keyword and leaves the anchor to its default; the typed
    // call spells CENTER out, so equal boxes show that default.
    b->call("display_text", {"Go", Value::list({0, 0}), "Arial", 12, "#000000", false, false},
            {{"text_align", "BottomRight"}});
    CompiledButton typed(*screen, "t", "#ffffff", 5, 6, 200, 50, true, 2, "#ff0000");
    typed.display_text("Go", Value::list({0, 0}), "Arial", 12, "#000000", false, false, CENTER, "BottomRight");
    const auto* by_name = b->get<CompiledButton>();
    ASSERT_NE(by_name, nullptr);
    EXPECT_EQ(numbers(by_name->path(), "bbox", by_name->btn_text()),
              numbers(typed.path(), "bbox", typed.btn_text()));
    // The item anchor is se although CENTER was the anchor argument, so the BottomRight text
    // alignment decides the anchor here.
    EXPECT_EQ(tk({by_name->path(), "itemcget", by_name->btn_text(), "-anchor"}), "se");
    EXPECT_THROW(b->call("display_bg_image", {"x.png", 10}), WrongTypeError);
}
