// A small host: one Screen with nested panels whose properties change while
// it runs. With --screenshot FILE it draws once, saves the window as a PNG
// and exits; with --once it exits after drawing.

#include <cstring>
#include <iostream>
#include <string>

#include "vistrel.hpp"

int main(int argc, char** argv) {
    std::string screenshot;
    bool once = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) screenshot = argv[++i];
        if (std::strcmp(argv[i], "--once") == 0) once = true;
    }
    try {
        vistrel::Screen screen(1, "vistrel host", 480, 320, "#f0f0f0",
                               [] { std::cout << "screen loading\n"; });
        vistrel::CompiledPanel outer(screen, "outer", "#2b6cb0", 20, 20, 440, 280);
        vistrel::CompiledPanel inner(outer, "inner", "#90cdf4", 20, 20, 200, 120);
        vistrel::CompiledPanel corner(inner, "corner", "#f6ad55", 150, 80, 40, 30);

        screen.set_property("title", "vistrel host: panels");
        outer.set_property("backColor", "#2c5282");
        inner.set_property("posX", 40);
        corner.set_property("posY", 70);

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
