// The list box's rows: "value" set to a list of 1,000 items.

#include <memory>
#include <string>
#include <vector>

#include "lean.hpp"
#include "vistrel_scene.hpp"

namespace bench {

namespace {

using vistrel::Value;

inline constexpr int kListX = 780, kListY = 10, kListW = 160, kListH = 120, kListItems = 1000;
inline constexpr const char* kItemPrefixes[2] = {"Item ", "Entry "};

std::vector<std::string> items(int which) {
    std::vector<std::string> out;
    for (int i = 0; i < kListItems; ++i) out.push_back(kItemPrefixes[which] + std::to_string(i));
    return out;
}

// ---- floor ----

struct FloorList {
    lean::CanvasWidget w;  // canvas: the list box
    lean::Obj var;         // the variable the list box shows
    std::vector<std::string> items[2];
};

// The host's items, a new variable that holds them, the list box shown
// through it, the variable it showed before unset: the steps of "value".
void floor_show(lean::Tk& tk, FloorList& l, const std::vector<std::string>& items) {
    Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
    for (const std::string& s : items) Tcl_ListObjAppendElement(nullptr, list, lean::str(s));
    lean::Obj var(lean::str(tk.var_name()));
    tk.set_var(var, list);
    tk.call({l.w.canvas, tk.w.configure, tk.w.listvariable, var});
    if (l.var) tk.unset_var(l.var);
    l.var = var;
}

// The constructor's and display_listbox's commands, then "value".
VISTREL_CHANGE("a.listbox_value", "floor") {
    lean::Tk& tk = lean::tk();
    auto l = std::shared_ptr<FloorList>(new FloorList, [&tk](FloorList* l) {
        lean::destroy(tk, l->w);
        if (l->var) tk.unset_var(l->var);
        delete l;
    });
    l->items[0] = items(0);
    l->items[1] = items(1);
    l->w = lean::make_listbox(tk, ".", "#ffffff", kListX, kListY, kListW, kListH);
    lean::display_listbox(tk, l->w, l->items[1], tk.font(kFontFamily, 10, false, false), kForeColor);
    l->var = l->w.vars.back();
    l->w.vars.clear();
    return lean::make_case([&tk, l = l.get()](std::uint64_t i) { floor_show(tk, *l, l->items[i & 1]); }, l);
}

// ---- vistrel ----

VISTREL_CHANGE("a.listbox_value", "vistrel") {
    auto l = std::make_shared<vistrel::CompiledListbox>(vistrel_screen(), "l", "#ffffff", kListX, kListY, kListW,
                                                        kListH);
    Value values[2] = {Value::list({}), Value::list({})};
    for (int w = 0; w < 2; ++w)
        for (const std::string& s : items(w)) values[w].as_list().push_back(s);
    l->display_listbox(values[1], kFontFamily, 10, false, false, kForeColor);
    return vistrel_case([p = l.get(), values](std::uint64_t i) { p->set_property("value", values[i & 1]); }, l);
}

}  // namespace

}  // namespace bench
