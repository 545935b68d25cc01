// The gallery: one Screen with every widget kind of the library and real
// content in each (fonts, sizes, styles, colours, the nine alignments,
// images, background images, borders), arranged in titled panels, and a strip
// of controls that change a showcase button's properties while it runs.
//
//   vistrel_gallery                     runs until the window is closed
//   vistrel_gallery --screenshot FILE   draws, saves the window as a PNG, exits
//   vistrel_gallery --once              draws and exits
//   --demo-clicks                       clicks some controls first
//
// Images come from "resources" below the working directory; started from
// anywhere else, the gallery works from its own folder, where the build
// copies them (scripts/make-gallery-images draws them).

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "gallery.hpp"

extern char** environ;

namespace {

using namespace gallery;

struct Options {
    std::string screenshot;
    bool once = false;
    bool demo_clicks = false;
};

void usage(std::ostream& out) {
    out << "usage: vistrel_gallery [--screenshot FILE | --once] [--demo-clicks]\n"
           "  --screenshot FILE  draw the window, save it as a PNG and exit\n"
           "  --once             draw the window and exit\n"
           "  --demo-clicks      click a few controls before that\n";
}

void find_resources() {
    namespace fs = std::filesystem;
    if (fs::is_directory(vistrel::RESOURCES_DIR)) return;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (!ec && fs::is_directory(self / vistrel::RESOURCES_DIR)) fs::current_path(self);
}

// Alignment works inside the button's stored width and height, while the ring
// takes `ring` pixels off each side of what shows: keep the stored size to
// the inside of the ring. (The placed size does not change.)
void fit_inside_ring(CompiledButton& button, int width, int height, int ring) {
    button.set_property("width", width - 2 * ring);
    button.set_property("height", height - 2 * ring);
}

void fonts_panel(Widgets& keep, const vistrel::Screen& screen) {
    auto& panel = titled_panel(keep, screen, "fonts", "#4a5568", 20, 64, 455, 300, "Fonts, sizes, styles, colours",
                               "#ffffff");
    // Tk picks the face that stands in for Arial; say which one it is.
    const std::string arial = screen.tk_call({"font", "actual", Value::list({"Arial", 12}), "-family"});
    struct Row {
        std::string text;
        Font font;
        const char* back;
        const char* fore;
    };
    const Row rows[] = {
        {"Arial 12, drawn as " + arial, {"Arial", 12}, "#ffffff", "#1a202c"},
        {"DejaVu Serif 14 bold", {"DejaVu Serif", 14, true}, "#fffaf0", "#7b341e"},
        {"Liberation Serif 15 italic", {"Liberation Serif", 15, false, true}, "#f0fff4", "#22543d"},
        {"DejaVu Sans Mono 11 bold italic", {"DejaVu Sans Mono", 11, true, true}, "#1a202c", "#68d391"},
        {"Grüße · café · ½ → ✓  (DejaVu Sans 13)", {"DejaVu Sans", 13}, "#ebf8ff", "#2a4365"},
        {"Literal: [exec rm -rf ~] {x} $HOME", {"Liberation Mono", 12}, "#fff5f5", "#9b2c2c"},
    };
    int y = 40;
    int n = 0;
    for (const Row& row : rows) {
        auto& label = keep.add<CompiledLabel>(panel, "font" + std::to_string(n++), row.back, 12, y, 431, 36);
        show_text(label, row.text, row.font, row.fore, "MiddleCenter");
        y += 42;
    }
}

void alignment_panel(Widgets& keep, const vistrel::Screen& screen) {
    auto& panel = titled_panel(keep, screen, "align", "#4a5568", 485, 64, 455, 300,
                               "Nine alignments: textFont/textAlign", "#ffffff");
    auto& grid = keep.add<CompiledPanel>(panel, "grid", "#2d3748", 12, 40, 431, 252);
    const char* row_colours[] = {"#fefcbf", "#c6f6d5", "#bee3f8"};
    for (int i = 0; i < 9; ++i) {
        const int row = i / 3;
        const int col = i % 3;
        auto& cell = keep.add<CompiledLabel>(grid, "cell" + std::to_string(i), row_colours[row], 4 + col * 143,
                                             4 + row * 82, 139, 78);
        show_text(cell, vistrel::kAlignments[i], {"DejaVu Sans", 10, true}, "#1a202c", vistrel::kAlignments[i]);
    }
}

void buttons_panel(Widgets& keep, const vistrel::Screen& screen) {
    auto& panel = titled_panel(keep, screen, "buttons", "#2a4365", 20, 376, 455, 210,
                               "Buttons: background images, icons, borders", "#ffffff");
    constexpr int w = 205;
    constexpr int h = 70;

    auto& save = keep.add<CompiledButton>(panel, "save", "#fefcbf", 12, 40, w, h, true, 2, "#c05621");
    fit_inside_ring(save, w, h, 2);
    save.display_bg_image("gradient.png", w, h);
    show_icon(save, "tick.png", (h - 4) / 2);
    show_text(save, "Save", {"DejaVu Sans", 14, true}, "#744210", "MiddleCenter");

    auto& play = keep.add<CompiledButton>(panel, "play", "#4c51bf", 231, 40, w, h, true, 1, "#1a202c");
    fit_inside_ring(play, w, h, 1);
    play.display_bg_image("tiles.png", w, h);
    show_icon(play, "play.png", (h - 2) / 2);
    show_text(play, "Play", {"Liberation Serif", 16, false, true}, "#ffffff", "MiddleRight");

    // No ring: "enabled" false keeps it off, whatever its size says.
    auto& plain = keep.add<CompiledButton>(panel, "plain", "#fed7d7", 12, 120, w, h, false, 3, "#000000");
    show_icon(plain, "heart.png", h / 2);
    show_text(plain, "No border", {"Liberation Sans", 13, true}, "#742a2a", "MiddleRight");

    auto& thick = keep.add<CompiledButton>(panel, "thick", "#e9d8fd", 231, 120, w, h, true, 4, "#553c9a");
    fit_inside_ring(thick, w, h, 4);
    show_icon(thick, "star.png", (h - 8) / 2);
    show_text(thick, "Border 4 px", {"DejaVu Sans", 12}, "#44337a", "MiddleRight");
}

void images_panel(Widgets& keep, const vistrel::Screen& screen) {
    auto& panel = titled_panel(keep, screen, "images", "#2a4365", 485, 376, 455, 210,
                               "Images, scaled to the size asked for", "#ffffff");
    // The picture fills its label: the "nw" anchor with "TopLeft" puts it at (0, 0).
    auto& picture = keep.add<CompiledLabel>(panel, "picture", "#ffffff", 12, 40, 160, 110);
    picture.display_image("landscape.png", 160, 110, origin(), "nw", "TopLeft");
    show_text(picture, "160 × 110, text above", {"DejaVu Sans", 8, true}, "#ffffff", "BottomCenter");

    auto& small = keep.add<CompiledLabel>(panel, "play20", "#ebf8ff", 12, 156, 160, 40);
    show_icon(small, "play.png", 20);
    show_text(small, "play.png 20 px", {"DejaVu Sans", 9}, "#2a4365", "MiddleRight");

    struct Icon {
        const char* file;
        int size;
        const char* back;
    };
    const Icon icons[] = {{"tick.png", 16, "#f0fff4"}, {"star.png", 24, "#fffff0"}, {"heart.png", 32, "#fff5f5"}};
    int y = 40;
    for (const Icon& icon : icons) {
        // Twice the icon's height: the icon sits in the middle.
        auto& label = keep.add<CompiledLabel>(panel, icon.file, icon.back, 184, y, 259, 2 * icon.size);
        show_icon(label, icon.file, icon.size);
        const std::string size = std::to_string(icon.size);
        show_text(label, std::string(icon.file) + " at " + size + " × " + size, {"DejaVu Sans", 10}, "#1a202c",
                  "MiddleRight");
        y += 2 * icon.size + 6;
    }
}

// The showcase button and the controls that change it.
class Showcase {
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 80;

