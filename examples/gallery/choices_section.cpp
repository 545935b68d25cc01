// Check boxes in several states, a radio group, picture boxes with aligned
// and hidden images, and controls that tick, select and re-align them while
// a status line reads the live values back.

#include <array>
#include <string>

#include "gallery.hpp"

namespace gallery {

namespace {

using vistrel::CompiledCheckBox;
using vistrel::CompiledPictureBox;
using vistrel::CompiledRadioGroup;

constexpr const char* kPanel = "#285e61";
constexpr int kBox = 84;     // picture box side
constexpr int kPicture = 36;  // foreground picture side

// Alignment works inside the "image" record's width and height, which
// display_image sets to the picture's own size: stored while the image is
// disabled, the box's size becomes the area and nothing is reloaded. The
// item goes there anchored "nw", so the point it moves to is the one the new
// anchor then pins.
void show_aligned(CompiledPictureBox& box, const char* file, const char* align) {
    box.display_image(file, kPicture, kPicture, origin(), "nw", align);
    box.set_property("image/enabled", false);
    box.set_property("image/width", kBox);
    box.set_property("image/height", kBox);
    box.set_property("image/enabled", true);
    box.set_property("image/imageAlign", align);
}

CompiledCheckBox& check_box(Section& s, CompiledPanel& panel, const std::string& id, int y, const char* back,
                            const Value& checked, const std::string& text, const Font& font, const char* fore) {
    auto& box = s.keep.add<CompiledCheckBox>(panel, id, back, 12, y, 276, 28, "normal", checked);
    box.display_checkbox(text, origin(), font.family, font.size, fore, font.bold, font.italic, "w");
    // The check button keeps Tk's grey until "backColor" reaches it.
    box.set_property("backColor", back);
    return box;
}

CompiledButton& control(Section& s, CompiledPanel& panel, const std::string& id, int x, int y, const char* text) {
    auto& button = s.keep.add<CompiledButton>(panel, id, "#e6fffa", x, y, 86, 30, true, 1, "#234e52");
    button.set_property("width", 84);
    button.set_property("height", 28);
    show_text(button, text, {"DejaVu Sans", 10, true}, "#234e52", "MiddleCenter");
    s.demo_clicks.push_back(button.path());
    return button;
}

}  // namespace

void choices_section(Section& s) {
    const Area a = kChoicesArea;
    auto& panel = titled_panel(s.keep, s.screen, "choices", kPanel, a.x, a.y, a.width, a.height,
                               "Check boxes, radios, pictures", "#ffffff");

    // Check boxes: clear, ticked, ticked by a word, and two check buttons in one box.
    auto& plain = check_box(s, panel, "cb-plain", 40, "#ffffff", false, "Clear: checked false",
                            {"DejaVu Sans", 10}, "#1a202c");
    check_box(s, panel, "cb-bold", 72, "#fefcbf", true, "Ticked: bold, checked true", {"DejaVu Sans", 10, true},
              "#744210");
    check_box(s, panel, "cb-word", 104, "#e9d8fd", "yes", "Ticked by \"yes\", italic serif",
              {"DejaVu Serif", 10, false, true}, "#44337a");
    auto& pair = check_box(s, panel, "cb-pair", 136, "#c6f6d5", false, "Left", {"Liberation Sans", 10}, "#22543d");
    pair.display_checkbox("Right (newest)", origin(), "Liberation Sans", 10, "#22543d", true, false, "w");
    pair.set_property("backColor", "#c6f6d5");
    pair.set_property("checked", true);

    // A radio group: "checkedBtn" is stored as 0, the live value starts at 2.
    auto& group = s.keep.add<CompiledRadioGroup>(panel, "sizes", "#ebf8ff", 12, 172, 276, 84, 2);
    const std::array<const char*, 3> sizes = {"Small", "Medium (selected at start)", "Large"};
    for (int i = 0; i < 3; ++i)
        group.display_radiobutton(i + 1, sizes[i], origin(), "DejaVu Sans", 10, "#2a4365", i == 1, false, "w");

    // Picture boxes: a background with an aligned picture, another, and one
    // whose picture is hidden.
    struct Picture {
        const char* id;
        const char* background;
        const char* file;
        const char* align;
        bool shown;
    };
    const Picture pictures[] = {
        {"pic-aligned", "gradient.png", "star.png", "TopLeft", true},
        {"pic-centre", "tiles.png", "heart.png", "MiddleCenter", true},
        {"pic-hidden", "stripes.png", "play.png", "BottomRight", false},
    };
    CompiledPictureBox* boxes[3] = {};
    CompiledLabel* first_caption = nullptr;
    int x = 12;
    for (int i = 0; i < 3; ++i) {
        const Picture& p = pictures[i];
        auto& box = s.keep.add<CompiledPictureBox>(panel, p.id, "#1d4044", x, 264, kBox, kBox);
        box.display_bg_image(p.background, kBox, kBox);
        show_aligned(box, p.file, p.align);
        box.set_property("image/enabled", p.shown);
        auto& caption = s.keep.add<CompiledLabel>(panel, std::string(p.id) + "-caption", kPanel, x, 350, kBox, 20);
        show_text(caption, p.shown ? p.align : "hidden", {"DejaVu Sans", 8, true}, "#e6fffa", "MiddleCenter");
        boxes[i] = &box;
        if (i == 0) first_caption = &caption;
        x += kBox + 12;
    }

    // Live controls and what they read back.
    auto& status = s.keep.add<CompiledLabel>(panel, "choices-status", "#e6fffa", 12, 414, 276, 60);
    auto report = [&plain, &group, &status, box = boxes[0], caption = first_caption] {
        const Value align = box->get_property("image/imageAlign");
        status.set_property("text", "checked: " + plain.get_property("checked").str() +
                                        "  ·  checkedBtn: " + group.get_property("checkedBtn").str() +
                                        "\nimageAlign: " + align.str());
        caption->set_property("text", align);
    };
    show_text(status, "", {"DejaVu Sans Mono", 9}, "#234e52", "MiddleLeft");
    report();

    auto& tick = control(s, panel, "ctl-tick", 12, 376, "Tick");
    tick.bind("<Button-1>", guarded([&plain, report] {
                  plain.set_property("checked", !plain.get_property("checked").truthy());
                  report();
              }));
    auto& select = control(s, panel, "ctl-select", 107, 376, "Select");
    select.bind("<Button-1>", guarded([&group, report] {
                    group.set_property("checkedBtn", group.get_property("checkedBtn").as_int() % 3 + 1);
                    report();
                }));
    auto& align = control(s, panel, "ctl-align", 202, 376, "Re-align");
    align.bind("<Button-1>", guarded([box = boxes[0], report] {
                   const std::string now = box->get_property("image/imageAlign").str();
                   std::size_t i = 0;
                   while (i < std::size(vistrel::kAlignments) && now != vistrel::kAlignments[i]) ++i;
                   show_aligned(*box, "star.png", vistrel::kAlignments[(i + 1) % std::size(vistrel::kAlignments)]);
                   report();
               }));

    // What a user's clicks do, through Tk's own invoke: the live keys follow.
    s.demo_actions.push_back([&s, &plain, &group, report] {
        s.screen.tk_call({plain.checkbox(), "invoke"});
        s.screen.tk_call({group.radiobuttons()[2], "invoke"});
        report();
    });
}

}  // namespace gallery
