// The table's rows: 1,000 rows added to a table of three columns.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "lean.hpp"
#include "vistrel_scene.hpp"

namespace bench {

namespace {

using vistrel::Value;

inline constexpr int kTableX = 960, kTableY = 10, kTableW = 300, kTableH = 200, kTableRows = 1000;
inline constexpr int kTableFontSize = 10, kRowPadding = 4;
inline constexpr const char* kTableBg = "#ffffff";
inline constexpr const char* kColumns[3] = {"name", "size", "kind"};

// Builds the 1,000 rows of name, size and kind; for i = 5 that is file5, 185 KB (5 × 37 mod 1000)
// and text (5 mod 3 is 2), and for i = 3 it is file3, 111 KB and image.
std::vector<std::array<std::string, 3>> table_rows() {
    std::vector<std::array<std::string, 3>> out;
    for (int i = 0; i < kTableRows; ++i)
        out.push_back({"file" + std::to_string(i), std::to_string(i * 37 % 1000) + " KB", i % 3 ? "text" : "image"});
    return out;
}

// ---- floor ----

struct FloorTable {
    // Held by reference, so a FloorTable must not outlive the Tk it was made with.
    lean::Tk& tk;
    lean::Obj tree;
    lean::Obj tags;  // the one tag list every row takes
    std::vector<std::array<std::string, 3>> rows;
    // Font object from tk.font, used both for the row tag and for the linespace query.
    Tcl_Obj* font;
    std::vector<std::string> commands;  // the theme bindings' commands

    // Creates the treeview under the root, places it, names its three columns, gives the root
    // column zero width, no stretch and an empty heading, and sets each named column to 100 wide
    // and anchored w.
    void make() {
        tree = lean::Obj(lean::str(tk.child(".")));
        tk.call({tk.w.treeview, tree});
        tk.call({tk.w.place, tree, tk.w.x, lean::num(kTableX), tk.w.y, lean::num(kTableY), tk.w.width,
                 lean::num(kTableW), tk.w.height, lean::num(kTableH)});
        Tcl_Obj* names[3] = {lean::str(kColumns[0]), lean::str(kColumns[1]), lean::str(kColumns[2])};
        tk.call({tree, tk.w.configure, tk.w.columns, Tcl_NewListObj(3, names)});
        tk.call({tree, tk.w.column, tk.w.root_column, tk.w.width, tk.w.zero, tk.w.stretch, tk.w.zero});
        tk.call({tree, tk.w.heading, tk.w.root_column, tk.w.opt_text, tk.w.empty, tk.w.anchor, tk.w.center});
        for (const char* c : kColumns) {
            tk.call({tree, tk.w.column, lean::str(c), tk.w.anchor, lean::str("w"), tk.w.width, lean::num(100)});
            tk.call({tree, tk.w.heading, lean::str(c), tk.w.opt_text, lean::str(c), tk.w.anchor, lean::str("w")});
        }
    }

    // add_row's commands: the first row's look makes a tag; every row is
    // inserted with it; after the first, the style of the tag's row height
    // (shared by tables of that height) is set and followed on a change of
    // theme.
    void add_rows() {
        // Read from the font's metrics on the first row and kept for the style set after that row
        // is inserted.
        int linespace = 0;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (r == 0) {
                const lean::Obj fore(lean::str(kForeColor));
                const lean::Obj back(lean::str(kTableBg));
                // Each colour is resolved against the tree with winfo rgb before the tag uses it.
                tk.call({tk.w.winfo, tk.w.rgb, tree, fore});
                tk.call({tk.w.winfo, tk.w.rgb, tree, back});
                tk.call({tree, tk.w.tag, tk.w.configure, lean::str("row0"), tk.w.font, font, tk.w.foreground, fore,
                         tk.w.background, back});
                linespace = static_cast<int>(lean::as_int(tk.call({tk.w.font_cmd, tk.w.metrics, font, tk.w.linespace})));
            }
            Tcl_Obj* values[3] = {lean::str(rows[r][0]), lean::str(rows[r][1]), lean::str(rows[r][2])};
            tk.call({tree, tk.w.insert, tk.w.empty, tk.w.end, tk.w.opt_text, tk.w.empty, tk.w.opt_values,
                     Tcl_NewListObj(3, values), tk.w.tags, tags});
            if (r == 0) {
                // Row height is the font's linespace plus 4; a linespace of 15 gives 19 and the
                // style vistrel_rows19.Treeview.
                const int height = linespace + kRowPadding;
                const lean::Obj style(lean::str("vistrel_rows" + std::to_string(height) + ".Treeview"));
                tk.call({tk.w.ttk_style, tk.w.configure, style, tk.w.rowheight, lean::num(height)});
                tk.call({tree, tk.w.configure, tk.w.style, style});
                // bind returns the name of a Tcl command, kept so that destroy can delete it.
                commands.push_back(lean::bind(tk, tree, tk.w.theme_changed, true));
            }
        }
    }

    void destroy() {
        tk.call({tk.w.destroy, tree});
        // Clearing the list after deleting keeps a later destroy from deleting the same commands
        // again.
        for (const std::string& c : commands) Tcl_DeleteCommand(tk.interp(), c.c_str());
        commands.clear();
    }
};

VISTREL_BUILD("c.table_1000_rows", "floor") {
    lean::Tk& tk = lean::tk();
    // The one-element tag list holds row0, the tag add_rows configures on the first row.
    Tcl_Obj* row0 = lean::str("row0");
    auto t = std::shared_ptr<FloorTable>(
        new FloorTable{tk, {}, lean::Obj(Tcl_NewListObj(1, &row0)), table_rows(),
                       tk.font(kFontFamily, kTableFontSize, false, false), {}},
        [](FloorTable* t) {
            t->destroy();
            delete t;
        });
    // The tree exists before the first op; the after step settles, destroys and remakes it, so
    // each op inserts into an empty tree.
    t->make();
    return lean::make_case([t = t.get()](std::uint64_t) { t->add_rows(); }, t,
                           [&tk, t = t.get()](std::uint64_t) {
                               tk.settle();
                               t->destroy();
                               t->make();
                           });
}

// ---- vistrel ----

struct VistrelTable {
    std::unique_ptr<vistrel::CompiledTableLayout> table;
    std::vector<Value> rows;

    void make() {
        // Resetting first destroys the old table before the new one, also named t, is made;
        // assigning make_unique directly would construct the new one while the old one still
        // stood.
        table.reset();
        table = std::make_unique<vistrel::CompiledTableLayout>(vistrel_screen(), "t", kTableBg, kTableX, kTableY,
                                                               kTableW, kTableH);
        table->configure_columns(Value::list({kColumns[0], kColumns[1], kColumns[2]}));
        for (const char* c : kColumns) table->add_column(c, c, 100, "w");
    }
};

VISTREL_BUILD("c.table_1000_rows", "vistrel") {
    auto t = std::make_shared<VistrelTable>();
    // Rows are turned into Values once, outside the op.
    for (const auto& r : table_rows()) t->rows.push_back(Value::list({r[0], r[1], r[2]}));
    t->make();
    return vistrel_case(
        [t = t.get()](std::uint64_t) {
            // Each op adds all 1,000 rows, passing the same font and colour every time.
            for (const Value& r : t->rows) t->table->add_row(r, kFontFamily, kTableFontSize, false, false, kForeColor);
        },
        t,
        [t = t.get()](std::uint64_t) {
            vistrel_settle();
            t->make();
        });
}

}  // namespace

}  // namespace bench
