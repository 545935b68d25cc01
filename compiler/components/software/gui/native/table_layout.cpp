#include "table_layout.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "canvas/font.hpp"
#include "core/binding_code.hpp"
#include "core/errors.hpp"
#include "core/limits.hpp"
#include "core/tk.hpp"

namespace vistrel {

using detail::operator""_w;

namespace {

// Room above and below the text of a row.
constexpr int kRowPadding = 4;

// The stored list under `key`, which add_column and add_row append to.
Value stored_list(const PropertyMap& properties, std::string_view key) {
    const Value& list = properties.at(key);
    if (!list.is_list())
        throw WrongTypeError("'" + std::string(key) + "' holds a " + list.kind_name() + ", not a list");
    return list;
}

}  // namespace

// The tags that carry the rows' fonts and colours, one per combination, and
// the style that makes the rows tall enough for them.
struct CompiledTableLayout::Styles {
    struct Tag {
        std::string name;
        detail::TclObj font;
        detail::TclObj fore;
        detail::TclObj back;
        int linespace;
    };
    std::vector<Tag> tags;
    std::unordered_map<std::string, std::size_t> by_look;
    int row_height = 0;  // that of the table's style; 0 until the first row
    bool themed = false;  // whether a change of theme gives the style again

    static std::string look(const detail::TclObj& font, const detail::TclObj& fore, const detail::TclObj& back) {
        std::string key(font.view());
        key += '\0';
        key += fore.view();
        key += '\0';
        key += back.view();
        return key;
    }

