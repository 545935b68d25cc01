// CompiledTableLayout: columns, rows in their own fonts and colours, and the
// table's answers to the rules whose list box options a tree view lacks.
// The rules it shares with the list box are in native_rules_test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/tk_fixture.hpp"

using namespace vistrel;
using namespace vistrel::testing;

namespace {

// Runs CompiledTableLayout against a live Tk interpreter. The fixture builds a Treeview table with
// id t1 and back colour #f7fafc at 12,34, sized 300 by 160, and columns() gives it two columns.
// Each row added with add_row gets a tag whose font and colours are read back through the
// treeview's tag configure. The row height comes from the ttk style named by the table's -style.
// add_column needs the id already listed in -columns by configure_columns. The stored columns and
// rows lists are compared by identity as well as by content.
class TableTest : public TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        table = std::make_unique<CompiledTableLayout>(*screen, "t1", "#f7fafc", 12, 34, 300, 160);
    }
    void TearDown() override {
        // Destroys the table ahead of the fixture's own teardown.
        table.reset();
        TkTest::TearDown();
    }
    // Two columns: a left-aligned name, a right-aligned amount.
    void columns() {
        table->configure_columns(Value::list({"name", "amount"}));
        // Arguments are id, heading text, width, and the anchor used as justify.
        table->add_column("name", "Name", 180, "w");
        table->add_column("amount", "Amount", 90, "e");
    }
    const std::string& tree() { return table->path(); }
    // The item id of the n-th top-level row, taken from the children of the root item "".
    std::string row(int n) { return tk({"lindex", tk({tree(), "children", ""}), n}); }
    std::string row_count() { return tk({"llength", tk({tree(), "children", ""})}); }
    // Looks up the row's first tag and reads one option of that tag, since each row gets its look
    // through a tag.
    std::string row_style(int n, const char* option) {
        const std::string tag = tk({"lindex", tk({tree(), "item", row(n), "-tags"}), 0});
        return tk({tree(), "tag", "configure", tag, option});
    }
    // Resolves the tag's font with font actual, so size, weight and slant compare as Tk reports
    // them.
    std::string row_font(int n, const char* part) { return tk({"font", "actual", row_style(n, "-font"), part}); }
    // The height the table's style gives its rows.
    int row_height(const CompiledTableLayout& t) {
        return std::stoi(tk({"ttk::style", "lookup", cget(t.path(), "-style"), "-rowheight"}));
    }

    std::unique_ptr<CompiledTableLayout> table;
};

}  // namespace

TEST_F(TableTest, ConstructionPlacesAnEmptyTreeViewWithListsOfItsOwn) {
    EXPECT_EQ(tk({"winfo", "class", tree()}), "Treeview");
    EXPECT_EQ(tk({"winfo", "parent", tree()}), ".");
    for (const auto& [k, v] : {std::pair{"-x", "12"}, {"-y", "34"}, {"-width", "300"}, {"-height", "160"}})
        EXPECT_EQ(place_value(tree(), k), v) << k;
    // No columns yet, while -show still lists both tree and headings.
    EXPECT_EQ(cget(tree(), "-columns"), "");
    EXPECT_EQ(cget(tree(), "-show"), "tree headings");
    EXPECT_EQ(table->properties().keys(), (std::vector<std::string>{"id", "width", "height", "posX", "posY",
                                                                    "backColor", "columns", "rows"}));

    // A second table, to check that the stored lists are separate objects and not one shared empty
    // list.
    CompiledTableLayout other(*screen, "t2", "#ffffff", 0, 0, 10, 10);
    for (const char* key : {"columns", "rows"}) {
        EXPECT_EQ(table->get_property(key), Value(List{})) << key;
        // list_ptr compares identity, not content.
        EXPECT_NE(table->get_property(key).list_ptr(), other.get_property(key).list_ptr()) << key;
    }
    // Filling the other table leaves this table's lists empty.
    other.configure_columns(Value::list({"a"}));
    other.add_column("a", "A", 10, "w");
    other.add_row(Value::list({"1"}), "DejaVu Sans", 9, false, false, "#000000");
    EXPECT_EQ(table->get_property("columns"), Value(List{}));
    EXPECT_EQ(table->get_property("rows"), Value(List{}));
}

