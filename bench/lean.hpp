#pragma once
// The floor: the Tk work of each scenario as a direct C++ caller written as
// well as we know how, in its own Tk application. It issues the commands
// vistrel issues, in the same order with the same options, and keeps its
// words (every constant word and window path is one Tcl object made once),
// holds its fonts (one description object per font, with a Tk reference on
// it) and keeps no property store beyond the few numbers it needs.

#include <tcl.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "harness.hpp"

struct Tk_Font_;

namespace bench::lean {

/// An owned reference to a Tcl object.
class Obj {
public:
    Obj() noexcept = default;
    explicit Obj(Tcl_Obj* o) noexcept : o_(o) {
        if (o_) Tcl_IncrRefCount(o_);
    }
    Obj(const Obj& x) noexcept : Obj(x.o_) {}
    Obj& operator=(Obj x) noexcept {
        std::swap(o_, x.o_);
        return *this;
    }
    ~Obj() {
        if (o_) Tcl_DecrRefCount(o_);
    }
    Tcl_Obj* get() const noexcept { return o_; }
    operator Tcl_Obj*() const noexcept { return o_; }

private:
    Tcl_Obj* o_ = nullptr;
};

// The constant words the floor sends, each made once. A new widget's floor
// adds its own here.
#define VISTREL_LEAN_WORDS(X)                                                                                       \
    X(update, "update") X(place, "place") X(pack, "pack") X(frame, "frame") X(canvas, "canvas")                    \
    X(destroy, "destroy") X(configure, "configure") X(itemconfigure, "itemconfigure") X(itemconfig, "itemconfig")  \
    X(create, "create") X(image, "image") X(text, "text") X(photo, "photo") X(delete_, "delete")                   \
    X(moveto, "moveto") X(bbox, "bbox") X(coords, "coords") X(wm, "wm") X(geometry, "geometry") X(title, "title") \
    X(root, ".") X(x, "-x") X(y, "-y") X(width, "-width") X(height, "-height") X(bg, "-bg") X(bd, "-bd")          \
    X(relief, "-relief") X(sunken, "sunken") X(highlightbackground, "-highlightbackground")                       \
    X(highlightthickness, "-highlightthickness") X(anchor, "-anchor") X(opt_text, "-text") X(fill, "-fill")        \
    X(font, "-font") X(opt_image, "-image") X(center, "center") X(zero, "0") X(winfo, "winfo")                     \
    X(ismapped, "ismapped") X(entry, "entry") X(spinbox, "spinbox") X(listbox, "listbox") X(show, "-show")       \
    X(state, "-state") X(normal, "normal") X(textvariable, "-textvariable") X(listvariable, "-listvariable")      \
    X(fg, "-fg") X(from, "-from") X(to, "-to") X(justify, "-justify") X(increment, "-increment")                  \
    X(propagate, "propagate") X(empty, "") X(treeview, "ttk::treeview") X(insert, "insert") X(end, "end")         \
    X(opt_values, "-values") X(tags, "-tags") X(tag, "tag") X(foreground, "-foreground")                          \
    X(background, "-background") X(column, "column") X(heading, "heading") X(columns, "-columns")                 \
    X(stretch, "-stretch") X(root_column, "#0") X(style, "-style") X(ttk_style, "ttk::style")                     \
    X(rowheight, "-rowheight") X(rgb, "rgb") X(font_cmd, "font") X(metrics, "metrics") X(linespace, "-linespace")  \
    X(bind, "bind") X(theme_changed, "<<ThemeChanged>>") X(checkbutton, "checkbutton")                           \
    X(radiobutton, "radiobutton") X(variable, "-variable") X(padx, "-padx") X(opt_value, "-value")                \
    X(tristatevalue, "-tristatevalue") X(side, "-side") X(left, "left") X(right, "right") X(opt_fill, "-fill")     \
    X(both, "both") X(expand, "-expand") X(combobox, "ttk::combobox") X(progressbar, "ttk::progressbar")          \
    X(orient, "-orient") X(horizontal, "horizontal") X(vertical, "vertical") X(mode, "-mode")                     \
    X(indeterminate, "indeterminate") X(length, "-length") X(maximum, "-maximum") X(theme, "theme") X(use, "use") \
    X(alt, "alt") X(troughcolor, "-troughcolor") X(label, "label") X(button, "button") X(grid, "grid")           \
    X(sticky, "-sticky") X(nsew, "nsew") X(columnconfigure, "columnconfigure") X(weight, "-weight")               \
    X(uniform, "-uniform") X(day, "day") X(command, "-command") X(cursor, "-cursor") X(actual, "actual")          \
    X(wrap, "-wrap") X(readonly, "readonly") X(yscrollcommand, "-yscrollcommand") X(scrollbar, "ttk::scrollbar")  \
    X(manager, "manager") X(dash, "-") X(invoke, "<<Invoke>>") X(button1, "<Button-1>") X(one, "1")              \
    X(week_columns, "0 1 2 3 4 5 6") X(lt, "<") X(gt, ">") X(disabled, "disabled") X(yview, "yview")             \
    X(set, "set") X(hand1, "hand1") X(red, "red") X(opt_state, "-state") X(cget, "cget")                         \
    X(text_font, "TkTextFont")

struct Words {
#define VISTREL_LEAN_WORD(name, text) Obj name;
    VISTREL_LEAN_WORDS(VISTREL_LEAN_WORD)
#undef VISTREL_LEAN_WORD
};

/// One Tcl interpreter with Tk: the floor's application, its root window
/// sized, titled and coloured as the vistrel Screen is.
class Tk {
public:
    Tk();
    ~Tk();
    Tk(const Tk&) = delete;
    Tk& operator=(const Tk&) = delete;

