#pragma once
// The native property rules: how the list box, the table and the calendar
// apply a property change, written once.
//
// The rules are the list box's row table. A class derives from NativeWidget,
// names its two targets with set_windows (the widget itself, which takes the
// font, the colours and the list variable, and the outermost frame, which is
// placed and sized), and builds its rows from NativeRules, replacing only the
// rows where it differs:
//
//     void CompiledListbox::process_set_property(std::string_view name, const Value& value,
//                                                const Value& sub_property) {
//         using N = detail::NativeRules<CompiledListbox>;
//         static constexpr auto rows = N::rows();
//         detail::apply_rows(rows, *this, name, value, sub_property);
//     }
//
// The rows, in order (apply_rows tests the record key first, by its truth:
// with a key only "font" can match; then the flat names, exact, first match
// wins; a name no row matches has been stored and changes nothing):
//
//     font       any key of the "textFont" record: a font built from the
//                record's "family", "size", "bold", "italic" -> self -font
//     width      outer -width   (the placer keeps the placed size on screen)
//     height     outer -height
//     posX       outer placed again at x = value, y = stored "posY"
//     posY       outer placed again at x = stored "posX", y = value
//     value      a new list variable holding the items -> self -listvariable
//     backColor  self -bg
//     foreColor  self -fg
//
// The calendar sets its windows with set_windows(calendar, frame); its
// month view is a frame of Tk labels and buttons, so it replaces the font
// and colour rows with its own configure, which reaches every part, and
// "value", which changes nothing there (calendar.cpp).
//
// The table replaces the rows whose Tk options a themed tree view lacks
// (table_layout.cpp says how).

#include <array>
#include <optional>
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "../core/export.hpp"
#include "../core/rows.hpp"
#include "../core/widget.hpp"

namespace vistrel {

namespace detail {
class Interp;
class TclObj;
class Variable;
template <class W>
struct NativeRules;

/// `values` as a list of items: WrongTypeError naming `what` for any other kind.
const List& item_list(const Value& values, std::string_view what);
}  // namespace detail

/// A widget built on a ready Tk or themed widget, applying its properties by
/// the native rules.
class VISTREL_API NativeWidget : public CompiledWidget {
public:
    ~NativeWidget() override;

protected:
    NativeWidget(const Window& win, Value id);

    // ---- The shared rows' actions, on the targets set_windows named ----

    /// "font": the font of the stored "textFont" record -> self -font.
    void native_font();
    /// "width", "height": the outermost window's own options.
    void outer_width(const Value& width);
    void outer_height(const Value& height);
    /// "value": a new variable holding the items becomes self's
    /// -listvariable; it is kept while self may read it.
    void list_items(const Value& items);
    /// "backColor", "foreColor": self -bg, -fg.
    void native_back_color(const Value& color);
    void native_fore_color(const Value& color);

    /// The variable the "value" row made, which self reads until something
    /// else becomes its -listvariable; null before.
    std::unique_ptr<detail::Variable> listed_;

    template <class W>
    friend struct detail::NativeRules;
};

namespace detail {

/// The rule table of the native widgets, for the class W (derived from
/// NativeWidget).
template <class W>
struct NativeRules {
    using Row = PropertyRow<W>;
    using Action = typename Row::Action;

    /// The rows a class replaces; an empty one keeps the shared row.
    /// (Optionals, not null pointers: the sanitizers make pointer tests
    /// non-constant.)
    struct Differences {
        std::optional<Action> font = {};
        std::optional<Action> width = {};
        std::optional<Action> height = {};
        std::optional<Action> pos_x = {};
        std::optional<Action> pos_y = {};
        std::optional<Action> value = {};
        std::optional<Action> back_color = {};
        std::optional<Action> fore_color = {};
    };

    /// A row that applies nothing (the value stays stored).
    static void nothing(W&, const Value&, std::string_view) {}

    /// The eight rows in order, with `d`'s replacements.
    static constexpr std::array<Row, 8> rows(Differences d = {}) {
        return {{
            {"textFont", {}, d.font ? *d.font : &font},
            {{}, "width", d.width ? *d.width : &width},
            {{}, "height", d.height ? *d.height : &height},
            {{}, "posX", d.pos_x ? *d.pos_x : &pos_x},
            {{}, "posY", d.pos_y ? *d.pos_y : &pos_y},
            {{}, "value", d.value ? *d.value : &value},
            {{}, "backColor", d.back_color ? *d.back_color : &back_color},
            {{}, "foreColor", d.fore_color ? *d.fore_color : &fore_color},
        }};
    }

private:
    static NativeWidget& base(W& w) { return w; }
    static void font(W& w, const Value&, std::string_view) { base(w).native_font(); }
    static void width(W& w, const Value& v, std::string_view) { base(w).outer_width(v); }
    static void height(W& w, const Value& v, std::string_view) { base(w).outer_height(v); }
    static void pos_x(W& w, const Value& v, std::string_view) { base(w).place_x(v); }
    static void pos_y(W& w, const Value& v, std::string_view) { base(w).place_y(v); }
    static void value(W& w, const Value& v, std::string_view) { base(w).list_items(v); }
    static void back_color(W& w, const Value& v, std::string_view) { base(w).native_back_color(v); }
    static void fore_color(W& w, const Value& v, std::string_view) { base(w).native_fore_color(v); }
};

template <class W, std::size_t N>
void apply_rows(const std::array<PropertyRow<W>, N>& rows, W& widget, std::string_view property_name,
                const Value& value, const Value& sub_property) {
    apply_rows(std::span<const PropertyRow<W>>(rows), widget, property_name, value, sub_property);
}

}  // namespace detail

}  // namespace vistrel