TEST_F(TableTest, RefusedConstructorValuesFailAndLeaveNoWindow) {
    const std::string before = tk({"winfo", "children", "."});
    // A y of "top" fails in place, and no window is left behind.
    EXPECT_THROW(CompiledTableLayout(*screen, 1, "#000000", 0, "top", 10, 10), ToolkitError);
    EXPECT_EQ(tk({"winfo", "children", "."}), before);
}

TEST_F(TableTest, ColumnsTakeTheirHeadingsWidthsAndAlignmentAndHideTheTreeColumn) {
    // Taken before columns(); the same list object is shown below to have grown.
    const Value seen = table->get_property("columns");
    columns();
    EXPECT_EQ(cget(tree(), "-columns"), "name amount");
    // Tree column #0 is hidden with width 0 and no stretch.
    EXPECT_EQ(tk({tree(), "column", "#0", "-width"}), "0");
    EXPECT_EQ(tk({tree(), "column", "#0", "-stretch"}), "0");
    EXPECT_EQ(tk({tree(), "heading", "#0", "-text"}), "");
    EXPECT_EQ(tk({tree(), "heading", "#0", "-anchor"}), "center");
    struct Column {
        const char* id;
        const char* text;
        const char* width;
        const char* anchor;
    };
    for (const Column& c : {Column{"name", "Name", "180", "w"}, Column{"amount", "Amount", "90", "e"}}) {
        EXPECT_EQ(tk({tree(), "column", c.id, "-width"}), c.width) << c.id;
        EXPECT_EQ(tk({tree(), "column", c.id, "-anchor"}), c.anchor) << c.id;
        EXPECT_EQ(tk({tree(), "heading", c.id, "-anchor"}), c.anchor) << c.id;
        EXPECT_EQ(tk({tree(), "heading", c.id, "-text"}), c.text) << c.id;
    }
    // The stored list itself grew, with records in the order name, text, justify, width.
    ASSERT_EQ(seen.as_list().size(), 2u);
    EXPECT_EQ(seen.as_list()[1],
              Value::map({{"name", "amount"}, {"text", "Amount"}, {"justify", "e"}, {"width", 90}}));
    EXPECT_EQ(seen.as_list()[1].as_map().keys(), (std::vector<std::string>{"name", "text", "justify", "width"}));

    // A second configure_columns: new ids, "#0" hidden again, the records kept.
    table->configure_columns(Value::list({"x"}));
    EXPECT_EQ(cget(tree(), "-columns"), "x");
    EXPECT_EQ(tk({tree(), "column", "#0", "-width"}), "0");
    // Still 2, because configure_columns replaces the ids in Tk but keeps the earlier records.
    EXPECT_EQ(table->get_property("columns").as_list().size(), 2u);
}

TEST_F(TableTest, RefusedColumnsChangeNothing) {
    struct Case {
        Value name, width, justify;
    };
    const Case cases[] = {
        {"nosuch", 50, "w"},       // not a column id (and before configure_columns)
        {"name", 50, "middle"},    // not a Tk anchor
        {"name", "wide", "w"},     // not a width
    };
    // Every bad case is tried both before and after configure_columns, and none of them stores a
    // record.
    for (bool configured : {false, true}) {
        if (configured) table->configure_columns(Value::list({"name"}));
        for (const Case& c : cases) {
            EXPECT_THROW(table->add_column(c.name, "T", c.width, c.justify), ToolkitError) << c.name.str();
            EXPECT_EQ(table->get_property("columns"), Value(List{}));
        }
    }
    // The refused calls set no heading text, and the column anchor is still w.
    EXPECT_EQ(tk({tree(), "heading", "name", "-text"}), "");
    EXPECT_EQ(tk({tree(), "column", "name", "-anchor"}), "w");
    // A string in place of a list is refused before Tk, and -columns stays "name".
    EXPECT_THROW(table->configure_columns("name amount"), WrongTypeError);
    EXPECT_EQ(cget(tree(), "-columns"), "name");
}

