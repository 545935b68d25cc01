// The list box and the table: a list long enough to scroll, and a table whose
// columns align differently and whose rows have fonts and colours of their
// own, with controls that change them while the gallery runs.

#include "gallery.hpp"

namespace gallery {

namespace {

using vistrel::CompiledListbox;
using vistrel::CompiledTableLayout;

// Every button made here joins demo_clicks in the order made, so the demo clicks Scroll, Reverse,
// then Bold list.
CompiledButton& control(Section& s, CompiledPanel& panel, const std::string& id, const char* text, int x, int y) {
    auto& button = s.keep.add<CompiledButton>(panel, id, "#e9d8fd", x, y, 86, 24, true, 1, "#553c9a");
    show_text(button, text, {"DejaVu Sans", 9, true}, "#44337a", "MiddleCenter");
    s.demo_clicks.push_back(button.path());
    return button;
}

}  // namespace

void lists_section(Section& s) {
    const Area a = kListsArea;
    auto& panel = titled_panel(s.keep, s.screen, "lists", "#553c9a", a.x, a.y, a.width, a.height,
                               "List box and table", "#ffffff");

    auto& list = s.keep.add<CompiledListbox>(panel, "planets", "#faf5ff", 12, 40, 120, 150);
    // Thirteen names, more than the 150-pixel box shows at once, which gives Scroll something to
    // do.
    Value planets = Value::list({"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune",
                                 "Ceres", "Pluto", "Haumea", "Makemake", "Eris"});
    list.display_listbox(planets, "DejaVu Sans", 10, false, false, "#322659");

    auto& table = s.keep.add<CompiledTableLayout>(panel, "prices", "#ffffff", 140, 40, 248, 150);
    // The column ids come first; add_column then gives each a heading, width and anchor. The
    // widths 110 + 50 + 84 make 244, inside the table's 248.
    table.configure_columns(Value::list({"item", "qty", "price"}));
    table.add_column("item", "Item", 110, "w");
    table.add_column("qty", "Qty", 50, "center");
    table.add_column("price", "Price", 84, "e");
    struct Row {
        const char* item;
        int qty;
        const char* price;
        Font font;
        const char* fore;
        const char* back;
    };
    const Row rows[] = {
        {"Tea", 2, "3.50", {"DejaVu Sans", 10}, "#1a202c", "#ffffff"},
        {"Scones", 6, "9.00", {"DejaVu Serif", 11, true}, "#22543d", "#f0fff4"},
        {"Jam", 1, "2.25", {"DejaVu Sans", 10, false, true}, "#744210", "#fffff0"},
        {"Total", 9, "14.75", {"DejaVu Sans", 12, true}, "#9b2c2c", "#fff5f5"},
    };
    for (const Row& r : rows) {
        // Set just before each add_row so each row goes in with its own back colour.
        table.set_property("backColor", r.back);
        table.add_row(Value::list({r.item, r.qty, r.price}), r.font.family, r.font.size, r.font.bold,
                      r.font.italic, r.fore);
    }

    // Live: scroll to the end, swap the items, recolour the list.
    control(s, panel, "lists-scroll", "Scroll", 12, 198).bind("<Button-1>", guarded([&list] {
        // Tk's "see end" scrolls until the last item, Eris, is in view.
        list.tk_call({list.path(), "see", "end"});
    }));
    control(s, panel, "lists-items", "Reverse", 104, 198).bind("<Button-1>", guarded([&list] {
        const vistrel::List& shown = list.get_property("value").as_list();
        // A reversed copy of the shown items replaces them; a second click restores the first
        // order.
        list.set_property("value", Value(vistrel::List(shown.rbegin(), shown.rend())));
    }));
    control(s, panel, "lists-bold", "Bold list", 196, 198).bind("<Button-1>", guarded([&list] {
        // Reads the current bold flag and sets its opposite, so each click toggles.
        list.set_property("textFont/bold", !list.get_property("textFont/bold").truthy());
    }));
    // Tk counts from 0: this selects the third item, Earth.
    s.demo_actions.push_back([&list] { list.tk_call({list.path(), "selection", "set", 2}); });
}

}  // namespace gallery
