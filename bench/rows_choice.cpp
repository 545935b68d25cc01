// The check box's, radio group's and picture box's rows: "checked" and
// "checkedBtn" set, an image reloaded through "image/imageName", and a
// screen of 200 of each (built, not drawn).

#include <memory>
#include <string>
#include <vector>

#include "lean.hpp"
#include "vistrel_scene.hpp"

namespace bench {

namespace {

using vistrel::Value;

// These are the positions and sizes of the single check box, radio group and picture box used by
// the change rows.
inline constexpr int kChoiceX = 500, kChoiceY = 60, kChoiceW = 120, kChoiceH = 60;
inline constexpr int kPictureX = 640, kPictureY = 60, kPictureW = 60, kPictureH = 40;
inline constexpr const char* kCheckText = "Check";
inline constexpr const char* kRadioTexts[2] = {"One", "Two"};

// The built screens' font, held when a row is set up.
Tcl_Obj* build_font() {
    // The function-local static is initialised on the first call only. Every later call returns
    // the same font object without asking Tk again.
    static Tcl_Obj* font = lean::tk().font(kFontFamily, kBuildFontSize, false, false);
    return font;
}

// Builds 200 widgets with `one(i)` and destroys them after each call, untimed.
Case floor_screen(void (*one)(lean::Tk&, std::vector<lean::CanvasWidget>&, int)) {
    lean::Tk& tk = lean::tk();
    auto built = std::make_shared<std::vector<lean::CanvasWidget>>();
    return lean::make_case(
        [&tk, b = built.get(), one](std::uint64_t) {
            // Each call to one appends exactly one widget to *b, so after the loop the vector
            // holds kBuildCount widgets.
            for (int i = 0; i < kBuildCount; ++i) one(tk, *b, i);
        },
        built,
        [&tk, b = built.get()](std::uint64_t) {
            // The teardown settles Tk, destroys every widget built this call and empties the
            // vector, so each timed call starts from zero widgets.
            tk.settle();
            for (const lean::CanvasWidget& w : *b) lean::destroy(tk, w);
            b->clear();
        });
}

// W is deduced from the factory's return type, so one helper serves check boxes, radio groups and
// picture boxes.
template <typename W>
Case vistrel_screen_of(std::unique_ptr<W> (*one)(vistrel::Screen&, int)) {
    auto built = std::make_shared<std::vector<std::unique_ptr<W>>>();
    // Reserving once at setup keeps the timed push_backs from reallocating.
    built->reserve(kBuildCount);
    return vistrel_case(
        [b = built.get(), one](std::uint64_t) {
            vistrel::Screen& screen = vistrel_screen();
            for (int i = 0; i < kBuildCount; ++i) b->push_back(one(screen, i));
        },
        built,
        [b = built.get()](std::uint64_t) {
            vistrel_settle();
            b->clear();
        });
}

// This takes ownership of a built widget. When the last shared_ptr goes, the deleter destroys it
// in Tk before freeing it.
std::shared_ptr<lean::CanvasWidget> floor_held(lean::CanvasWidget w) {
    lean::Tk& tk = lean::tk();
    return std::shared_ptr<lean::CanvasWidget>(new lean::CanvasWidget(std::move(w)), [&tk](lean::CanvasWidget* w) {
        lean::destroy(tk, *w);
        delete w;
    });
}

// ---- check box ----

VISTREL_CHANGE("a.check_box_checked", "floor") {
    lean::Tk& tk = lean::tk();
    // The box starts unchecked (last argument false). The first timed call (i = 0) then sets the
    // variable to 1.
    auto c = floor_held(lean::make_check_box(tk, ".", kButtonBg, kChoiceX, kChoiceY, kChoiceW, kChoiceH, false));
    lean::display_checkbox(tk, *c, kCheckText, tk.font(kFontFamily, kBuildFontSize, false, false), kForeColor);
    // "checked": the tick as 1 or 0 in the newest check button's variable.
    return lean::make_case([&tk, c = c.get()](std::uint64_t i) { tk.set_var(c->vars.back(), lean::num(i & 1 ? 0 : 1)); },
                           c);
}

// The box starts unchecked. v[0] is true, so i = 0 checks it and i = 1 unchecks it, which keeps
// step with the floor row.
VISTREL_CHANGE("a.check_box_checked", "vistrel") {
    auto c = std::make_shared<vistrel::CompiledCheckBox>(vistrel_screen(), "c", kButtonBg, kChoiceX, kChoiceY,
                                                         kChoiceW, kChoiceH, 0, false);
    c->display_checkbox(kCheckText, Value::list({0, 0}), kFontFamily, kBuildFontSize, kForeColor, false, false);
    const Value v[2] = {true, false};
    return vistrel_case([p = c.get(), v](std::uint64_t i) { p->set_property("checked", v[i & 1]); }, c);
}

// build_font() returns the cached font, so no font is created inside the timed loop.
void floor_check_box(lean::Tk& tk, std::vector<lean::CanvasWidget>& b, int i) {
    b.push_back(lean::make_check_box(tk, ".", kButtonBg, cell_x(i), cell_y(i), kCellW, kCellH, false));
    lean::display_checkbox(tk, b.back(), "Check " + std::to_string(i), build_font(), kForeColor);
}

VISTREL_BUILD("c.build_200_check_boxes", "floor") {
    // Calling build_font() here creates the static font at setup, outside the timed calls.
    build_font();
    return floor_screen(floor_check_box);
}

std::unique_ptr<vistrel::CompiledCheckBox> vistrel_check_box(vistrel::Screen& screen, int i) {
    auto c = std::make_unique<vistrel::CompiledCheckBox>(screen, i, kButtonBg, cell_x(i), cell_y(i), kCellW, kCellH, 0,
                                                         false);
    c->display_checkbox("Check " + std::to_string(i), Value::list({0, 0}), kFontFamily, kBuildFontSize, kForeColor,
                        false, false);
    return c;
}

VISTREL_BUILD("c.build_200_check_boxes", "vistrel") { return vistrel_screen_of(vistrel_check_box); }

// ---- radio group ----

VISTREL_CHANGE("a.radio_group_checkedBtn", "floor") {
    lean::Tk& tk = lean::tk();
    auto r = floor_held(lean::make_radio_group(tk, ".", kButtonBg, kChoiceX, kChoiceY, kChoiceW, kChoiceH, 2));
    Tcl_Obj* font = tk.font(kFontFamily, kBuildFontSize, false, false);
    // Two radio buttons are added with values 1 and 2, labelled kRadioTexts[0] and kRadioTexts[1],
    // all sharing one font made at setup.
    for (int v = 1; v <= 2; ++v) lean::display_radiobutton(tk, *r, v, kRadioTexts[v - 1], font, kForeColor, kButtonBg);
    // "checkedBtn": the group's variable.
    return lean::make_case([&tk, r = r.get()](std::uint64_t i) { tk.set_var(r->vars.front(), lean::num(1 + (i & 1 ? 1 : 0))); },
                           r);
}

VISTREL_CHANGE("a.radio_group_checkedBtn", "vistrel") {
    auto r = std::make_shared<vistrel::CompiledRadioGroup>(vistrel_screen(), "r", kButtonBg, kChoiceX, kChoiceY,
                                                           kChoiceW, kChoiceH, 2);
    for (int v = 1; v <= 2; ++v)
        r->display_radiobutton(v, kRadioTexts[v - 1], Value::list({0, 0}), kFontFamily, kBuildFontSize, kForeColor,
                               false, false);
    // i = 0 selects button 1 and i = 1 selects button 2, the same values the floor writes to the
    // group's variable.
    const Value v[2] = {1, 2};
    return vistrel_case([p = r.get(), v](std::uint64_t i) { p->set_property("checkedBtn", v[i & 1]); }, r);
}

void floor_radio_group(lean::Tk& tk, std::vector<lean::CanvasWidget>& b, int i) {
    // Each grid cell gets one radio group, and two radio buttons are then displayed in it.
    b.push_back(lean::make_radio_group(tk, ".", kButtonBg, cell_x(i), cell_y(i), kCellW, kCellH, 1));
    for (int v = 1; v <= 2; ++v)
        lean::display_radiobutton(tk, b.back(), v, kRadioTexts[v - 1], build_font(), kForeColor, kButtonBg);
}

VISTREL_BUILD("c.build_200_radio_groups", "floor") {
    // As with the check boxes, this primes the shared font before any timed call.
    build_font();
    return floor_screen(floor_radio_group);
}

std::unique_ptr<vistrel::CompiledRadioGroup> vistrel_radio_group(vistrel::Screen& screen, int i) {
    auto r = std::make_unique<vistrel::CompiledRadioGroup>(screen, i, kButtonBg, cell_x(i), cell_y(i), kCellW, kCellH,
                                                           1);
    for (int v = 1; v <= 2; ++v)
        r->display_radiobutton(v, kRadioTexts[v - 1], Value::list({0, 0}), kFontFamily, kBuildFontSize, kForeColor,
                               false, false);
    return r;
}

VISTREL_BUILD("c.build_200_radio_groups", "vistrel") { return vistrel_screen_of(vistrel_radio_group); }

// ---- picture box ----

VISTREL_CHANGE("a.picture_box_imageName", "floor") {
    lean::Tk& tk = lean::tk();
    auto c = floor_held(lean::make_picture_box(tk, ".", kButtonBg, kPictureX, kPictureY, kPictureW, kPictureH));
    // The image starts as kIconFiles[1], so the first timed reload (i = 0) switches to
    // kIconFiles[0].
    lean::display_picture(tk, *c, kIconFiles[1], kIconSize, kIconSize, 0, 0);
    return lean::make_case([&tk, c = c.get()](std::uint64_t i) { lean::reload_image(tk, *c, kIconFiles[i & 1]); }, c);
}

VISTREL_CHANGE("a.picture_box_imageName", "vistrel") {
    auto c = std::make_shared<vistrel::CompiledPictureBox>(vistrel_screen(), "p", kButtonBg, kPictureX, kPictureY,
                                                           kPictureW, kPictureH);
    c->display_image(kIconFiles[1], kIconSize, kIconSize, Value::list({0, 0}));
    const Value files[2] = {kIconFiles[0], kIconFiles[1]};
    // The path "image/imageName" reaches the name inside the picture box's image record. Each set
    // alternates between the two files.
    return vistrel_case([p = c.get(), files](std::uint64_t i) { p->set_property("image/imageName", files[i & 1]); },
                        c);
}

void floor_picture_box(lean::Tk& tk, std::vector<lean::CanvasWidget>& b, int i) {
    // The picture boxes use cell_y with kLabelsTop, the same placement the label screen uses.
    b.push_back(lean::make_picture_box(tk, ".", kButtonBg, cell_x(i), cell_y(i, kLabelsTop), kCellW, kCellH));
    lean::display_picture(tk, b.back(), kLabelImage, kLabelImageSize, kLabelImageSize, 0, 0);
}

// build_font() is not primed here, because picture boxes show no text.
VISTREL_BUILD("c.build_200_picture_boxes", "floor") { return floor_screen(floor_picture_box); }

std::unique_ptr<vistrel::CompiledPictureBox> vistrel_picture_box(vistrel::Screen& screen, int i) {
    auto c = std::make_unique<vistrel::CompiledPictureBox>(screen, i, kButtonBg, cell_x(i), cell_y(i, kLabelsTop),
                                                           kCellW, kCellH);
    c->display_image(kLabelImage, kLabelImageSize, kLabelImageSize, Value::list({0, 0}));
    return c;
}

VISTREL_BUILD("c.build_200_picture_boxes", "vistrel") { return vistrel_screen_of(vistrel_picture_box); }

}  // namespace

}  // namespace bench