TEST_F(TableTest, EachRowKeepsTheFontAndColoursItsAddRowGave) {
    columns();
    const Value first = Value::list({"Tea", "3.50"});
    // The text has brackets, a brace and a dollar sign; the checks below read it back verbatim, so
    // the values are not evaluated as a Tcl script.
    const Value second = Value::list({"[exec rm -rf ~] {", "$x"});
    table->add_row(first, "DejaVu Sans", 10, false, false, "#1a202c");
    table->set_property("backColor", "#fefcbf");  // rows added later take it
    // The non-bool values "yes" and 1 give bold and italic.
    table->add_row(second, "DejaVu Serif", 15, "yes", 1, "#9b2c2c");
    table->add_row(Value::list({"Jam", "2"}), "DejaVu Sans", 10, false, false, "#1a202c");

    EXPECT_EQ(row_count(), "3");
    // Rows carry no tree text and hang from the root item.
    EXPECT_EQ(tk({tree(), "item", row(0), "-text"}), "");
    EXPECT_EQ(tk({tree(), "parent", row(0)}), "");
    EXPECT_EQ(tk({"lindex", tk({tree(), "item", row(1), "-values"}), 0}), "[exec rm -rf ~] {");
    EXPECT_EQ(tk({tree(), "set", row(1), "amount"}), "$x");
    EXPECT_EQ(tk({tree(), "set", row(0), "name"}), "Tea");

    struct Shown {
        const char *size, *weight, *slant, *fore, *back;
    };
    // Row 0 keeps the old back colour #f7fafc, and rows 1 and 2 take the new #fefcbf.
    const Shown shown[] = {
        {"10", "normal", "roman", "#1a202c", "#f7fafc"},  // added before the change
        {"15", "bold", "italic", "#9b2c2c", "#fefcbf"},
        {"10", "normal", "roman", "#1a202c", "#fefcbf"},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(row_font(i, "-size"), shown[i].size) << i;
        EXPECT_EQ(row_font(i, "-weight"), shown[i].weight) << i;
        EXPECT_EQ(row_font(i, "-slant"), shown[i].slant) << i;
        EXPECT_EQ(row_style(i, "-foreground"), shown[i].fore) << i;
        EXPECT_EQ(row_style(i, "-background"), shown[i].back) << i;
    }
    // Rows of the same look share their tag.
    table->add_row(Value::list({"Bun", "1"}), "DejaVu Sans", 10, false, false, "#1a202c");
    // Rows 2 and 3 match in font, colours and background, so they share one tag; row 0 differs by
    // its background.
    EXPECT_EQ(tk({tree(), "item", row(2), "-tags"}), tk({tree(), "item", row(3), "-tags"}));
    EXPECT_NE(tk({tree(), "item", row(0), "-tags"}), tk({tree(), "item", row(2), "-tags"}));

    // The table's text colour and font reach every row; backgrounds stay.
    table->set_property("foreColor", "#2b6cb0");
    // All four rows then report family DejaVu Sans at size 12, serif row 1 included, so the
    // table's font record replaces each row's font.
    table->set_property("textFont/size", 12);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(row_style(i, "-foreground"), "#2b6cb0") << i;
        EXPECT_EQ(row_font(i, "-size"), "12") << i;
        EXPECT_EQ(row_font(i, "-family"), "DejaVu Sans") << i;
    }
    EXPECT_EQ(row_style(0, "-background"), "#f7fafc");
    EXPECT_EQ(row_style(1, "-background"), "#fefcbf");

    // foreColor and textFont come after the eight construction keys; add_row creates them.
    EXPECT_EQ(table->properties().keys(),
              (std::vector<std::string>{"id", "width", "height", "posX", "posY", "backColor", "columns", "rows",
                                        "foreColor", "textFont"}));
    EXPECT_EQ(table->get_property("foreColor"), Value("#2b6cb0"));
    // The stored row is the very list that was passed to add_row.
    EXPECT_EQ(table->get_property("rows").as_list()[1].list_ptr(), second.list_ptr());
    EXPECT_EQ(table->get_property("rows").as_list().size(), 4u);
}

