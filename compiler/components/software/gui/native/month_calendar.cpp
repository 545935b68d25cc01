/*
 * Builds a Tk month view inside one frame: a header row with back and forward buttons around the
 * month title, a row of weekday names, and a grid of day labels. All mutable data lives in a
 * shared State, and the Tk bindings hold only weak pointers to it, so an event that arrives after
 * the calendar is gone does nothing. A picked day, a month step or configure updates State's
 * fields and then calls refresh, which reconfigures only the widgets whose cached look differs.
 * MonthCalendar owns the State and destroys the frame with it. Once a calendar has been moved
 * from, each accessor throws MissingMemberError.
 */
#include "month_calendar.hpp"

#include <array>
#include <cstdint>

#include "core/errors.hpp"
#include "dates.hpp"

namespace vistrel::detail {

namespace chr = std::chrono;

namespace {

// A 31-day month whose first day is a Saturday needs offset 6 plus 31 days, which is 37 cells, so
// six rows are needed.
constexpr unsigned kCells = 42;  // six weeks of seven days

// How a day label looks; the labels are reconfigured only when it changes.
enum class Look : std::uint8_t { Stale, Blank, Day, Disabled, Selected, SelectedDisabled };

// The day (0 for blank) and look last sent to Tk for one cell. No cell ever wants Stale, so a
// default CellLook forces that cell to be reconfigured.
struct CellLook {
    unsigned day = 0;
    Look look = Look::Stale;
    friend bool operator==(const CellLook&, const CellLook&) = default;
};

TclObj text_obj(std::string_view s) { return to_tcl(s); }

bool is_selected(Look l) { return l == Look::Selected || l == Look::SelectedDisabled; }
bool is_disabled(Look l) { return l == Look::Disabled || l == Look::SelectedDisabled; }

std::string title_text(chr::year_month ym) {
    std::string t(month_name(ym.month()));
    t += ' ';
    t += std::to_string(static_cast<int>(ym.year()));
    return t;
}

// none means no bound. A date-time keeps only the day it falls on.
std::optional<chr::year_month_day> date_bound(const Value& v, const char* name) {
    if (v.is_none()) return std::nullopt;
    if (!v.is_datetime())
        throw WrongTypeError(std::string("the calendar's '") + name + "' must be a date-time or none, not " +
                             v.kind_name());
    return date_of(v.as_datetime());
}

}  // namespace

struct MonthCalendar::State {
    std::shared_ptr<Interp> tk;
    std::string path;
    TclObj frame;  // the paths as words, made once
    TclObj title, prev, next;
    std::array<TclObj, 7> weekdays;
    std::array<TclObj, kCells> cells;
    std::array<CellLook, kCells> looks;

    chr::year_month_day selected;
    chr::year_month shown;
    chr::year_month titled;  // what the header says
    std::optional<chr::year_month_day> min, max;
    // These start true because the buttons are made in Tk's normal state; the constructor's
    // refresh disables whichever one has to be.
    bool prev_enabled = true, next_enabled = true;

    TclObj bg = text_obj("#ffffff");
    TclObj fg = text_obj("#000000");
    TclObj disabled_fg = text_obj("#a0a0a0");
    TclObj selected_bg = text_obj("#2b6cb0");
    TclObj selected_fg = text_obj("#ffffff");

    // Child widget names sit under the frame's path.
    std::string part(std::string_view name) const { return path + "." + std::string(name); }

    // Both bounds are inclusive, and a missing bound leaves that side open.
    bool pickable(chr::year_month_day d) const { return (!min || d >= *min) && (!max || d <= *max); }
    // Columns start on Sunday, so the offset is the column of the 1st: 0 when the month starts on
    // a Sunday, 3 when it starts on a Wednesday.
    unsigned offset() const { return first_weekday(shown).c_encoding(); }

