// The spin box's rows: "value" set.

#include <memory>
#include <string>

#include "lean.hpp"
#include "vistrel_scene.hpp"

namespace bench {

namespace {

using vistrel::Value;

inline constexpr int kSpinX = 680, kSpinY = 10, kSpinW = 80, kSpinH = 24;
// Alternated by i & 1; the box starts at 42, so the first op (i = 0) sets 7.
inline constexpr int kSpinValues[2] = {7, 42};

// ---- floor ----

struct FloorSpin {
    lean::Obj frame, box, var;
};

// The commands of the constructor and of display_spinner.
VISTREL_CHANGE("a.spin_box_value", "floor") {
    lean::Tk& tk = lean::tk();
    // Destroying the frame also destroys the spinbox inside it; the Tcl variable is not a widget,
    // so it is unset separately.
    auto s = std::shared_ptr<FloorSpin>(new FloorSpin, [&tk](FloorSpin* s) {
        tk.call({tk.w.destroy, s->frame});
        tk.unset_var(s->var);
        delete s;
    });
    const std::string frame = tk.child(".");
    s->frame = lean::Obj(lean::str(frame));
    tk.call({tk.w.frame, s->frame, tk.w.height, lean::num(kSpinH), tk.w.width, lean::num(kSpinW)});
    // The spinbox path is a child of the frame's path, so the spinbox lives inside the frame.
    s->box = lean::Obj(lean::str(tk.child(frame)));
    tk.call({tk.w.place, s->frame, tk.w.x, lean::num(kSpinX), tk.w.y, lean::num(kSpinY), tk.w.height,
             lean::num(kSpinH), tk.w.width, lean::num(kSpinW)});
    tk.call({tk.w.spinbox, s->box, tk.w.bg, lean::str("#ffffff"), tk.w.fg, lean::str(kForeColor)});
    s->var = lean::Obj(lean::str(tk.var_name()));
    // Set empty first, then to the shown value, in the order the constructor and display_spinner
    // set it.
    tk.set_var(s->var, lean::str(""));
    tk.set_var(s->var, lean::num(kSpinValues[1]));
    // -textvariable ties the spinbox to the variable, which is what lets the op change the box
    // with set_var alone.
    tk.call({s->box, tk.w.configure, tk.w.from, lean::num(0), tk.w.to, lean::num(100), tk.w.justify,
             lean::str("left"), tk.w.textvariable, s->var, tk.w.increment, lean::num(1)});
    tk.call({tk.w.place, s->box, tk.w.x, tk.w.zero, tk.w.y, tk.w.zero, tk.w.height, lean::num(kSpinH), tk.w.width,
             lean::num(kSpinW)});
    return lean::make_case([&tk, s = s.get()](std::uint64_t i) { tk.set_var(s->var, lean::num(kSpinValues[i & 1])); },
                           s);
}

// ---- vistrel ----

VISTREL_CHANGE("a.spin_box_value", "vistrel") {
    auto s = std::make_shared<vistrel::CompiledNumericUpDown>(vistrel_screen(), "s", "#ffffff", kForeColor, kSpinX,
                                                              kSpinY, kSpinW, kSpinH);
    // Range 0 to 100 in steps of 1, starting at kSpinValues[1].
    s->display_spinner(0, 100, 1, "left", "right", kSpinValues[1], ",");
    const Value values[2] = {kSpinValues[0], kSpinValues[1]};
    // set_property goes through the widget, where the floor row writes the variable directly.
    return vistrel_case([p = s.get(), values](std::uint64_t i) { p->set_property("value", values[i & 1]); }, s);
}

}  // namespace

}  // namespace bench