    Showcase(Widgets& keep, CompiledPanel& panel)
        : button_(keep.add<CompiledButton>(panel, "showcase", kSchemes[0].back, 12, 40, kWidth, kHeight, true,
                                           kBorders[3].thickness, kSchemes[0].ring)),
          status_(keep.add<CompiledLabel>(panel, "status", "#f7fafc", 330, 84, 570, 36)) {
        fit_inside_ring(button_, kWidth, kHeight, thickness());
        // Drawn at the placed size; the ring hides its right and bottom edge.
        button_.display_bg_image("stripes.png", kWidth, kHeight);
        show_icon(button_, "star.png", kHeight / 2 - thickness());
        show_text(button_, "Showcase", {"DejaVu Serif", 18, true}, kSchemes[0].fore, alignment());
        show_text(status_, state(), {"Liberation Sans", 10}, "#2d3748", "MiddleLeft");
    }

    void next_alignment() {
        align_ = (align_ + 1) % std::size(vistrel::kAlignments);
        button_.set_property("textFont/textAlign", alignment());
        report();
    }

    void toggle_image() {
        image_ = !image_;
        button_.set_property("image/enabled", image_);
        report();
    }

    void next_colours() {
        scheme_ = (scheme_ + 1) % std::size(kSchemes);
        const Scheme& s = kSchemes[scheme_];
        button_.set_property("backColor", s.back);
        button_.set_property("foreColor", s.fore);
        button_.set_property("border/borderColor", s.ring);
        report();
    }

