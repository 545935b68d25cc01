#pragma once
// What the gallery's sections share: the widget owner, text and icon
// helpers, titled panels, guarded handlers, and where each section goes.
//
// A section is a function `void NAME_section(Section& s)` in a file of its
// own (declared below, called from main.cpp), which builds its widgets into
// `s.keep` inside its area and lists the controls --demo-clicks clicks.

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vistrel.hpp"

namespace gallery {

using vistrel::CompiledButton;
using vistrel::CompiledLabel;
using vistrel::CompiledPanel;
using vistrel::Value;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1000;

// Owns the widgets and destroys them in reverse order of making, children
// before the panels that hold them.
class Widgets {
public:
    Widgets() = default;
    Widgets(const Widgets&) = delete;
    Widgets& operator=(const Widgets&) = delete;
    ~Widgets() {
        while (!items_.empty()) items_.pop_back();
    }

    template <class W, class... Args>
    W& add(Args&&... args) {
        auto widget = std::make_unique<W>(std::forward<Args>(args)...);
        W& made = *widget;
        items_.push_back(std::move(widget));
        return made;
    }

private:
    std::vector<std::unique_ptr<vistrel::CompiledWidget>> items_;
};

struct Font {
    const char* family;
    int size;
    bool bold = false;
    bool italic = false;
};

// The content methods end by aligning, so where they first put an item does
// not matter.
inline Value origin() { return Value::list({0, 0}); }

template <class W>
void show_text(W& widget, const std::string& text, const Font& font, const char* colour, const char* align) {
    widget.display_text(text, origin(), font.family, font.size, colour, font.bold, font.italic, vistrel::CENTER,
                        align);
}

// The centre anchor with "MiddleCenter" puts an image of `size` with its
// top-left corner at (size / 2, size / 2): an icon half as high as the widget
// sits in the middle of its height, near the left edge.
template <class W>
void show_icon(W& widget, const char* file, int size) {
    widget.display_image(file, size, size, origin(), vistrel::CENTER, "MiddleCenter");
}

inline CompiledPanel& titled_panel(Widgets& keep, const vistrel::Window& parent, const std::string& id, const char* colour,
                            int x, int y, int width, int height, const std::string& title, const char* title_colour) {
    auto& panel = keep.add<CompiledPanel>(parent, id, colour, x, y, width, height);
    auto& heading = keep.add<CompiledLabel>(panel, id + "-title", colour, 12, 8, width - 24, 26);
    show_text(heading, title, {"DejaVu Sans", 11, true}, title_colour, "MiddleLeft");
    return panel;
}

// A handler's failure is reported and counted; it must not reach Tk, whose
// background-error dialog would stall a run without a display.
inline int handler_failures = 0;

inline std::function<void()> guarded(std::function<void()> action) {
    return [action = std::move(action)] {
        try {
            action();
        } catch (const std::exception& e) {
            ++handler_failures;
            std::cerr << "vistrel_gallery: " << e.what() << "\n";
        }
    };
}

/// A section's area on the screen.
struct Area {
    int x, y, width, height;
};

// The classic widgets fill the top-left 960 x 744; the others go to the
// right-hand column and the bottom band.
constexpr Area kChoicesArea{968, 12, 300, 488};     // check boxes, radio group, picture boxes
constexpr Area kPickersArea{968, 508, 300, 480};    // combo boxes, progress bars, colour chooser
constexpr Area kEntriesArea{20, 752, 300, 236};     // text boxes, spin boxes
constexpr Area kListsArea{328, 752, 400, 236};      // list box, table
constexpr Area kCalendarArea{736, 752, 224, 236};   // calendar

struct Section {
    Widgets& keep;
    const vistrel::Screen& screen;
    /// Windows --demo-clicks clicks (<Button-1> at 10, 10), in order.
    std::vector<std::string> demo_clicks;
    /// Actions --demo-clicks runs after the clicks (for widgets whose
    /// controls are not clicks: set a value, pick an item).
    std::vector<std::function<void()>> demo_actions;
};

// The sections, one file each.
void lists_section(Section& s);
void entries_section(Section& s);

}  // namespace gallery
