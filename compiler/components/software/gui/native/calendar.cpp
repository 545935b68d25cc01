/*
 * Builds a month calendar with a row of hour, minute and second spin boxes below it, inside a
 * frame placed in the parent. display_calendar later gives it a font, a date range and time
 * values, and records what it showed. The constructor creates the frame first and names it as both
 * the self window and the outer window, so that the catch's destroy_windows removes everything
 * made after it. Parts holds the calendar, the time row's paths and the three Tk variables behind
 * the spin boxes. Property changes go through the native rule table, which routes the font and
 * colours to every part of the calendar.
 */
#include "calendar.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "canvas/font.hpp"
#include "core/binding_code.hpp"
#include "core/errors.hpp"
#include "core/limits.hpp"
#include "core/tk.hpp"
#include "dates.hpp"
#include "month_calendar.hpp"

namespace vistrel {

using detail::operator""_w;

namespace {

// The host's date and time tokens and the directives they become, replaced
// in this order: "MM" (month) before "mm" (minute), so that case alone keeps
// them apart.
constexpr std::pair<std::string_view, std::string_view> kFormatTokens[] = {
    {"MM", "%m"}, {"DD", "%d"}, {"yyyy", "%Y"}, {"hh", "%H"}, {"mm", "%M"}, {"ss", "%S"},
};

// Every occurrence of `from`, scanning left to right without overlap.
std::string replace_all(const std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    // Each search resumes just past the last match, so matches never overlap: replacing "mm" in
    // "mmm" gives "%Mm".
    for (std::size_t hit; (hit = text.find(from, at)) != std::string::npos; at = hit + from.size()) {
        out.append(text, at, hit - at);
        out += to;
    }
    out.append(text, at, std::string::npos);
    return out;
}

Value convert_format(const Value& pattern) {
    if (!pattern.is_string())
        throw WrongTypeError(std::string("'customFormat' must be a str, not ") + pattern.kind_name());
    std::string text = pattern.as_string();
    // The tokens are applied in table order, so "DD/MM/yyyy hh:mm" becomes "%d/%m/%Y %H:%M": MM
    // turns into %m before the lowercase mm is looked for.
    for (const auto& [token, directive] : kFormatTokens) text = replace_all(text, token, directive);
    return text;
}

// These are the six C whitespace characters, tested directly rather than through the locale.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The integer a time field shows: see display_calendar.
std::int64_t integer_form(const Value& v, const char* name) {
    const auto refuse = [&](const std::string& why) -> WrongTypeError {
        return WrongTypeError("'" + std::string(name) + "' " + why);
    };
    // A bool is read through as_int together with the integers.
    if (v.is_bool() || v.is_int()) return v.as_int();
    if (v.is_double()) {
        const double d = v.as_double();
        // 9.2e18 stays below the int64 maximum (about 9.22e18), so the cast below cannot overflow;
        // NaN and the infinities are refused as well.
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) throw refuse("has no integer form: " + v.str());
        // For example, -3.7 becomes -3 and 23.9 becomes 23.
        return static_cast<std::int64_t>(d);  // toward zero
    }
    if (!v.is_string())
        throw refuse(std::string("must be an integer or a text holding one, not ") + v.kind_name());
    std::string_view s = v.as_string();
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    std::string_view digits = s;
    // The sign is skipped only for the digit test; s keeps it, so " -5 " trims to "-5" and passes
    // with digits "5".
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    const bool all_digits =
        !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (!all_digits) throw refuse("is not a decimal integer: '" + v.as_string() + "'");
    // "+42" becomes "42", while "-42" keeps its sign for from_chars.
    if (s.front() == '+') s.remove_prefix(1);  // from_chars takes '-' only
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // Digits that pass the test can still overflow int64, for example "99999999999999999999",
    // which fails here.
    if (ec != std::errc() || end != s.data() + s.size()) throw refuse("is out of range: '" + v.as_string() + "'");
    return n;
}

}  // namespace

struct CompiledCalendar::Parts {
    // Each optional stays empty until the constructor emplaces it, so a throw partway through
    // leaves only what was already made.
    std::optional<detail::MonthCalendar> calendar;
    std::string time_frame;
    std::optional<detail::Variable> hour_string, min_string, sec_string;
    std::string hour_sb, min_sb, sec_sb;
};