    void next_border() {
        border_ = (border_ + 1) % std::size(kBorders);
        const BorderStep& step = kBorders[border_];
        button_.set_property(step.key, step.value);
        fit_inside_ring(button_, kWidth, kHeight, thickness());
        button_.set_property("textFont/textAlign", alignment());
        report();
    }

    void toggle_background() {
        background_ = !background_;
        button_.set_property("background", background_);
        report();
    }

private:
    struct Scheme {
        const char* name;
        const char* back;
        const char* fore;
        const char* ring;
    };
    static constexpr Scheme kSchemes[] = {
        {"sand", "#fefcbf", "#744210", "#c05621"},
        {"ocean", "#2c5282", "#ffffff", "#1a365d"},
        {"forest", "#276749", "#f0fff4", "#1c4532"},
        {"berry", "#97266d", "#fff5f7", "#521b41"},
    };
    // The ring's cycle from 2 px: off, on again (which gives 1 px, whatever
    // the size says), 4 px, 2 px.
    struct BorderStep {
        const char* key;
        Value value;
        int thickness;
    };
    static inline const BorderStep kBorders[] = {
        {"border/enabled", false, 0},
        {"border/enabled", true, 1},
        {"border/borderSize", 4, 4},
        {"border/borderSize", 2, 2},
    };

    const char* alignment() const { return vistrel::kAlignments[align_]; }
    int thickness() const { return kBorders[border_].thickness; }

    std::string state() const {
        const std::string ring = thickness() == 0 ? "off" : std::to_string(thickness()) + " px";
        return std::string("textAlign ") + alignment() + "  ·  image " + (image_ ? "on" : "off") + "  ·  colours " +
               kSchemes[scheme_].name + "  ·  border " + ring + "  ·  background " + (background_ ? "on" : "off");
    }

    // A new text keeps the item's anchor point: aligned MiddleLeft, it grows
    // to the right.
    void report() { status_.set_property("text", state()); }

    CompiledButton& button_;
    CompiledLabel& status_;
    std::size_t align_ = 4;  // MiddleCenter
    bool image_ = true;
    std::size_t scheme_ = 0;
    std::size_t border_ = 3;  // 2 px
    bool background_ = true;
};

struct Control {
    const char* text;
    void (Showcase::*action)();
};
constexpr Control kControls[] = {
    {"Alignment", &Showcase::next_alignment}, {"Image", &Showcase::toggle_image},
    {"Colours", &Showcase::next_colours},     {"Border", &Showcase::next_border},
    {"Background", &Showcase::toggle_background},
};

// Draws the window: without a window manager it maps at once, with one it
// may take a few rounds of events.
void draw(const vistrel::Screen& screen) {
    for (int i = 0; i < 200 && screen.tk_call({"winfo", "viewable", screen.path()}) != "1"; ++i) {
        vistrel::process_events();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    screen.tk_call({"update"});
}

// Saves the window with ImageMagick's import. The file name goes to it as
// one argument, never through a shell.
bool save_png(const vistrel::Screen& screen, const std::string& file) {
    const std::string id = screen.tk_call({"winfo", "id", screen.path()});
    std::vector<std::string> args = {"import", "-window", id, file};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "import", nullptr, nullptr, argv.data(), environ) != 0) {
        std::cerr << "vistrel_gallery: cannot run import (install imagemagick)\n";
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << "vistrel_gallery: import could not write " << file << "\n";
        return false;
    }
    return true;
}

