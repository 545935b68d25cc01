// One screen, two panels, one property changed and read back.
// With --once it handles the pending events and exits instead of waiting.
#include <cstring>
#include <iostream>
#include <vistrel.hpp>

int main(int argc, char** argv) {
    const bool once = argc > 1 && std::strcmp(argv[1], "--once") == 0;
    try {
        vistrel::Screen screen(1, "My program", 400, 300, "#ffffff");
        vistrel::CompiledPanel left(screen, "left", "#2b6cb0", 10, 10, 180, 280);
        vistrel::CompiledPanel right(screen, "right", "#f6ad55", 210, 10, 180, 280);
        right.set_property("backColor", "#dd6b20");
        right.set_property("posY", 40);
        std::cout << "right panel: posY " << right.get_property("posY").str() << "\n";
        if (once)
            vistrel::process_events();
        else
            vistrel::main_loop();  // until the window is closed
    } catch (const vistrel::Error& e) {
        std::cerr << "vistrel: " << e.what() << "\n";
        return 1;
    }
}
