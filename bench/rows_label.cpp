// The label's rows: an image reloaded through "image/imageName", and a
// screen of 200 labels each showing a 32x32 PNG.

#include <memory>
#include <vector>

#include "lean.hpp"
#include "vistrel_scene.hpp"

namespace bench {

namespace {

using vistrel::Value;

// ---- floor ----

VISTREL_CHANGE("a.label_imageName", "floor") {
    lean::Tk& tk = lean::tk();
    auto l = std::shared_ptr<lean::CanvasWidget>(
        new lean::CanvasWidget(lean::make_label(tk, ".", kButtonBg, kIconLabelX, kIconLabelY, kIconLabelW, kIconLabelH)),
        [&tk](lean::CanvasWidget* w) {
            lean::destroy(tk, *w);
            delete w;
        });
    // The label starts showing kIconFiles[1] at kIconSize square, so the first reload (i = 0)
    // really changes the file.
    lean::display_image(tk, *l, kIconFiles[1], kIconSize, kIconSize, 0, 0);
    // The label's image is reloaded from a file on every call, alternating with bit 0 of the
    // counter.
    return lean::make_case([&tk, l = l.get()](std::uint64_t i) { lean::reload_image(tk, *l, kIconFiles[i & 1]); }, l);
}

VISTREL_BUILD("c.build_200_labels", "floor") {
    lean::Tk& tk = lean::tk();
    auto built = std::make_shared<std::vector<lean::CanvasWidget>>();
    return lean::make_case(
        [&tk, b = built.get()](std::uint64_t) {
            for (int i = 0; i < kBuildCount; ++i) {
                // Labels go into grid cells below kLabelsTop, and each one then gets a
                // kLabelImageSize square image.
                b->push_back(lean::make_label(tk, ".", kButtonBg, cell_x(i), cell_y(i, kLabelsTop), kCellW, kCellH));
                lean::display_image(tk, b->back(), kLabelImage, kLabelImageSize, kLabelImageSize, 0, 0);
            }
        },
        built,
        [&tk, b = built.get()](std::uint64_t) {
            // The teardown settles Tk, destroys every label built this call and clears the vector,
            // so each call builds exactly kBuildCount labels.
            tk.settle();
            for (const lean::CanvasWidget& w : *b) lean::destroy(tk, w);
            b->clear();
        });
}

// ---- vistrel ----

VISTREL_CHANGE("a.label_imageName", "vistrel") {
    auto l = std::make_shared<vistrel::CompiledLabel>(vistrel_screen(), "l", kButtonBg, kIconLabelX, kIconLabelY,
                                                      kIconLabelW, kIconLabelH);
    // The setup matches the floor: icon file 1 at kIconSize square, placed at (0, 0).
    l->display_image(kIconFiles[1], kIconSize, kIconSize, Value::list({0, 0}));
    const Value files[2] = {kIconFiles[0], kIconFiles[1]};
    // The change goes through the "image/imageName" path, so the vistrel side pays for the path
    // walk and the reload together.
    return vistrel_case([p = l.get(), files](std::uint64_t i) { p->set_property("image/imageName", files[i & 1]); },
                        l);
}

VISTREL_BUILD("c.build_200_labels", "vistrel") {
    auto built = std::make_shared<std::vector<std::unique_ptr<vistrel::CompiledLabel>>>();
    // This reserve is made once at setup. After clear() the capacity stays, so timed push_backs do
    // not reallocate.
    built->reserve(kBuildCount);
    return vistrel_case(
        [b = built.get()](std::uint64_t) {
            vistrel::Screen& screen = vistrel_screen();
            // One (0, 0) coordinate list is built per call and shared by all labels.
            const Value coords = Value::list({0, 0});
            for (int i = 0; i < kBuildCount; ++i) {
                b->push_back(std::make_unique<vistrel::CompiledLabel>(screen, i, kButtonBg, cell_x(i),
                                                                      cell_y(i, kLabelsTop), kCellW, kCellH));
                b->back()->display_image(kLabelImage, kLabelImageSize, kLabelImageSize, coords);
            }
        },
        built,
        [b = built.get()](std::uint64_t) {
            // The labels are destroyed by clearing their unique_ptrs after vistrel_settle().
            vistrel_settle();
            b->clear();
        });
}

}  // namespace

}  // namespace bench