TEST_F(TableTest, ABackColourSetBeforeRowsIsTheirs) {
    columns();
    // Set before any row exists, the back colour goes to the first row's tag.
    table->set_property("backColor", "#c6f6d5");
    table->add_row(Value::list({"a", "1"}), "DejaVu Sans", 10, false, false, "#000000");
    EXPECT_EQ(row_style(0, "-background"), "#c6f6d5");
}

TEST_F(TableTest, ARefusedRowIsNotAddedAndChangesNothing) {
    columns();
    table->add_row(Value::list({"a", "1"}), "DejaVu Sans", 10, false, false, "#000000");
    const PropertyMap before = table->properties();
    const std::string tags = tk({tree(), "tag", "names"});
    // A bad colour or size is refused by Tk; a string in place of a list is refused before Tk.
    EXPECT_THROW(table->add_row(Value::list({"b"}), "DejaVu Sans", 10, false, false, "no colour"), ToolkitError);
    EXPECT_THROW(table->add_row(Value::list({"b"}), "DejaVu Sans", "ten", false, false, "#000000"), ToolkitError);
    EXPECT_THROW(table->add_row("b 2", "DejaVu Sans", 10, false, false, "#000000"), WrongTypeError);
    // With rows replaced by a string, the next add_row fails with WrongTypeError, and the original
    // list is put back afterwards.
    table->set_property("rows", "replaced");
    EXPECT_THROW(table->add_row(Value::list({"b"}), "DejaVu Sans", 10, false, false, "#000000"), WrongTypeError);
    table->set_property("rows", before.at("rows"));
    // The stored back colour is refused too, when a row would take it.
    EXPECT_THROW(table->set_property("backColor", "bogus"), ToolkitError);
    // The refused back colour, still stored, makes this otherwise valid row fail.
    EXPECT_THROW(table->add_row(Value::list({"b"}), "DejaVu Sans", 12, true, false, "#000000"), ToolkitError);
    // After all these refusals there is still one row, the same tags, and the same stored rows,
    // foreColor and textFont.
    EXPECT_EQ(row_count(), "1");
    EXPECT_EQ(tk({tree(), "tag", "names"}), tags);
    EXPECT_EQ(table->get_property("rows"), before.at("rows"));
    EXPECT_EQ(table->get_property("foreColor"), before.at("foreColor"));
    EXPECT_EQ(table->get_property("textFont"), before.at("textFont"));
}

TEST_F(TableTest, RowsGrowToTheTallestFontAlsoAfterAThemeChange) {
    columns();
    table->add_row(Value::list({"small", "1"}), "DejaVu Sans", 8, false, false, "#000000");
    ASSERT_NE(cget(tree(), "-style"), "");
    // The row height with only an 8-point row present.
    const int small = row_height(*table);
    table->add_row(Value::list({"big", "2"}), "DejaVu Serif", 20, true, false, "#000000");
    const int big = row_height(*table);
    // The linespace of the 20-point bold serif font is a lower bound for the new row height.
    const int linespace = std::stoi(tk({"font", "metrics", row_style(1, "-font"), "-linespace"}));
    EXPECT_GT(big, small);
    EXPECT_GE(big, linespace);

    const std::string theme = tk({"ttk::style", "theme", "use"});
    // Switch to another theme and back; the row height must survive both switches.
    tk({"ttk::style", "theme", "use", theme == "alt" ? "default" : "alt"});
    update();
    EXPECT_EQ(row_height(*table), big);
    tk({"ttk::style", "theme", "use", theme});
    update();

    // The table's font, set through the record, makes every row alike.
    table->set_property("textFont/size", 9);
    EXPECT_EQ(row_font(0, "-size"), "9");
    EXPECT_EQ(row_font(1, "-size"), "9");
    // With every row down to 9 points, the height shrinks below big.
    EXPECT_LT(row_height(*table), big);
}