// The sections beside the classic widgets (gallery.hpp says where each goes).
// One line per section.
const std::vector<void (*)(Section&)> kSections = {
    lists_section,
    entries_section,
};

int run(const Options& options) {
    vistrel::Screen screen(1, "vistrel gallery", kScreenWidth, kScreenHeight, "#e2e8f0");
    screen.set_property("title", "vistrel gallery: every widget, live properties");
    Widgets keep;

    auto& header = keep.add<CompiledLabel>(screen, "header", "#e2e8f0", 20, 12, 920, 44);
    show_text(header, "vistrel gallery: panels, buttons and labels, all drawn by Tk", {"DejaVu Sans", 16, true},
              "#1a202c", "MiddleLeft");

    fonts_panel(keep, screen);
    alignment_panel(keep, screen);
    buttons_panel(keep, screen);
    images_panel(keep, screen);

    auto& live = titled_panel(keep, screen, "live", "#744210", 20, 598, 920, 132,
                              "Live properties: click a control to change the showcase", "#ffffff");
    Showcase showcase(keep, live);
    std::vector<CompiledButton*> controls;
    int x = 330;
    for (const Control& c : kControls) {
        auto& control = keep.add<CompiledButton>(live, c.text, "#fefcbf", x, 40, 108, 36, true, 1, "#7b341e");
        control.display_bg_image("gradient.png", 108, 36);
        show_text(control, c.text, {"DejaVu Sans", 10, true}, "#7b341e", "MiddleCenter");
        control.bind("<Button-1>", guarded([&showcase, action = c.action] { (showcase.*action)(); }));
        controls.push_back(&control);
        x += 114;
    }

    // The other widget kinds, each section in its own file.
    Section section{keep, screen, {}, {}};
    for (void (*build)(Section&) : kSections) build(section);

    if (options.demo_clicks) {
        // Each control at least once, through real click events: the text to
        // BottomRight, the image off and on, the ocean colours, the ring to
        // 4 px, the background off and on; then the sections' own controls.
        const int clicks[] = {0, 0, 0, 0, 1, 1, 2, 3, 3, 3, 4, 4};
        draw(screen);
        for (int i : clicks)
            screen.tk_call({"event", "generate", controls[i]->path(), "<Button-1>", "-x", 10, "-y", 10});
        for (const std::string& window : section.demo_clicks)
            screen.tk_call({"event", "generate", window, "<Button-1>", "-x", 10, "-y", 10});
        for (const auto& action : section.demo_actions) guarded(action)();
    }

    if (options.screenshot.empty() && !options.once) {
        vistrel::main_loop();
        return handler_failures == 0 ? 0 : 1;
    }
    draw(screen);
    if (handler_failures != 0) return 1;
    if (!options.screenshot.empty()) {
        if (!save_png(screen, options.screenshot)) return 1;
        std::cout << "screenshot: " << options.screenshot << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--screenshot") {
            if (i + 1 == argc) {
                std::cerr << "vistrel_gallery: --screenshot needs a file name\n";
                return 2;
            }
            options.screenshot = argv[++i];
        } else if (arg == "--once") {
            options.once = true;
        } else if (arg == "--demo-clicks") {
            options.demo_clicks = true;
        } else if (arg == "-h" || arg == "--help") {
            usage(std::cout);
            return 0;
        } else {
            std::cerr << "vistrel_gallery: unknown option " << arg << "\n";
            usage(std::cerr);
            return 2;
        }
    }
    try {
        // Resolved before the gallery may move to its own folder.
        if (!options.screenshot.empty()) options.screenshot = std::filesystem::absolute(options.screenshot).string();
        find_resources();
        return run(options);
    } catch (const vistrel::Error& e) {
        std::cerr << "vistrel: " << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "vistrel_gallery: " << e.what() << "\n";
    }
    return 1;
}