    CellLook look_of(unsigned cell) const {
        // With offset 3, cell 0 gives day -2 and is blank, while cell 3 gives day 1.
        const int day = static_cast<int>(cell) - static_cast<int>(offset()) + 1;
        if (day < 1 || day > static_cast<int>(days_in_month(shown))) return {0, Look::Blank};
        const chr::year_month_day d = shown / chr::day(static_cast<unsigned>(day));
        const bool off = !pickable(d);
        const bool sel = d == selected;
        // configure can move the range without moving the selection, so the selected day can fall
        // outside the range. It is then shown as SelectedDisabled.
        return {static_cast<unsigned>(day), sel ? (off ? Look::SelectedDisabled : Look::Selected)
                                                : (off ? Look::Disabled : Look::Day)};
    }
    const TclObj& cell_fg(Look l) const {
        return is_disabled(l) ? disabled_fg : is_selected(l) ? selected_fg : fg;
    }
    const TclObj& cell_bg(Look l) const { return is_selected(l) ? selected_bg : bg; }
    TclObj cell_text(const CellLook& c) const {
        return c.day ? TclObj(Tcl_NewIntObj(static_cast<int>(c.day))) : text_obj({});
    }

    // Whether stepping one month back (forward) shows a month with a day in
    // range, inside the years the calendar has.
    bool can_go_back() const {
        // Stepping back from January of year 1 reaches year 0, which the calendar does not have.
        const chr::year_month to = shown - chr::months(1);
        if (to.year() < chr::year(kFirstYear)) return false;
        // Going back is allowed when the last day of the previous month is on or after min,
        // because that month then has at least one pickable day.
        return !min || to / chr::day(days_in_month(to)) >= *min;
    }
    bool can_go_forward() const {
        const chr::year_month to = shown + chr::months(1);
        if (to.year() > chr::year(kLastYear)) return false;
        return !max || to / chr::day(1) <= *max;
    }

    // Brings every label in line with the month, selection, range and
    // colours, touching only what differs from what it shows.
    void refresh() {
        for (unsigned i = 0; i < kCells; ++i) {
            const CellLook want = look_of(i);
            if (want == looks[i]) continue;
            tk->call({cells[i], "configure"_w, "-text"_w, cell_text(want), "-fg"_w, cell_fg(want.look), "-bg"_w,
                      cell_bg(want.look)});
            looks[i] = want;
        }
        // titled records what the header shows, so the title is sent again only when the month
        // changes.
        if (titled != shown) {
            tk->call({title, "configure"_w, "-text"_w, title_text(shown)});
            titled = shown;
        }
        const auto state_word = [](bool on) { return on ? "normal"_w : "disabled"_w; };
        if (const bool on = can_go_back(); on != prev_enabled) {
            tk->call({prev, "configure"_w, "-state"_w, state_word(on)});
            prev_enabled = on;
        }
        if (const bool on = can_go_forward(); on != next_enabled) {
            tk->call({next, "configure"_w, "-state"_w, state_word(on)});
            next_enabled = on;
        }
    }

    void pick(unsigned cell) {
        const CellLook c = look_of(cell);
        // Clicking the day that is already picked also stops here, so it does nothing.
        if (c.look != Look::Day) return;  // blank, out of range, or picked already
        selected = shown / chr::day(c.day);
        refresh();
    }

