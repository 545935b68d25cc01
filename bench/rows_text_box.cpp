// The text box's rows: "text" set, and read back live from its variable.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "lean.hpp"
#include "vistrel_scene.hpp"

namespace bench {

namespace {

using vistrel::Value;

inline constexpr int kBoxX = 500, kBoxY = 10, kBoxW = 160, kBoxH = 24, kBoxFontSize = 10;
inline constexpr const char* kBoxBg = "#ffffff";

// ---- floor ----

struct FloorTextBox {
    // box is the outer frame, text_frame the frame inside it, entry the entry inside that, and var
    // the Tcl variable the entry shows.
    lean::Obj box, text_frame, entry, var;
};

// The commands of the constructor and of display_text.
std::shared_ptr<FloorTextBox> floor_text_box() {
    lean::Tk& tk = lean::tk();
    // Destroying the outer frame takes its child frame and the entry with it; the variable is
    // unset on its own.
    auto b = std::shared_ptr<FloorTextBox>(new FloorTextBox, [&tk](FloorTextBox* b) {
        tk.call({tk.w.destroy, b->box});
        tk.unset_var(b->var);
        delete b;
    });
    const std::string box = tk.child(".");
    b->box = lean::Obj(lean::str(box));
    tk.call({tk.w.frame, b->box, tk.w.bg, lean::str(kBoxBg), tk.w.width, lean::num(kBoxW), tk.w.height,
             lean::num(kBoxH)});
    const std::string text_frame = tk.child(box);
    b->text_frame = lean::Obj(lean::str(text_frame));
    tk.call({tk.w.frame, b->text_frame, tk.w.bg, lean::str(kBoxBg), tk.w.width, lean::num(kBoxW), tk.w.height,
             lean::num(kBoxH)});
    tk.call({tk.w.place, b->box, tk.w.x, lean::num(kBoxX), tk.w.y, lean::num(kBoxY)});
    // Turns off pack's geometry propagation for the text frame, so its size is not driven by
    // widgets packed inside it.
    tk.call({tk.w.pack, tk.w.propagate, b->text_frame, tk.w.zero});
    tk.call({tk.w.pack, b->text_frame});
    b->var = lean::Obj(lean::str(tk.var_name()));
    // The variable exists, empty, before the entry is bound to it; it gets its shown text only at
    // the end.
    tk.set_var(b->var, lean::str(""));
    b->entry = lean::Obj(lean::str(tk.child(text_frame)));
    tk.call({tk.w.entry, b->entry, tk.w.font, tk.font(kFontFamily, kBoxFontSize, false, false), tk.w.fg,
             lean::str(kForeColor), tk.w.width, lean::num(kBoxW), tk.w.show, lean::str(""), tk.w.state, tk.w.normal,
             tk.w.textvariable, b->var});
    tk.call({tk.w.place, b->entry, tk.w.width, lean::num(kBoxW), tk.w.height, lean::num(kBoxH)});
    // Starts at kTexts[1], so the first change (i = 0) sets kTexts[0].
    tk.set_var(b->var, lean::str(kTexts[1]));
    return b;
}

VISTREL_CHANGE("a.text_box_text", "floor") {
    auto b = floor_text_box();
    return lean::make_case([b = b.get()](std::uint64_t i) { lean::tk().set_var(b->var, lean::str(kTexts[i & 1])); },
                           b);
}

// The live read: the variable's text, copied out.
VISTREL_READ("b.text_box_text", "floor") {
    auto b = floor_text_box();
    return lean::make_case(
        [b = b.get()](std::uint64_t) {
            int n = 0;
            // The length comes back with the string, so the copy takes exactly n bytes without
            // scanning for a terminator.
            const char* s = Tcl_GetStringFromObj(lean::tk().get_var(b->var), &n);
            std::string v(s, static_cast<std::size_t>(n));
            benchmark::DoNotOptimize(v);
        },
        b);
}

// ---- vistrel ----

std::shared_ptr<vistrel::CompiledTextBox> text_box() {
    auto b = std::make_shared<vistrel::CompiledTextBox>(vistrel_screen(), "t", kBoxBg, kBoxX, kBoxY, kBoxW, kBoxH);
    // Shows kTexts[1] at (0, 0), the same starting text as the floor box.
    b->display_text(kTexts[1], Value::list({0, 0}), kFontFamily, kBoxFontSize, kForeColor, false, false);
    return b;
}

VISTREL_CHANGE("a.text_box_text", "vistrel") {
    auto b = text_box();
    const Value texts[2] = {kTexts[0], kTexts[1]};
    // The texts are made into Values before the case and captured by copy, and i & 1 alternates
    // them as in the floor row.
    return vistrel_case([p = b.get(), texts](std::uint64_t i) { p->set_property("text", texts[i & 1]); }, b);
}

VISTREL_READ("b.text_box_text", "vistrel") {
    auto b = text_box();
    return vistrel_case(
        [p = b.get()](std::uint64_t) {
            // Reads through the property, where the floor row reads the variable.
            Value v = p->get_property("text");
            benchmark::DoNotOptimize(v);
        },
        b);
}

}  // namespace

}  // namespace bench
