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
    X(bind, "bind") X(theme_changed, "<<ThemeChanged>>")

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

struct CanvasWidget {
    Obj frame;   // outer frame path
    Obj canvas;  // canvas path
    std::int64_t bg_image = -1, image = -1, text = -1;
    int width = 0, height = 0;
    int image_w = 0, image_h = 0;
    std::string photo;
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
/// What the widget's destructor does: its frame, then its photo.
void destroy(Tk& tk, const CanvasWidget& w);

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