    Tcl_Interp* interp() const noexcept { return interp_; }
    const Words w;

    /// Runs one command. Each word is a kept object or a fresh one (reference
    /// count 0), which the call releases. Returns Tk's result, valid until the
    /// next call; a Tcl error throws.
    Tcl_Obj* call(std::initializer_list<Tcl_Obj*> words);
    void settle();
    /// A path for a new child of `parent`, named as vistrel names its own.
    std::string child(std::string_view parent);
    /// A name for a new photo or variable, named as vistrel names its own.
    std::string photo_name();
    std::string var_name();
    std::uint64_t next_number();
    /// Sets the global variable `name` (a kept object) to `value`.
    void set_var(Tcl_Obj* name, Tcl_Obj* value);
    /// Its value, valid while the variable holds it.
    Tcl_Obj* get_var(Tcl_Obj* name);
    void unset_var(Tcl_Obj* name);
    /// The description object of a font (the text vistrel gives Tk), made
    /// and held on first use.
    Tcl_Obj* font(const char* family, int size, bool bold, bool italic);

private:
    static Words make_words();

    Tcl_Interp* interp_;
    std::uint64_t counter_ = 0;
    struct Font;
    Font* fonts_ = nullptr;
    ::Tk_Font_* default_font_ = nullptr;
};

/// The floor's application, made on first use and kept for the run.
Tk& tk();

inline Tcl_Obj* str(std::string_view s) { return Tcl_NewStringObj(s.data(), static_cast<int>(s.size())); }
inline Tcl_Obj* num(std::int64_t v) { return Tcl_NewWideIntObj(v); }
inline Tcl_Obj* real(double v) { return Tcl_NewDoubleObj(v); }
std::int64_t as_int(Tcl_Obj* o);

// ---- The floor's widgets: the Tk objects and commands of the library's ----

struct Panel {
    Obj frame;  // path
    int pos_y;
};
Panel make_panel(Tk& tk, std::string_view parent, const char* bg, int x, int y, int w, int h);

struct CalendarParts;

/// A widget of the floor: its outer window and what else it owns, which
/// destroy() releases (the native widgets use the fields they need).
struct CanvasWidget {
    Obj frame;   // outer frame path
    Obj canvas;  // canvas path (the widget's own window)
    Obj inner;   // the check frame of a check box or radio group
    std::int64_t bg_image = -1, image = -1, text = -1;
    int width = 0, height = 0;
    int image_w = 0, image_h = 0;
    std::string photo;
    std::vector<Obj> vars;              // Tk variables, unset after the windows go
    std::vector<std::string> commands;  // binding commands, deleted with the windows
    std::shared_ptr<CalendarParts> calendar;
};

CanvasWidget make_button(Tk& tk, std::string_view parent, const char* bg, int x, int y, int w, int h,
                         bool border_enabled = true, int border_size = kBorderSize,
                         const char* border_color = kBorderColor);
CanvasWidget make_label(Tk& tk, std::string_view parent, const char* bg, int x, int y, int w, int h);
/// display_text with the default anchor and alignment (centre).
void display_text(Tk& tk, CanvasWidget& w, std::string_view text, int x, int y, Tcl_Obj* font,
                  const char* color = kForeColor);
/// "textFont/textAlign".
void align_text(Tk& tk, const CanvasWidget& w, std::string_view align);
/// display_image with the default anchor and alignment (MiddleRight).
void display_image(Tk& tk, CanvasWidget& w, const char* file, int width, int height, int x, int y);
/// A new photo of `file` scaled to `width` x `height`; returns its name.
std::string load_image(Tk& tk, const char* file, int width, int height);
/// "image/imageName": a new photo of `file` at the record's size.
void reload_image(Tk& tk, CanvasWidget& w, const char* file);
/// What the widget's destructor does: its frame, then its variables,
/// binding commands and photo.
void destroy(Tk& tk, const CanvasWidget& w);

/// A new global variable holding `value`, as vistrel makes its own.
Obj new_var(Tk& tk, Tcl_Obj* value);
/// Tk's binding of `sequence` on `window` to a command of its own, as
/// vistrel binds a handler: the binding cleared, a destroy watch on the
/// window's first binding, the command made and bound. Returns the command.
std::string bind(Tk& tk, Tcl_Obj* window, Tcl_Obj* sequence, bool first_on_window);

// The canvas choice widgets: a canvas placed in the parent with a check
// frame on it, two image items (background, foreground).
CanvasWidget make_check_box(Tk& tk, std::string_view parent, const char* bg, int x, int y, int w, int h,
                            bool checked);
/// A new check button with its own variable, packed in a row.
void display_checkbox(Tk& tk, CanvasWidget& w, std::string_view text, Tcl_Obj* font, const char* color);
CanvasWidget make_radio_group(Tk& tk, std::string_view parent, const char* bg, int x, int y, int w, int h,
                              int checked_btn);
/// A radio button of value `value` on the group's variable, packed below.
void display_radiobutton(Tk& tk, CanvasWidget& w, int value, std::string_view text, Tcl_Obj* font,
                         const char* color, const char* bg);
/// A picture box: a frame placed in the parent, the canvas packed in it,
/// two image items; display_picture shows an image at (x, y), centred.
CanvasWidget make_picture_box(Tk& tk, std::string_view parent, const char* bg, int x, int y, int w, int h);
void display_picture(Tk& tk, CanvasWidget& w, const char* file, int width, int height, int x, int y);

// The native widgets, each with the display call that fills it.
CanvasWidget make_text_box(Tk& tk, std::string_view parent, const char* bg, int x, int y, int w, int h);
void display_text_box(Tk& tk, CanvasWidget& b, std::string_view text, Tcl_Obj* font, const char* color);
CanvasWidget make_spin_box(Tk& tk, std::string_view parent, const char* bg, const char* fg, int x, int y, int w,
                           int h);
void display_spinner(Tk& tk, CanvasWidget& s, int from, int to, int increment, const char* justify, int value);
CanvasWidget make_listbox(Tk& tk, std::string_view parent, const char* bg, int x, int y, int w, int h);
void display_listbox(Tk& tk, CanvasWidget& l, const std::vector<std::string>& items, Tcl_Obj* font,
                     const char* color);
/// A table with its columns named, each `column_w` wide, anchored west.
CanvasWidget make_table(Tk& tk, std::string_view parent, int x, int y, int w, int h,
                        const std::vector<std::string>& columns, int column_w);
CanvasWidget make_combobox(Tk& tk, std::string_view parent, int x, int y, int w, int h);
void display_combobox(Tk& tk, CanvasWidget& c, Tcl_Obj* values, Tcl_Obj* font, const char* state);
/// The combo box's "value": its drop-down checked, then its -values.
void combobox_values(Tk& tk, CanvasWidget& c, Tcl_Obj* values);
/// `style` is the bar's style name (its id and ".Horizontal.TProgressbar").
CanvasWidget make_progressbar(Tk& tk, std::string_view parent, int x, int y, int w, int h);
void display_progressbar(Tk& tk, CanvasWidget& p, const std::string& style, const char* trough, const char* bar,
                         int maximum, int value);

/// The calendar: a month view of labels for `date` (that day selected), its
/// colours `bg`, and the time row of three spin boxes, in a placed frame.
struct CalendarDate {
    int year, month, day;
};
CanvasWidget make_calendar(Tk& tk, std::string_view parent, const char* bg, int x, int y, int w, int h,
                           CalendarDate date);
/// display_calendar: the font, the range `min` to `max` (days outside it
/// drawn red), the hand cursor, the text colour, and the time row's values.
void display_calendar(Tk& tk, CanvasWidget& c, Tcl_Obj* font, const char* fg, CalendarDate min, CalendarDate max,
                      int hour, int minute, int second);

/// The mixed screen's widgets in the order they were made (a panel is a
/// CanvasWidget with only its frame), and the two fonts it uses, held.
struct Mixed {
    std::vector<CanvasWidget> widgets;
};
struct MixedFonts {
    Tcl_Obj* title;
    Tcl_Obj* cell;
};
MixedFonts mixed_fonts(Tk& tk);
Mixed build_mixed(Tk& tk, const MixedFonts& fonts);
/// Destroys the widgets, the last made first, as vistrel's host does.
void tear_down(Tk& tk, Mixed& m);

/// The floor's Case: the operation, settling through the floor's own Tk.
Case make_case(std::function<void(std::uint64_t)> op, std::shared_ptr<void> hold = nullptr,
               std::function<void(std::uint64_t)> after = [](std::uint64_t) {});

}  // namespace bench::lean