    void reindex() {
        by_look.clear();
        for (std::size_t i = 0; i < tags.size(); ++i) by_look.emplace(look(tags[i].font, tags[i].fore, tags[i].back), i);
    }
};

CompiledTableLayout::CompiledTableLayout(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y,
                                         Value width, Value height)
    : NativeWidget(win, std::move(id)), styles_(std::make_unique<Styles>()) {
    detail::Interp& tk = *interp_;
    detail::check_size(tk, width, height);
    detail::NewNames names(tk);
    const std::string tree = names.child_path(win.path());
    tk.call({"ttk::treeview"_w, tree});
    set_windows(tree, tree);
    tk.call({"place"_w, tree, "-x"_w, pos_x, "-y"_w, pos_y, "-width"_w, width, "-height"_w, height});
    properties_ = PropertyMap{{"id", id_},       {"width", width},   {"height", height},
                              {"posX", pos_x},   {"posY", pos_y},    {"backColor", back_color},
                              {"columns", List{}}, {"rows", List{}}};
}

CompiledTableLayout::~CompiledTableLayout() { destroy_windows(); }

void CompiledTableLayout::configure_columns(Value column_headers) {
    detail::Interp& tk = *interp_;
    detail::item_list(column_headers, "column_headers");
    tk.call({detail::path_word(*this), "configure"_w, "-columns"_w, column_headers});
    tk.call({detail::path_word(*this), "column"_w, "#0"_w, "-width"_w, 0, "-stretch"_w, 0});
    // Words the interpreter keeps: Tk never releases the values of the tree
    // column's heading options, so a new object here would stay for good.
    tk.call({detail::path_word(*this), "heading"_w, "#0"_w, "-text"_w, ""_w, "-anchor"_w, "center"_w});
}

void CompiledTableLayout::add_column(Value name, Value text, Value width, Value justify) {
    detail::Interp& tk = *interp_;
    const Value columns = stored_list(properties_, "columns");
    tk.call({detail::path_word(*this), "column"_w, name, "-anchor"_w, justify, "-width"_w, width});
    tk.call({detail::path_word(*this), "heading"_w, name, "-text"_w, text, "-anchor"_w, justify});
    columns.as_list().push_back(
        PropertyMap{{"name", std::move(name)}, {"text", std::move(text)}, {"justify", std::move(justify)},
                    {"width", std::move(width)}});
}

void CompiledTableLayout::add_row(Value values, Value font_family, Value font_size, Value is_bold, Value is_italic,
                                  Value fore_color) {
    detail::Interp& tk = *interp_;
    detail::item_list(values, "values");
    const Value rows = stored_list(properties_, "rows");
    const detail::TclObj font = detail::build_font(tk, font_family, font_size, is_bold, is_italic);
    const detail::TclObj fore = detail::to_tcl(fore_color);
    const detail::TclObj back = detail::to_tcl(properties_.at("backColor"));

    Styles& s = *styles_;
    std::string tag;
    if (const auto found = s.by_look.find(Styles::look(font, fore, back)); found != s.by_look.end()) {
        tag = s.tags[found->second].name;
    } else {
        // Checked before the tag is made: Tk keeps a tag whose configure
        // failed, and a themed tree view cannot delete one.
        tk.call({"winfo"_w, "rgb"_w, detail::path_word(*this), fore});
        tk.call({"winfo"_w, "rgb"_w, detail::path_word(*this), back});
        tag = "row" + std::to_string(s.tags.size());
        tk.call({detail::path_word(*this), "tag"_w, "configure"_w, tag, "-font"_w, font, "-foreground"_w, fore,
                 "-background"_w, back});
        const detail::TclObj linespace = tk.call({"font"_w, "metrics"_w, font, "-linespace"_w});
        s.tags.push_back({tag, font, fore, back, std::stoi(linespace.str())});
        s.by_look.emplace(Styles::look(font, fore, back), s.tags.size() - 1);
    }
    tk.call({detail::path_word(*this), "insert"_w, "", "end"_w, "-text"_w, "", "-values"_w, values, "-tags"_w,
             Value::list({tag})});
    fit_rows();

    properties_.set("foreColor", std::move(fore_color));
    properties_.set("textFont", detail::text_font_record(std::move(is_bold), std::move(is_italic),
                                                         std::move(font_size), std::move(font_family)));
    rows.as_list().push_back(std::move(values));
}

void CompiledTableLayout::fit_rows() {
    Styles& s = *styles_;
    int tallest = 0;
    for (const Styles::Tag& t : s.tags) tallest = std::max(tallest, t.linespace);
    const int height = tallest + kRowPadding;
    if (height == s.row_height) return;
    detail::Interp& tk = *interp_;
    // A style named by the row height it gives, shared by every table of
    // that height: Tk keeps each style it was ever given, per theme, until
    // the application ends, so a style per table would pile up.
    const std::string style = "vistrel_rows" + std::to_string(height) + ".Treeview";
    tk.call({"ttk::style"_w, "configure"_w, style, "-rowheight"_w, height});
    tk.call({detail::path_word(*this), "configure"_w, "-style"_w, style});
    if (!s.themed) {
        // Tk keeps a style's settings per theme: after a change of theme
        // they are given again.
        tk.bind(path_, "<<ThemeChanged>>", [this] {
            styles_->row_height = 0;
            fit_rows();
        });
        s.themed = true;
    }
    s.row_height = height;
}

void CompiledTableLayout::restyle_font() {
    detail::Interp& tk = *interp_;
    const detail::TclObj font = detail::record_font(tk, properties_);
    Styles& s = *styles_;
    if (s.tags.empty()) return;
    const detail::TclObj linespace = tk.call({"font"_w, "metrics"_w, font, "-linespace"_w});
    for (Styles::Tag& t : s.tags) {
        tk.call({detail::path_word(*this), "tag"_w, "configure"_w, t.name, "-font"_w, font});
        t.font = font;
        t.linespace = std::stoi(linespace.str());
    }
    s.reindex();
    fit_rows();
}

void CompiledTableLayout::check_back_color(const Value& color) {
    // Rows added from now on take it (add_row reads it); a colour Tk
    // refuses fails here, as on the list box.
    interp_->call({"winfo"_w, "rgb"_w, detail::path_word(*this), color});
}

void CompiledTableLayout::restyle_fore_color(const Value& color) {
    detail::Interp& tk = *interp_;
    const detail::TclObj fore = detail::to_tcl(color);
    tk.call({"winfo"_w, "rgb"_w, detail::path_word(*this), fore});
    for (Styles::Tag& t : styles_->tags) {
        tk.call({detail::path_word(*this), "tag"_w, "configure"_w, t.name, "-foreground"_w, fore});
        t.fore = fore;
    }
    styles_->reindex();
}

void CompiledTableLayout::process_set_property(std::string_view property_name, const Value& value,
                                               const Value& sub_property) {
    // The native rules; the tree view is both the widget and its placed box
    // ("posX", "posY"). Where the list box uses options a tree view lacks,
    // the rows act on the rows' tags or only keep the value (see the header).
    using N = detail::NativeRules<CompiledTableLayout>;
    using T = CompiledTableLayout;
    static constexpr auto rows = N::rows({
        .font = [](T& t, const Value&, std::string_view) { t.restyle_font(); },
        .width = N::nothing,
        .height = N::nothing,
        .value = N::nothing,
        .back_color = [](T& t, const Value& v, std::string_view) { t.check_back_color(v); },
        .fore_color = [](T& t, const Value& v, std::string_view) { t.restyle_fore_color(v); },
    });
    detail::apply_rows(rows, *this, property_name, value, sub_property);
}

}  // namespace vistrel

namespace vistrel::detail {

template <>
const ClassCode& class_code<CompiledTableLayout>() {
    using B = Bind<CompiledTableLayout>;
    static constexpr OpCode ops[] = {
        B::op<&CompiledTableLayout::configure_columns>("configure_columns"),
        B::op<&CompiledTableLayout::add_column>("add_column"),
        B::op<&CompiledTableLayout::add_row>("add_row"),
        B::op<&CompiledTableLayout::process_set_property>("process_set_property"),
        B::op<&CompiledTableLayout::set_property>("set_property"),
        B::op<&CompiledTableLayout::get_property>("get_property"),
    };
    static constexpr ClassCode code = B::code<const Window&, Value, Value, Value, Value, Value, Value>(ops);
    return code;
}

}  // namespace vistrel::detail
