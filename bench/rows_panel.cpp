// The panel's rows: "posX" changed, a flat key read, and the same change
// through calling by name.

#include <map>
#include <memory>
#include <string>
#include <variant>

#include <benchmark/benchmark.h>

#include "lean.hpp"
#include "vistrel_scene.hpp"

namespace bench {

namespace {

using vistrel::Value;

// ---- floor ----

Case floor_panel_posX() {
    lean::Tk& tk = lean::tk();
    // The panel starts at kPanelX[1], so the first op (i = 0) moves it to kPanelX[0] and each
    // later op flips it back and forth.
    auto panel = std::make_shared<lean::Panel>(lean::make_panel(tk, ".", kPanelBg, kPanelX[1], kPanelY, kPanelW, kPanelH));
    // The hold shares the Panel's pointer and keeps the Panel alive through the copy its deleter
    // captures; when the last hold goes, that deleter destroys the panel's Tk frame.
    return lean::make_case(
        [&tk, p = panel.get()](std::uint64_t i) {
            // Re-places the frame with its own y, so only x changes: i & 1 picks kPanelX[0] for
            // even i and kPanelX[1] for odd i.
            tk.call({tk.w.place, p->frame, tk.w.x, lean::num(kPanelX[i & 1]), tk.w.y, lean::num(p->pos_y)});
        },
        std::shared_ptr<void>(panel.get(), [panel, &tk](void*) { tk.call({tk.w.destroy, panel->frame}); }));
}
VISTREL_CHANGE("a.panel_posX", "floor") { return floor_panel_posX(); }
// The by-name row's floor is the same direct place call as the plain row's.
VISTREL_CHANGE("e.byname_panel_posX", "floor") { return floor_panel_posX(); }

// A read is a plain C++ ordered lookup returning a copy of the value.
using Prop = std::variant<std::monostate, bool, std::int64_t, double, std::string>;
VISTREL_READ("b.get_flat", "floor") {
    // std::less<> makes the map's lookup transparent, so the find below takes a string_view
    // without building a std::string key.
    auto panel = std::make_shared<std::map<std::string, Prop, std::less<>>>(std::map<std::string, Prop, std::less<>>{
        {"id", std::string("p")},
        {"width", std::int64_t{kPanelW}},
        {"height", std::int64_t{kPanelH}},
        {"posX", std::int64_t{kPanelX[1]}},
        {"posY", std::int64_t{kPanelY}},
        {"backColor", std::string(kPanelBg)}});
    return lean::make_case(
        [p = panel.get()](std::uint64_t) {
            // The find result is dereferenced without a check; posX is inserted above, so it is
            // always found. The variant is copied out.
            Prop v = p->find(std::string_view("posX"))->second;
            benchmark::DoNotOptimize(v);
        },
        panel);
}

// ---- vistrel ----

std::shared_ptr<vistrel::CompiledPanel> make_panel() {
    return std::make_shared<vistrel::CompiledPanel>(vistrel_screen(), "p", kPanelBg, kPanelX[1], kPanelY, kPanelW,
                                                    kPanelH);
}

VISTREL_CHANGE("a.panel_posX", "vistrel") {
    auto panel = make_panel();
    const Value xs[2] = {kPanelX[0], kPanelX[1]};
    // The two Values are built before the case and captured by copy, so the op itself only calls
    // set_property.
    return vistrel_case([p = panel.get(), xs](std::uint64_t i) { p->set_property("posX", xs[i & 1]); }, panel);
}

VISTREL_READ("b.get_flat", "vistrel") {
    auto panel = make_panel();
    return vistrel_case(
        [p = panel.get()](std::uint64_t) {
            Value v = p->get_property("posX");
            benchmark::DoNotOptimize(v);
        },
        panel);
}

VISTREL_CHANGE("e.byname_panel_posX", "vistrel") {
    // Built by class name, with the Screen first and then the same arguments make_panel passes.
    std::shared_ptr<vistrel::Object> panel = vistrel::construct(
        "CompiledPanel", {vistrel_screen(), "p", kPanelBg, kPanelX[1], kPanelY, kPanelW, kPanelH});
    const Value xs[2] = {kPanelX[0], kPanelX[1]};
    return vistrel_case([p = panel.get(), xs](std::uint64_t i) { p->call("set_property", {"posX", xs[i & 1]}); },
                        panel);
}

}  // namespace

}  // namespace bench
