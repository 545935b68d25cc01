// A small host: one Screen with nested panels, a button and a label whose
// properties change while it runs. With --screenshot FILE it draws once,
// saves the window as a PNG and exits; with --once it exits after drawing.
//
// Images come from "resources" below the working directory; started from
// anywhere else, the host works from its own folder, where the build copies
// them (scripts/make-example-images draws them).

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "vistrel.hpp"

namespace {

void find_resources() {
    namespace fs = std::filesystem;
    if (fs::is_directory(vistrel::RESOURCES_DIR)) return;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (!ec && fs::is_directory(self / vistrel::RESOURCES_DIR)) fs::current_path(self);
}

}  // namespace

int main(int argc, char** argv) {
    std::string screenshot;
    bool once = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) screenshot = argv[++i];
        if (std::strcmp(argv[i], "--once") == 0) once = true;
    }
    if (!screenshot.empty()) screenshot = std::filesystem::absolute(screenshot).string();
    find_resources();
    try {
        vistrel::Screen screen(1, "vistrel host", 480, 320, "#f0f0f0",
                               [] { std::cout << "screen loading\n"; });
        vistrel::CompiledPanel outer(screen, "outer", "#2b6cb0", 20, 20, 440, 280);
        vistrel::CompiledPanel inner(outer, "inner", "#90cdf4", 20, 20, 200, 120);
        vistrel::CompiledPanel corner(inner, "corner", "#f6ad55", 150, 80, 40, 30);

        screen.set_property("title", "vistrel host: panels, a button and a label");
        outer.set_property("backColor", "#2c5282");
        inner.set_property("posX", 40);
        corner.set_property("posY", 70);

        const auto at = vistrel::Value::list({0, 0});
        vistrel::CompiledButton button(outer, "ok", "#fefcbf", 20, 180, 200, 60, true, 2, "#f6ad55");
        button.display_bg_image("button_bg.png", 200, 60);
        button.display_image("ok.png", 32, 32, at);
        button.display_text("Press me", at, "DejaVu Sans", 14, "#744210", false, false);
        button.set_property("textFont/bold", true);
        button.set_property("border/borderColor", "#c05621");
        // A click is the host's business: it binds on the button's canvas.
        button.tk_call({"bind", button.path(), "<Button-1>", "bell"});

        vistrel::CompiledLabel label(outer, "status", "#ebf8ff", 240, 180, 180, 60);
        label.display_text("Status", at, "DejaVu Sans", 12, "#2a4365", false, true, vistrel::CENTER, "MiddleRight");
        label.display_image("ok.png", 24, 24, at);
        label.set_property("text", "Status: ready");
        label.set_property("textFont/textAlign", "MiddleRight");

        vistrel::process_events();
        if (!screenshot.empty()) {
            screen.tk_call({"update"});
            const std::string id = screen.tk_call({"winfo", "id", "."});
            const std::string cmd = "import -window " + id + " '" + screenshot + "'";
            if (std::system(cmd.c_str()) != 0) {
                std::cerr << "could not write " << screenshot << "\n";
                return 1;
            }
            std::cout << "screenshot: " << screenshot << "\n";
            return 0;
        }
        if (!once) vistrel::main_loop();
    } catch (const vistrel::Error& e) {
        std::cerr << "vistrel: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