CompiledCalendar::CompiledCalendar(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y,
                                   Value width, Value height, Value year, Value month, Value day, Value customFormat)
    : NativeWidget(win, std::move(id)), parts_(std::make_unique<Parts>()), back_color_(std::move(back_color)) {
    detail::Interp& tk = *interp_;
    Parts& p = *parts_;
    // The size is checked before any window exists, so a refused size leaves nothing to clean up.
    detail::check_size(tk, width, height);
    detail::NewNames names(tk);
    const std::string frame = names.child_path(win.path());
    tk.call({"frame"_w, frame});
    // From here on, destroy_windows can remove the frame and everything created inside it.
    set_windows(frame, frame);
    // A failure below leaves no window: the frame goes first, before the
    // variables its spin boxes show.
    try {
        tk.call({"place"_w, frame, "-x"_w, pos_x, "-y"_w, pos_y, "-width"_w, width, "-height"_w, height});
        p.calendar.emplace(interp_, frame, year, month, day);
        // The widget's own path becomes the calendar's, while the outer window stays the placed
        // frame.
        set_windows(p.calendar->path(), frame);
        // The calendar shows the colour the host asked for from the start,
        // as the "backColor" property would give it.
        p.calendar->configure({.bg = back_color_});
        p.calendar->pack();

        p.time_frame = names.child_path(frame);
        tk.call({"frame"_w, p.time_frame});
        // Packed after the calendar, so the time row sits below it.
        tk.call({"pack"_w, p.time_frame});
        p.hour_string.emplace(interp_, "");
        p.min_string.emplace(interp_, "");
        p.sec_string.emplace(interp_, "");
        const std::string inputs = names.child_path(p.time_frame);
        tk.call({"frame"_w, inputs});
        tk.call({"pack"_w, inputs});
        p.hour_sb = names.child_path(inputs);
        // The hour box is readonly, so only its arrows change it; the minute and second boxes can
        // also be typed into.
        tk.call({"spinbox"_w, p.hour_sb, "-from"_w, 0, "-to"_w, 23, "-wrap"_w, true, "-textvariable"_w,
                 p.hour_string->name(), "-width"_w, 2, "-state"_w, "readonly"_w, "-justify"_w, "center"_w});
        p.min_sb = names.child_path(inputs);
        tk.call({"spinbox"_w, p.min_sb, "-from"_w, 0, "-to"_w, 59, "-wrap"_w, true, "-textvariable"_w,
                 p.min_string->name(), "-width"_w, 2, "-justify"_w, "center"_w});
        p.sec_sb = names.child_path(inputs);
        tk.call({"spinbox"_w, p.sec_sb, "-from"_w, 0, "-to"_w, 59, "-wrap"_w, true, "-textvariable"_w,
                 p.sec_string->name(), "-width"_w, 2, "-justify"_w, "center"_w});
        // Tcl reads -expand 2 as a true boolean.
        for (const std::string* sb : {&p.hour_sb, &p.min_sb, &p.sec_sb})
            tk.call({"pack"_w, *sb, "-side"_w, "left"_w, "-expand"_w, 2});

        // The store is assigned last, after convert_format, so a customFormat that is not text
        // throws inside the try and the windows are removed.
        properties_ = PropertyMap{{"id", id_},     {"width", width}, {"height", height},
                                  {"posX", pos_x}, {"posY", pos_y},  {"backColor", back_color_},
                                  {"customFormat", convert_format(customFormat)}};
    } catch (...) {
        destroy_windows();
        throw;
    }
}

// This runs before parts_ is destroyed, so Tk's <Destroy> handlers still find the calendar and the
// variables; the base destructor's later call finds outer_path_ empty.
CompiledCalendar::~CompiledCalendar() { destroy_windows(); }

