#include "numeric_up_down.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "core/binding_code.hpp"
#include "core/errors.hpp"
#include "core/limits.hpp"
#include "core/rows.hpp"
#include "core/tk.hpp"

namespace vistrel {

using detail::operator""_w;

namespace {

// Tk formats the spin box's text into a buffer of 27 bytes whenever the range
// changes or the user spins: a sign, the integer digits, a point and at most
// nine decimals (an increment down to 1e-9) fill 26 characters when the
// integer part has at most 15 digits. A longer text overruns the buffer, so
// a bound beyond that never reaches Tk.
constexpr double kBoundLimit = 1e15;

// `v` as Tk reads a -from or -to value; nothing when Tk would refuse it.
std::optional<double> tk_double(const Value& v) {
    if (v.is_number()) return v.as_double();
    double d = 0;
    if (Tcl_GetDoubleFromObj(nullptr, detail::to_tcl(v).get(), &d) != TCL_OK) return std::nullopt;
    return d;
}

// WrongTypeError for a bound Tk would take but cannot format; a value Tk
// refuses outright is left to Tk, which says so in its own words.
std::optional<double> checked_bound(const Value& bound, std::string_view what) {
    const std::optional<double> d = tk_double(bound);
    if (d && !(std::fabs(*d) < kBoundLimit))
        throw WrongTypeError("'" + std::string(what) + "' must lie strictly between -1e15 and 1e15, not " +
                             bound.str());
    return d;
}

double current_bound(detail::Interp& tk, const CompiledNumericUpDown& box, const detail::Literal& option) {
    const detail::TclObj text = tk.call({detail::path_word(box), "cget"_w, option});
    double d = 0;
    if (Tcl_GetDoubleFromObj(tk.raw(), text.get(), &d) != TCL_OK) tk.throw_error();
    return d;
}

}  // namespace

CompiledNumericUpDown::CompiledNumericUpDown(const Window& win, Value id, Value back_color, Value fore_color,
                                             Value pos_x, Value pos_y, Value width, Value height)
    : CompiledWidget(win, std::move(id)) {
    detail::Interp& tk = *interp_;
    detail::check_size(tk, width, height);
    detail::NewNames names(tk);
    const std::string frame = names.child_path(win.path());
    tk.call({"frame"_w, frame, "-height"_w, height, "-width"_w, width});
    set_windows(names.child_path(frame), frame);
    tk.call({"place"_w, detail::outer_word(*this), "-x"_w, pos_x, "-y"_w, pos_y, "-height"_w, height, "-width"_w,
             width});
    // Not placed yet: until display_spinner only the empty frame shows.
    tk.call({"spinbox"_w, path_, "-bg"_w, back_color, "-fg"_w, fore_color});
    value_ = std::make_unique<detail::Variable>(interp_, "");
    width_ = width;
    height_ = height;
    properties_ = PropertyMap{{"id", id_},         {"width", width_}, {"height", height_},
                              {"backColor", back_color}, {"posX", pos_x},   {"posY", pos_y},
                              {"foreColor", fore_color}};
}

// The windows go first: the spin box reads the variable while it exists.
CompiledNumericUpDown::~CompiledNumericUpDown() { destroy_windows(); }

const std::string& CompiledNumericUpDown::value() const noexcept { return value_->name(); }

void CompiledNumericUpDown::display_spinner(Value min, Value max, Value increment, Value text_align,
                                            Value /*up_down_align*/, Value value, Value /*separator*/) {
    detail::Interp& tk = *interp_;
    value_->set(value);
    checked_bound(min, "min");
    checked_bound(max, "max");
    // The variable holds the starting value before the spin box takes it and
    // its range, so Tk clamps it into the range at once.
    tk.call({detail::path_word(*this), "configure"_w, "-from"_w, min, "-to"_w, max, "-justify"_w, text_align,
             "-textvariable"_w, value_->name(), "-increment"_w, increment});
    tk.call({"place"_w, detail::path_word(*this), "-x"_w, 0, "-y"_w, 0, "-height"_w, height_, "-width"_w, width_});
    properties_.set("minimum", std::move(min));
    properties_.set("maximum", std::move(max));
    properties_.set("increment", std::move(increment));
    properties_.set("textAlign", std::move(text_align));
    properties_.set("value", std::move(value));
}

// ---- Row actions ----

void CompiledNumericUpDown::frame_and_box_width(const Value& width) {
    detail::check_pixels(*interp_, width, "width");
    interp_->call({detail::outer_word(*this), "configure"_w, "-width"_w, width});
    interp_->call({detail::path_word(*this), "configure"_w, "-width"_w, width});
}

// The frame only: the spin box keeps the height display_spinner placed it
// with, as the frame keeps the size it was placed with.
void CompiledNumericUpDown::frame_height(const Value& height) {
    detail::check_pixels(*interp_, height, "height");
    interp_->call({detail::outer_word(*this), "configure"_w, "-height"_w, height});
}

void CompiledNumericUpDown::box_option(const detail::Literal& option, const Value& value) {
    interp_->call({detail::path_word(*this), "configure"_w, option, value});
}

// Tk refuses a -from above -to, and a new spin box spans 0 to 0: a minimum
// above the present maximum takes the maximum along in the same call (and a
// maximum below the present minimum the minimum), so the new bound always
// holds at once. The store keeps what the host set.
void CompiledNumericUpDown::set_minimum(const Value& minimum) {
    detail::Interp& tk = *interp_;
    const std::optional<double> low = checked_bound(minimum, "minimum");
    if (low && *low > current_bound(tk, *this, "-to"_w))
        tk.call({detail::path_word(*this), "configure"_w, "-from"_w, minimum, "-to"_w, minimum});
    else
        tk.call({detail::path_word(*this), "configure"_w, "-from"_w, minimum});
}

void CompiledNumericUpDown::set_maximum(const Value& maximum) {
    detail::Interp& tk = *interp_;
    const std::optional<double> high = checked_bound(maximum, "maximum");
    if (high && *high < current_bound(tk, *this, "-from"_w))
        tk.call({detail::path_word(*this), "configure"_w, "-from"_w, maximum, "-to"_w, maximum});
    else
        tk.call({detail::path_word(*this), "configure"_w, "-to"_w, maximum});
}

void CompiledNumericUpDown::set_value(const Value& value) { value_->set(value); }

void CompiledNumericUpDown::process_set_property(std::string_view property_name, const Value& value,
                                                 const Value&) {
    using W = CompiledNumericUpDown;
    using R = detail::Rows<W>;
    static constexpr R::Row rows[] = {
        R::flat<&W::frame_and_box_width>("width"),  // frame, then spin box: -width
        R::flat<&W::frame_height>("height"),        // frame -height
        R::flat("backColor", [](W& w, const Value& v, std::string_view) { w.box_option("-bg"_w, v); }),
        R::flat<&W::place_x>("posX"),
        R::flat<&W::place_y>("posY"),
        R::flat<&W::set_maximum>("maximum"),  // -to
        R::flat<&W::set_minimum>("minimum"),  // -from
        R::flat("textAlign", [](W& w, const Value& v, std::string_view) { w.box_option("-justify"_w, v); }),
        R::flat("increment", [](W& w, const Value& v, std::string_view) { w.box_option("-increment"_w, v); }),
        R::flat<&W::set_value>("value"),  // the string variable
        R::flat("foreColor", [](W& w, const Value& v, std::string_view) { w.box_option("-fg"_w, v); }),
    };
    // No records: a path into a map the host stored itself is stored there
    // and applies nothing.
    detail::apply_rows(rows, *this, property_name, value, Value());
}

}  // namespace vistrel

namespace vistrel::detail {

template <>
const ClassCode& class_code<CompiledNumericUpDown>() {
    using B = Bind<CompiledNumericUpDown>;
    static constexpr OpCode ops[] = {
        B::op<&CompiledNumericUpDown::display_spinner>("display_spinner"),
        B::op<&CompiledNumericUpDown::process_set_property>("process_set_property"),
        B::op<&CompiledNumericUpDown::set_property>("set_property"),
        B::op<&CompiledNumericUpDown::get_property>("get_property"),
    };
    static constexpr ClassCode code = B::code<const Window&, Value, Value, Value, Value, Value, Value, Value>(ops);
    return code;
}

}  // namespace vistrel::detail
