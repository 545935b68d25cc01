// The mixed screen: built and drawn for the first time, and torn down.

#include <memory>

#include "lean.hpp"
#include "vistrel_scene.hpp"

namespace bench {

namespace {

// ---- floor ----

struct FloorScreen {
    // Made once per case and reused by every build, so font creation is not part of the op.
    lean::MixedFonts fonts;
    lean::Mixed mixed;
};

VISTREL_BUILD("c.mixed_build", "floor") {
    lean::Tk& tk = lean::tk();
    auto s = std::make_shared<FloorScreen>(FloorScreen{lean::mixed_fonts(tk), {}});
    // The after step tears down each screen the op built, so every op starts with no mixed screen
    // standing.
    return lean::make_case(
        [&tk, s = s.get()](std::uint64_t) {
            s->mixed = lean::build_mixed(tk, s->fonts);
            tk.settle();  // the first draw
        },
        s, [&tk, s = s.get()](std::uint64_t) { lean::tear_down(tk, s->mixed); });
}

// Each call tears down a screen built (and drawn) untimed before it.
VISTREL_BUILD("c.mixed_teardown", "floor") {
    lean::Tk& tk = lean::tk();
    // The deleter tears down whatever screen is standing when the case ends, since the after step
    // leaves a rebuilt one.
    auto s = std::shared_ptr<FloorScreen>(new FloorScreen{lean::mixed_fonts(tk), {}}, [&tk](FloorScreen* s) {
        lean::tear_down(tk, s->mixed);
        delete s;
    });
    // Built before the first op, which needs a screen to tear down.
    s->mixed = lean::build_mixed(tk, s->fonts);
    return lean::make_case(
        [&tk, s = s.get()](std::uint64_t) {
            lean::tear_down(tk, s->mixed);
            tk.settle();
        },
        s, [&tk, s = s.get()](std::uint64_t) { s->mixed = lean::build_mixed(tk, s->fonts); });
}

// ---- vistrel ----

VISTREL_BUILD("c.mixed_build", "vistrel") {
    auto s = std::make_shared<Widgets>();
    return vistrel_case(
        [s = s.get()](std::uint64_t) {
            *s = build_mixed(vistrel_screen());
            vistrel_settle();  // the first draw
        },
        s, [s = s.get()](std::uint64_t) { tear_down(*s); });
}

VISTREL_BUILD("c.mixed_teardown", "vistrel") {
    // As in the floor row: the first screen is built here, and the deleter tears down the one left
    // by the last after step.
    auto s = std::shared_ptr<Widgets>(new Widgets(build_mixed(vistrel_screen())), [](Widgets* w) {
        tear_down(*w);
        delete w;
    });
    return vistrel_case(
        [s = s.get()](std::uint64_t) {
            tear_down(*s);
            // Settling inside the op lets Tk process what the tear-down left pending.
            vistrel_settle();
        },
        s, [s = s.get()](std::uint64_t) { *s = build_mixed(vistrel_screen()); });
}

}  // namespace

}  // namespace bench
