#include "combobox.hpp"

#include <cstdint>
#include <string>

#include "canvas/font.hpp"
#include "core/binding_code.hpp"
#include "core/errors.hpp"
#include "core/rows.hpp"
#include "core/limits.hpp"
#include "core/tk.hpp"

namespace vistrel {

using detail::operator""_w;

namespace {

// The drop-down list shows `height` rows of the choices, or every choice
// when there are fewer or when `height` is 0 or less, each row a line of
// TkTextFont and one pixel. A list taller than X takes (core/limits.hpp)
// would end the process when the user opens it, so a height or a list of
// choices that makes one is refused before Tk takes it. A height or list
// Tk cannot read is left to Tk, which refuses it in its own words.
void check_drop_down(detail::Interp& tk, Tcl_Obj* height, Tcl_Obj* values, std::string_view what) {
    int rows = 0;
    int choices = 0;
    if (Tcl_GetIntFromObj(nullptr, height, &rows) != TCL_OK || Tcl_ListObjLength(nullptr, values, &choices) != TCL_OK)
        return;
    if (rows <= 0 || rows > choices) rows = choices;
    if (rows == 0) return;
    const detail::TclObj line = tk.call({"font"_w, "metrics"_w, "TkTextFont"_w, "-linespace"_w});
    int linespace = 0;
    if (Tcl_GetIntFromObj(nullptr, line.get(), &linespace) != TCL_OK) return;
    const std::int64_t row = std::int64_t{linespace} + 1;
    if (rows * row <= detail::kMaxSide) return;
    throw WrongTypeError("'" + std::string(what) + "' would make the drop-down list " + std::to_string(rows) +
                         " rows of " + std::to_string(row) + " pixels, " + std::to_string(rows * row) +
                         " in all; X takes at most " + std::to_string(detail::kMaxSide));
}

}  // namespace

CompiledCombobox::CompiledCombobox(const Window& win, Value id, Value pos_x, Value pos_y, Value width,
                                   Value height)
    : CompiledWidget(win, std::move(id)), selected_value_(std::make_unique<detail::Variable>(interp_, "")) {
    detail::Interp& tk = *interp_;
    detail::check_size(tk, width, height);
    detail::NewNames names(tk);
    const std::string box = names.child_path(win.path());
    tk.call({"ttk::combobox"_w, box, "-textvariable"_w, selected_value_->name()});
    set_windows(box, box);
    tk.call({"place"_w, detail::outer_word(*this), "-x"_w, pos_x, "-y"_w, pos_y, "-width"_w, width, "-height"_w,
             height});
    properties_ = PropertyMap{{"id", id_}, {"width", width}, {"height", height}, {"posX", pos_x}, {"posY", pos_y}};
}

CompiledCombobox::~CompiledCombobox() { destroy_windows(); }

const std::string& CompiledCombobox::selected_value() const noexcept { return selected_value_->name(); }

void CompiledCombobox::display_combobox(Value font_family, Value font_size, Value is_bold, Value is_italic,
                                        Value values, Value state, Value text_align) {
    detail::Interp& tk = *interp_;
    const detail::TclObj font = detail::build_font(tk, font_family, font_size, is_bold, is_italic);
    const detail::TclObj choices = detail::to_tcl(values);
    check_drop_down(tk, tk.call({detail::path_word(*this), "cget"_w, "-height"_w}).get(), choices.get(), "values");
    // Tk takes all three or none: a refused option leaves the others too.
    tk.call({detail::path_word(*this), "configure"_w, "-values"_w, choices, "-font"_w, font, "-state"_w, state});
    properties_.set("state", std::move(state));
    properties_.set("value", std::move(values));
    properties_.set("textFont", detail::text_font_record(std::move(is_bold), std::move(is_italic),
                                                         std::move(font_size), std::move(font_family), std::move(text_align)));
}

void CompiledCombobox::rebuild_font() {
    detail::Interp& tk = *interp_;
    const detail::TclObj font = detail::record_font(tk, properties_);
    tk.call({detail::path_word(*this), "configure"_w, "-font"_w, font});
}

void CompiledCombobox::configure_width(const Value& width) {
    interp_->call({detail::path_word(*this), "configure"_w, "-width"_w, width});
}

void CompiledCombobox::configure_height(const Value& height) {
    detail::Interp& tk = *interp_;
    const detail::TclObj rows = detail::to_tcl(height);
    check_drop_down(tk, rows.get(), tk.call({detail::path_word(*this), "cget"_w, "-values"_w}).get(), "height");
    tk.call({detail::path_word(*this), "configure"_w, "-height"_w, rows});
}

void CompiledCombobox::configure_values(const Value& values) {
    detail::Interp& tk = *interp_;
    const detail::TclObj choices = detail::to_tcl(values);
    check_drop_down(tk, tk.call({detail::path_word(*this), "cget"_w, "-height"_w}).get(), choices.get(), "value");
    tk.call({detail::path_word(*this), "configure"_w, "-values"_w, choices});
}

void CompiledCombobox::configure_state(const Value& state) {
    interp_->call({detail::path_word(*this), "configure"_w, "-state"_w, state});
}

void CompiledCombobox::process_set_property(std::string_view property_name, const Value& value,
                                            const Value& sub_property) {
    using R = detail::Rows<CompiledCombobox>;
    static constexpr R::Row rows[] = {
        // Any key, "textAlign" included, builds the font again from the record;
        // no alignment is applied.
        R::record<&CompiledCombobox::rebuild_font>("textFont"),
        R::flat<&CompiledCombobox::configure_width>("width"),    // -width, in average characters
        R::flat<&CompiledCombobox::configure_height>("height"),  // -height, rows of the drop-down list
        R::flat<&CompiledCombobox::place_x>("posX"),
        R::flat<&CompiledCombobox::place_y>("posY"),
        R::flat<&CompiledCombobox::configure_values>("value"),  // -values
        R::flat<&CompiledCombobox::configure_state>("state"),   // -state
    };
    detail::apply_rows(rows, *this, property_name, value, sub_property);
}

}  // namespace vistrel

namespace vistrel::detail {

template <>
const ClassCode& class_code<CompiledCombobox>() {
    using B = Bind<CompiledCombobox>;
    static constexpr OpCode ops[] = {
        B::op<&CompiledCombobox::display_combobox>("display_combobox"),
        B::op<&CompiledCombobox::process_set_property>("process_set_property"),
        B::op<&CompiledCombobox::set_property>("set_property"),
        B::op<&CompiledCombobox::get_property>("get_property"),
    };
    static constexpr ClassCode code = B::code<const Window&, Value, Value, Value, Value, Value>(ops);
    return code;
}

}  // namespace vistrel::detail