    void step(int months) {
        // The buttons are disabled in the same cases, but this guard keeps the state unchanged
        // even if the binding still fires.
        if (months < 0 ? !can_go_back() : !can_go_forward()) return;
        shown += chr::months(months);
        refresh();
    }
};

MonthCalendar::MonthCalendar(std::shared_ptr<Interp> interp, const std::string& parent, const Value& year,
                             const Value& month, const Value& day) {
    // An invalid date throws here, before any Tk window exists.
    const chr::year_month_day date = make_date(year, month, day);  // before any window
    auto s = std::make_shared<State>();
    s->tk = std::move(interp);
    Interp& tk = *s->tk;
    NewNames names(tk);
    s->path = names.child_path(parent);
    s->selected = date;
    s->shown = date.year() / date.month();
    s->titled = s->shown;
    s->frame = text_obj(s->path);

    // The frame is made outside the try block. Any later failure destroys it, and with it every
    // child already made.
    tk.call({"frame"_w, s->frame, "-bg"_w, s->bg});
    try {
        // Bindings hold only the weak pointer, so they never keep State alive.
        const std::weak_ptr<State> weak = s;
        const auto on = [&](const std::string& window, std::string_view sequence, auto act) {
            tk.bind(window, sequence, [weak, act] {
                if (const auto live = weak.lock()) act(*live);
            });
        };
        // A button's -command runs the command that a binding of the button
        // runs, so that Tk releases it with the button like any binding.
        const auto command = [&](const TclObj& button, auto act) {
            // Tk binding scripts are read back with "bind", and that script becomes the button's
            // -command.
            on(button.str(), "<<Invoke>>", act);
            const TclObj cmd = tk.call({"bind"_w, button, "<<Invoke>>"_w});
            tk.call({button, "configure"_w, "-command"_w, cmd});
        };

        s->prev = text_obj(s->part("prev"));
        s->next = text_obj(s->part("next"));
        s->title = text_obj(s->part("title"));
        tk.call({"button"_w, s->prev, "-text"_w, "<"_w, "-bg"_w, s->bg, "-fg"_w, s->fg, "-highlightbackground"_w,
                 s->bg});
        tk.call({"label"_w, s->title, "-text"_w, title_text(s->shown), "-bg"_w, s->bg, "-fg"_w, s->fg});
        tk.call({"button"_w, s->next, "-text"_w, ">"_w, "-bg"_w, s->bg, "-fg"_w, s->fg, "-highlightbackground"_w,
                 s->bg});
        command(s->prev, [](State& st) { st.step(-1); });
        command(s->next, [](State& st) { st.step(+1); });
        // Each "-" widens the title across one more column, so the title spans columns 1 to 5,
        // with prev in column 0 and next in column 6.
        tk.call({"grid"_w, s->prev, s->title, "-"_w, "-"_w, "-"_w, "-"_w, s->next, "-sticky"_w, "nsew"_w});

        for (unsigned c = 0; c < 7; ++c) {
            s->weekdays[c] = text_obj(s->part("w" + std::to_string(c)));
            // weekday(0) is Sunday, matching the column offsets used by look_of.
            tk.call({"label"_w, s->weekdays[c], "-text"_w, weekday_abbrev(chr::weekday(c)), "-bg"_w, s->bg, "-fg"_w,
                     s->fg});
        }
        const auto& w = s->weekdays;
        tk.call({"grid"_w, w[0], w[1], w[2], w[3], w[4], w[5], w[6], "-sticky"_w, "nsew"_w});

        for (unsigned i = 0; i < kCells; ++i) {
            const std::string cell = s->part("d" + std::to_string(i));
            s->cells[i] = text_obj(cell);
            const CellLook look = s->look_of(i);
            tk.call({"label"_w, s->cells[i], "-width"_w, 3, "-text"_w, s->cell_text(look), "-fg"_w,
                     s->cell_fg(look.look), "-bg"_w, s->cell_bg(look.look)});
            s->looks[i] = look;
            // i is captured by value, so each label picks its own cell.
            on(cell, "<Button-1>", [i](State& st) { st.pick(i); });
        }
        // r takes the values 0, 7, ... 35, one grid row of seven labels each.
        for (unsigned r = 0; r < kCells; r += 7) {
            const auto& d = s->cells;
            tk.call({"grid"_w, d[r], d[r + 1], d[r + 2], d[r + 3], d[r + 4], d[r + 5], d[r + 6], "-sticky"_w,
                     "nsew"_w});
        }
        // Equal weight in one uniform group keeps the seven columns the same width as the frame
        // grows.
        tk.call({"grid"_w, "columnconfigure"_w, s->frame, "0 1 2 3 4 5 6"_w, "-weight"_w, 1, "-uniform"_w, "day"_w});
        // The cells and title already match looks and titled, so only the button states can change
        // here.
        s->refresh();  // the month buttons' states
    } catch (...) {
        tk.call_quietly({"destroy"_w, s->frame});
        throw;
    }
    // state_ is set only after every step has succeeded.
    state_ = std::move(s);
}

MonthCalendar::~MonthCalendar() {
    // A moved-from calendar has no state and owns no window.
    if (state_) state_->tk->destroy_window(state_->frame.str());
}

MonthCalendar::MonthCalendar(MonthCalendar&&) noexcept = default;

MonthCalendar& MonthCalendar::operator=(MonthCalendar&& other) noexcept {
    if (this != &other) {
        // gone takes over the old state; its destructor destroys the old frame when the block
        // ends.
        MonthCalendar gone(std::move(*this));
        state_ = std::move(other.state_);
    }
    return *this;
}

MonthCalendar::State& MonthCalendar::state() const {
    if (!state_) throw MissingMemberError("calendar");
    return *state_;
}

const std::string& MonthCalendar::path() const { return state().path; }

void MonthCalendar::pack() {
    State& s = state();
    s.tk->call({"pack"_w, s.frame});
}

void MonthCalendar::configure(const CalendarOptions& o) {
    State& s = state();
    Interp& tk = *s.tk;

    // Everything that can be refused is checked before anything changes.
    if (o.selectmode && !(o.selectmode->is_string() && o.selectmode->as_string() == "day"))
        throw WrongTypeError("the calendar's 'selectmode' must be \"day\", not " + o.selectmode->str());
    if (o.locale && !(o.locale->is_string() && o.locale->as_string() == "en_US"))
        throw WrongTypeError("the calendar's 'locale' must be \"en_US\", not " + o.locale->str());
    // An option that is not given keeps the current bound, and none clears it.
    const auto min = o.mindate ? date_bound(*o.mindate, "mindate") : s.min;
    const auto max = o.maxdate ? date_bound(*o.maxdate, "maxdate") : s.max;
    std::optional<TclObj> font, bg, fg, disabled_fg;
    const auto colour = [&](const std::optional<Value>& v, std::optional<TclObj>& out) {
        if (!v) return;
        out = to_tcl(*v);
        // winfo rgb throws for a colour Tk cannot read, so the colour is checked before anything
        // changes.
        tk.call({"winfo"_w, "rgb"_w, s.frame, *out});
    };
    colour(o.bg, bg);
    colour(o.fg, fg);
    colour(o.disabledforeground, disabled_fg);
    if (o.font) {
        font = to_tcl(*o.font);
        // A font Tk refuses throws here, before any widget is touched.
        tk.call({"font"_w, "actual"_w, *font});
    }
    // The last check changes the first thing: the frame's cursor, which
    // every part without a cursor of its own shows.
    if (o.cursor) tk.call({s.frame, "configure"_w, "-cursor"_w, *o.cursor});

    if (font) {
        for (const TclObj* w : {&s.title, &s.prev, &s.next}) tk.call({*w, "configure"_w, "-font"_w, *font});
        for (const TclObj& w : s.weekdays) tk.call({w, "configure"_w, "-font"_w, *font});
        for (const TclObj& w : s.cells) tk.call({w, "configure"_w, "-font"_w, *font});
    }
    if (bg) s.bg = *bg;
    if (fg) s.fg = *fg;
    if (disabled_fg) s.disabled_fg = *disabled_fg;
    if (bg) tk.call({s.frame, "configure"_w, "-bg"_w, s.bg});
    if (bg || fg) {
        for (const TclObj* w : {&s.prev, &s.next})
            tk.call({*w, "configure"_w, "-bg"_w, s.bg, "-fg"_w, s.fg, "-highlightbackground"_w, s.bg});
        tk.call({s.title, "configure"_w, "-bg"_w, s.bg, "-fg"_w, s.fg});
        for (const TclObj& w : s.weekdays) tk.call({w, "configure"_w, "-bg"_w, s.bg, "-fg"_w, s.fg});
    }
    // Resetting to Stale makes refresh resend all 42 day labels with the new colours, even where
    // the day and look are unchanged.
    if (bg || fg || disabled_fg) s.looks.fill({});  // every day label takes the new colours
    // The new range is applied just before refresh, which greys out days and sets the buttons to
    // match it.
    s.min = min;
    s.max = max;
    s.refresh();
}

chr::year_month_day MonthCalendar::get_date() const { return state().selected; }

chr::year_month MonthCalendar::shown_month() const { return state().shown; }

std::string MonthCalendar::day_path(unsigned day) const {
    const State& s = state();
    if (day < 1 || day > days_in_month(s.shown))
        throw WrongTypeError(title_text(s.shown) + " has no day " + std::to_string(day));
    // With offset 3, day 1 is cell 3 and day 31 is cell 33.
    return s.cells[s.offset() + day - 1].str();
}

std::string MonthCalendar::prev_path() const { return state().prev.str(); }
std::string MonthCalendar::next_path() const { return state().next.str(); }
std::string MonthCalendar::title_path() const { return state().title.str(); }

std::string MonthCalendar::weekday_path(unsigned column) const {
    // The message counts from 1, so column 7 is reported as an eighth day.
    if (column >= 7) throw WrongTypeError("a week has seven days, not " + std::to_string(column + 1));
    return state().weekdays[column].str();
}

}  // namespace vistrel::detail