void CompiledCalendar::display_calendar(Value font_family, Value font_size, Value is_bold, Value is_italic,
                                        Value fore_color, Value min_date, Value max_date, Value hour, Value minute,
                                        Value second) {
    detail::Interp& tk = *interp_;
    Parts& p = *parts_;
    // The font and both dates are built before anything is configured, so a bad size or date fails
    // with nothing changed.
    const detail::TclObj font = detail::build_font(tk, font_family, font_size, is_bold, is_italic);
    const DateTime min = detail::parse_dmy_datetime(min_date);
    const DateTime max = detail::parse_dmy_datetime(max_date);
    // The text colour goes with the rest, as the "foreColor" property would
    // give it: all of these or none.
    p.calendar->configure({.font = Value(font.str()),
                           .selectmode = "day",
                           .locale = "en_US",
                           .mindate = min,
                           .maxdate = max,
                           .disabledforeground = "red",
                           .cursor = "hand1",
                           .fg = fore_color});
    // The spin boxes get the same font as the calendar.
    for (const std::string* sb : {&p.hour_sb, &p.min_sb, &p.sec_sb})
        tk.call({*sb, "configure"_w, "-font"_w, font});
    // These conversions can throw after the fonts above are already applied, and then nothing
    // below runs.
    p.hour_string->set(integer_form(hour, "hour"));
    p.min_string->set(integer_form(minute, "minute"));
    p.sec_string->set(integer_form(second, "second"));
    // "value" takes hour and minute as they were passed, not their integer forms, and leaves out
    // the seconds.
    std::string value = detail::format_mdy(p.calendar->get_date());
    value += ' ';
    value += hour.str();
    value += ':';
    value += minute.str();

    // The store is written only after every Tk step has succeeded, and the textFont record is
    // replaced as a whole.
    properties_.set("minDate", min);
    properties_.set("maxDate", max);
    properties_.set("value", std::move(value));
    properties_.set("foreColor", std::move(fore_color));
    properties_.set("textFont",
                    detail::text_font_record(is_bold, is_italic, font_size, font_family));
}

// Reads the calendar's current selection, which can differ from the stored "value".
std::chrono::year_month_day CompiledCalendar::get_date() const { return parts_->calendar->get_date(); }

const std::string& CompiledCalendar::time_frame() const noexcept { return parts_->time_frame; }
const std::string& CompiledCalendar::hour_sb() const noexcept { return parts_->hour_sb; }
const std::string& CompiledCalendar::min_sb() const noexcept { return parts_->min_sb; }
const std::string& CompiledCalendar::sec_sb() const noexcept { return parts_->sec_sb; }
const std::string& CompiledCalendar::hour_string() const noexcept { return parts_->hour_string->name(); }
const std::string& CompiledCalendar::min_string() const noexcept { return parts_->min_string->name(); }
const std::string& CompiledCalendar::sec_string() const noexcept { return parts_->sec_string->name(); }
const detail::MonthCalendar& CompiledCalendar::calendar() const noexcept { return *parts_->calendar; }

// ---- Property rows ----

void CompiledCalendar::calendar_font() {
    // set_property has already stored the new key, so the font is rebuilt from the complete
    // textFont record.
    const detail::TclObj font = detail::record_font(*interp_, properties_);
    parts_->calendar->configure({.font = Value(font.str())});
    for (const std::string* sb : {&parts_->hour_sb, &parts_->min_sb, &parts_->sec_sb})
        interp_->call({*sb, "configure"_w, "-font"_w, font});
}

// back_color_ is not updated and keeps the constructor's colour.
void CompiledCalendar::calendar_bg(const Value& color) { parts_->calendar->configure({.bg = color}); }

void CompiledCalendar::calendar_fg(const Value& color) { parts_->calendar->configure({.fg = color}); }

void CompiledCalendar::process_set_property(std::string_view property_name, const Value& value,
                                            const Value& sub_property) {
    // The native rules: "width", "height", "posX" and "posY" act on the
    // placed frame as they do for every native widget; the font and the
    // colours go through the calendar to all its parts, and "value" is
    // only stored.
    using N = detail::NativeRules<CompiledCalendar>;
    using C = CompiledCalendar;
    // The table is built once; the font row ignores the value and rebuilds from the store, and
    // "value" is only stored.
    static constexpr auto rows = N::rows({
        .font = [](C& c, const Value&, std::string_view) { c.calendar_font(); },
        .value = N::nothing,
        .back_color = [](C& c, const Value& v, std::string_view) { c.calendar_bg(v); },
        .fore_color = [](C& c, const Value& v, std::string_view) { c.calendar_fg(v); },
    });
    detail::apply_rows(rows, *this, property_name, value, sub_property);
}

}  // namespace vistrel

namespace vistrel::detail {

template <>
const ClassCode& class_code<CompiledCalendar>() {
    using B = Bind<CompiledCalendar>;
    static constexpr OpCode ops[] = {
        B::op<&CompiledCalendar::display_calendar>("display_calendar"),
        B::op<&CompiledCalendar::process_set_property>("process_set_property"),
        B::op<&CompiledCalendar::set_property>("set_property"),
        B::op<&CompiledCalendar::get_property>("get_property"),
    };
    // The constructor's signature is the parent window followed by ten Values, matching id through
    // customFormat in order.
    static constexpr ClassCode code =
        B::code<const Window&, Value, Value, Value, Value, Value, Value, Value, Value, Value, Value>(ops);
    return code;
}

}  // namespace vistrel::detail
