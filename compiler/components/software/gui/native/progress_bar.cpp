#include "progress_bar.hpp"

#include "core/binding_code.hpp"
#include "core/rows.hpp"
#include "core/limits.hpp"
#include "core/tk.hpp"

namespace vistrel {

using detail::operator""_w;

CompiledProgressBar::CompiledProgressBar(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y,
                                         Value width, Value height)
    : CompiledWidget(win, std::move(id)),
      back_color_(std::move(back_color)),
      width_(std::move(width)),
      height_(std::move(height)) {
    detail::Interp& tk = *interp_;
    // The width becomes the bar's length when it is shown; the height
    // reaches no Tk option.
    detail::check_pixels(tk, width_, "width");
    detail::NewNames names(tk);
    const std::string bar = names.child_path(win.path());
    tk.call({"ttk::progressbar"_w, bar});
    set_windows(bar, bar);
    // No size: the bar takes its length along and the theme's thickness
    // across, so a new length shows.
    tk.call({"place"_w, detail::outer_word(*this), "-x"_w, pos_x, "-y"_w, pos_y});
    properties_ = PropertyMap{{"id", id_},   {"width", width_}, {"height", height_},       {"backColor", back_color_},
                              {"posX", pos_x}, {"posY", pos_y},  {"foreColor", "#000000"}};
}

CompiledProgressBar::~CompiledProgressBar() { destroy_windows(); }

std::string CompiledProgressBar::style_name() const { return id_.str() + ".Horizontal.TProgressbar"; }

void CompiledProgressBar::restyle(const Value& trough, const Value& bar) {
    detail::Interp& tk = *interp_;
    // A style takes any text as a colour and Tk meets a bad one only while
    // drawing, as a background error on every redraw of every bar on the
    // style. Tk's own colour parser refuses it here instead, with its message,
    // before anything changes.
    tk.call({"winfo"_w, "rgb"_w, detail::path_word(*this), trough});
    tk.call({"winfo"_w, "rgb"_w, detail::path_word(*this), bar});
    tk.call({"ttk::style"_w, "theme"_w, "use"_w, "alt"_w});
    tk.call({"ttk::style"_w, "configure"_w, style_name(), "-troughcolor"_w, trough, "-background"_w, bar});
}

void CompiledProgressBar::use_style() {
    interp_->call({detail::path_word(*this), "configure"_w, "-style"_w, style_name()});
}

void CompiledProgressBar::display_progressbar(Value fore_color, Value minimum_val, Value maximum_val, Value step,
                                              Value value) {
    restyle(back_color_, fore_color);
    // Indeterminate: the indicator stands where value puts it relative to
    // maximum; nothing starts it moving.
    interp_->call({detail::path_word(*this), "configure"_w, "-orient"_w, "horizontal"_w, "-mode"_w,
                   "indeterminate"_w, "-length"_w, width_, "-value"_w, value, "-maximum"_w, maximum_val,
                   "-style"_w, style_name()});
    properties_.set("foreColor", std::move(fore_color));
    properties_.set("minimum", std::move(minimum_val));
    properties_.set("maximum", std::move(maximum_val));
    properties_.set("step", std::move(step));
    properties_.set("value", std::move(value));
}

void CompiledProgressBar::configure_length(const Value& length) {
    detail::check_pixels(*interp_, length, "width");
    interp_->call({detail::path_word(*this), "configure"_w, "-length"_w, length});
}

void CompiledProgressBar::back_color_changed(const Value& color) {
    restyle(color, properties_.at("foreColor"));
    use_style();
}

void CompiledProgressBar::fore_color_changed(const Value& color) {
    restyle(properties_.at("backColor"), color);
    use_style();
}

void CompiledProgressBar::configure_maximum(const Value& maximum) {
    interp_->call({detail::path_word(*this), "configure"_w, "-maximum"_w, maximum});
}

void CompiledProgressBar::configure_value(const Value& value) {
    interp_->call({detail::path_word(*this), "configure"_w, "-value"_w, value});
}

void CompiledProgressBar::process_set_property(std::string_view property_name, const Value& value,
                                               const Value&) {
    using R = detail::Rows<CompiledProgressBar>;
    static constexpr R::Row rows[] = {
        R::flat<&CompiledProgressBar::configure_length>("width"),  // -length; the field keeps its width
        R::flat("height", [](CompiledProgressBar&, const Value&, std::string_view) {}),  // stored only
        R::flat<&CompiledProgressBar::back_color_changed>("backColor"),  // trough; the field keeps its colour
        R::flat<&CompiledProgressBar::place_x>("posX"),
        R::flat<&CompiledProgressBar::place_y>("posY"),
        R::flat<&CompiledProgressBar::configure_maximum>("maximum"),  // -maximum
        R::flat<&CompiledProgressBar::configure_value>("value"),      // -value
        R::flat<&CompiledProgressBar::fore_color_changed>("foreColor"),  // bar
    };
    // No records of its own: a path into a map the host stored applies by
    // its record name, as a flat name would.
    detail::apply_rows(rows, *this, property_name, value, Value());
}

}  // namespace vistrel

namespace vistrel::detail {

template <>
const ClassCode& class_code<CompiledProgressBar>() {
    using B = Bind<CompiledProgressBar>;
    static constexpr OpCode ops[] = {
        B::op<&CompiledProgressBar::display_progressbar>("display_progressbar"),
        B::op<&CompiledProgressBar::process_set_property>("process_set_property"),
        B::op<&CompiledProgressBar::set_property>("set_property"),
        B::op<&CompiledProgressBar::get_property>("get_property"),
    };
    static constexpr ClassCode code = B::code<const Window&, Value, Value, Value, Value, Value, Value>(ops);
    return code;
}

}  // namespace vistrel::detail