TEST_F(TableTest, TablesOfOneRowHeightShareOneStyle) {
    // Tk keeps every style it was given for as long as the application
    // runs, so the number of styles must stay bounded however many tables
    // come and go.
    columns();
    table->add_row(Value::list({"a", "1"}), "DejaVu Sans", 10, false, false, "#000000");
    const int height = row_height(*table);
    // The first taller style, kept to show that every later taller table reuses it.
    std::string shared;
    for (int i = 0; i < 3; ++i) {
        // Uses the same 10-point font, so it gets the same style as table.
        CompiledTableLayout same(*screen, "same", "#ffffff", 0, 0, 100, 100);
        same.configure_columns(Value::list({"x"}));
        same.add_row(Value::list({"b"}), "DejaVu Sans", 10, false, false, "#000000");
        EXPECT_EQ(cget(same.path(), "-style"), cget(tree(), "-style")) << i;
        // A table of taller rows takes another style and leaves this one be.
        CompiledTableLayout taller(*screen, "taller", "#ffffff", 0, 0, 100, 100);
        taller.configure_columns(Value::list({"x"}));
        taller.add_row(Value::list({"c"}), "DejaVu Sans", 24, false, false, "#000000");
        EXPECT_NE(cget(taller.path(), "-style"), cget(tree(), "-style")) << i;
        if (i == 0) shared = cget(taller.path(), "-style");
        EXPECT_EQ(cget(taller.path(), "-style"), shared) << i;
        EXPECT_GT(row_height(taller), height) << i;
        EXPECT_EQ(row_height(*table), height) << i;
        EXPECT_EQ(row_height(same), height) << i;
    }
}

TEST_F(TableTest, SizesAndValueAreOnlyStored) {
    columns();
    table->add_row(Value::list({"a", "1"}), "DejaVu Sans", 10, false, false, "#000000");
    const std::string height_option = cget(tree(), "-height");
    table->set_property("width", 900);
    table->set_property("height", 5);
    table->set_property("value", "anything");
    // Replacing rows in the store adds or removes no items.
    table->set_property("rows", Value::list({"x"}));
    // Neither -height nor the placed size changes.
    EXPECT_EQ(cget(tree(), "-height"), height_option);
    EXPECT_EQ(place_value(tree(), "-width"), "300");
    EXPECT_EQ(place_value(tree(), "-height"), "160");
    EXPECT_EQ(row_count(), "1");
    EXPECT_EQ(table->get_property("value"), Value("anything"));
    EXPECT_EQ(table->get_property("height"), Value(5));
    // Never reaching X, no size is too large for them.
    for (const char* key : {"width", "height"})
        for (const Value& size : {Value(40000), Value(1e308), Value("1000c")}) {
            table->set_property(key, size);
            EXPECT_EQ(table->get_property(key), size) << key;
        }
    EXPECT_EQ(place_value(tree(), "-width"), "300");
}

TEST_F(TableTest, CalledByNameWithItsInterface) {
    auto made = construct("CompiledTableLayout", {*screen, 3, "#ffffff", 0, 0, 100, 80});
    made->call("configure_columns", {Value::list({"c"})});
    made->call("add_column", {"c", "C", 50, "center"});
    made->call("add_row", {Value::list({"1"}), "DejaVu Sans", 10, false, false, "#000000"});
    // get_property on rows returns a list holding the one row's list.
    EXPECT_EQ(made->call("get_property", {"rows"}), Value::list({Value::list({"1"})}));
    // add_column by name with three of its four arguments is refused.
    EXPECT_THROW(made->call("add_column", {"c", "C", 50}), WrongTypeError);
}
