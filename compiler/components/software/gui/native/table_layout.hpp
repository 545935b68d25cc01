#pragma once
// CompiledTableLayout: a themed tree view used as a flat table: columns with
// headings, widths and alignment, and rows each in its own font and colours.

#include <memory>

#include "native_rules.hpp"

namespace vistrel {

/// The table is the tree view itself, placed in `win` with no frame around
/// it. Its properties follow the native rules, with "posX" and "posY"
/// placing the tree view again. A themed tree view has none of the list
/// box's -bg, -fg, -font or -listvariable options, so the rows that name
/// them work as follows; each accepts every value it stores, and refuses
/// only what the list box would refuse too:
///
/// - "backColor" is the background of the rows added from then on, which
///   add_row reads; rows already shown keep theirs, so rows can stand out
///   from one another. The tree view itself keeps the theme's colours.
/// - "foreColor" and a "textFont" path change the whole table's text, like
///   those properties of the list box and the calendar: every row shown
///   takes the new text colour, or the font built from the record's family,
///   size, bold and italic. add_row sets both again for its own row.
/// - Until then each row keeps the font and colours its add_row gave it;
///   rows carry them through tags, one per combination of font and colours.
///   The rows grow to fit the tallest font shown.
/// - A colour or font Tk refuses fails and changes no row (the value stays
///   stored, as with every property).
/// - "width" and "height" are only stored and change nothing on screen (the
///   tree view's own -height counts rows, not pixels), so set_property holds
///   them to no pixel limit.
/// - "value" is stored and changes nothing: the rows come from add_row.
/// - "columns" and "rows" are stored, like any name no row handles.
class VISTREL_API CompiledTableLayout : public NativeWidget {
public:
    /// Makes the tree view in `win` and places it at (`pos_x`, `pos_y`) sized
    /// `width` x `height`. `back_color` is stored as the background of the
    /// rows to come; the tree view keeps the theme's colours. The store holds
    /// "id", "width", "height", "posX", "posY", "backColor" and new empty
    /// "columns" and "rows" lists. ToolkitError for a value Tk refuses,
    /// leaving no window behind.
    CompiledTableLayout(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y, Value width,
                        Value height);
    ~CompiledTableLayout() override;

    /// Gives the tree view the column ids `column_headers` (a list) and hides
    /// the tree column "#0" (width 0, no stretch, empty centred heading).
    /// Stores nothing.
    void configure_columns(Value column_headers);
    /// Aligns the cells and the heading of column `name` by the Tk anchor
    /// `justify`, sets its width and heading text, and appends the record
    /// {"name", "text", "justify", "width"} to "columns". A name that is no
    /// column, or a value Tk refuses, fails before anything changes.
    void add_column(Value name, Value text, Value width, Value justify);
    /// Appends a row of the cells `values` (a list, in column order) in the
    /// font and text colour given, on the stored "backColor"; stores
    /// "foreColor" and a new "textFont" record (bold, italic, size, family)
    /// and appends `values` to "rows". A font or colour Tk refuses fails
    /// before the row is added, and nothing changes.
    void add_row(Value values, Value font_family, Value font_size, Value is_bold, Value is_italic, Value fore_color);

    void process_set_property(std::string_view property_name, const Value& value,
                              const Value& sub_property = {}) override;

protected:
    /// None: "width" and "height" are only stored and never reach X.
    bool is_pixel_key(std::string_view) const noexcept override { return false; }

private:
    struct Styles;

    void restyle_font();
    void check_back_color(const Value& color);
    void restyle_fore_color(const Value& color);
    void fit_rows();

    std::unique_ptr<Styles> styles_;
};

}  // namespace vistrel
