/*
 * Builds and changes the benchmark's widgets by driving one Tk application straight through the
 * Tcl and Tk C APIs. The process-wide Tk object from tk() owns the interpreter, a table of
 * prepared word objects, a cache of allocated fonts and one counter that names every child window,
 * photo, variable and bound command. Each make_* function creates frames, canvases or native
 * widgets and records their paths, canvas item ids and variables in a CanvasWidget. The matching
 * display_* function fills them in, and destroy removes whatever the two recorded. build_mixed
 * assembles the mixed screen panel by panel, tear_down takes it apart in reverse, and images are
 * decoded with GdkPixbuf and copied into Tk photos.
 */
#include "lean.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <tk.h>

#include <array>
#include <chrono>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench::lean {

// ---- The application ----

struct Tk::Font {
    // A node of a singly linked list that font() grows at its head. The description is both the
    // lookup key, compared by its string form, and the object font() hands out. The Tk_Font keeps
    // Tk's font allocated until ~Tk frees it.
    Obj description;
    Tk_Font font;
    Font* next;
};

// Each entry of the VISTREL_LEAN_WORDS list becomes one Obj holding its text, in the list's order,
// and Words is brace-initialised from them. The word objects need no interpreter, which is why the
// member initializer can build them before the constructor body creates one.
Words Tk::make_words() {
    return Words{
#define VISTREL_LEAN_WORD(name, text) Obj(str(text)),
        VISTREL_LEAN_WORDS(VISTREL_LEAN_WORD)
#undef VISTREL_LEAN_WORD
    };
}

Tk::Tk() : w(make_words()) {
    // Tcl_FindExecutable initialises Tcl's library and has to run before the first interpreter is
    // created.
    Tcl_FindExecutable(nullptr);
    interp_ = Tcl_CreateInterp();
    // If either Tcl or Tk fails to initialise, the constructor throws with the interpreter's
    // message. Since tk() holds the only instance, the first form to touch it sees the exception.
    if (Tcl_Init(interp_) != TCL_OK || Tk_Init(interp_) != TCL_OK)
        throw std::runtime_error(std::string("floor: Tk does not start: ") + Tcl_GetStringResult(interp_));
    // The root window goes to the origin at the scene's size, so the geometry string is
    // "1280x800+0+0".
    call({w.wm, w.geometry, w.root,
          str(std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "+0+0")});
    call({w.wm, w.title, w.root, str("floor")});
    call({w.root, w.configure, w.bg, str(kScreenBg)});
    // Every new text item starts in TkDefaultFont: held, so that making one
    // never builds the font again.
    default_font_ = Tk_AllocFontFromObj(interp_, Tk_MainWindow(interp_), Obj(str("TkDefaultFont")));
    // The window is mapped and its geometry applied before any form is set up, so the first timed
    // call does not pay for that work.
    settle();
}

Tk::~Tk() {
    // Cached fonts and then the default font are freed while the main window and the interpreter
    // still exist. The root window is destroyed before the interpreter is deleted.
    while (fonts_) {
        Font* f = fonts_;
        fonts_ = f->next;
        Tk_FreeFont(f->font);
        delete f;
    }
    if (default_font_) Tk_FreeFont(default_font_);
    call({w.destroy, w.root});
    Tcl_DeleteInterp(interp_);
}

// Runs one command from ready-made word objects, so Tcl never has to parse a string. The reference
// taken on each word around the call means a fresh zero-count object from str() or num() is freed
// afterwards, while objects held elsewhere survive. The returned result belongs to the interpreter
// and stays valid only until the next evaluation; a caller that needs it longer wraps it in an
// Obj. Any code other than TCL_OK throws with Tcl's message.
Tcl_Obj* Tk::call(std::initializer_list<Tcl_Obj*> words) {
    Tcl_Obj* const* objv = words.begin();
    for (Tcl_Obj* o : words) Tcl_IncrRefCount(o);
    const int rc = Tcl_EvalObjv(interp_, static_cast<int>(words.size()), const_cast<Tcl_Obj**>(objv), TCL_EVAL_GLOBAL);
    for (Tcl_Obj* o : words) Tcl_DecrRefCount(o);
    if (rc != TCL_OK) throw std::runtime_error(std::string("floor: ") + Tcl_GetStringResult(interp_));
    return Tcl_GetObjResult(interp_);
}

// Because settle goes through call, an error raised by a binding or idle handler during the update
// surfaces here as an exception.
void Tk::settle() { call({w.update}); }

// The root "." gives ".v7" rather than "..v7", and any other parent gains a suffix, so ".v3"
// becomes ".v3.v8". The counter is shared with photos, variables and commands, so no two names the
// application hands out ever repeat.
std::string Tk::child(std::string_view parent) {
    std::string p(parent == "." ? "" : parent);
    p += ".v";
    p += std::to_string(++counter_);
    return p;
}

// Photos and variables live in the global namespace and take numbers from the same counter as
// windows.
std::string Tk::photo_name() { return "::vistrel_photo" + std::to_string(++counter_); }
std::string Tk::var_name() { return "::vistrel_var" + std::to_string(++counter_); }
std::uint64_t Tk::next_number() { return ++counter_; }

// Holding a reference across Tcl_ObjSetVar2 lets callers pass a fresh zero-count object. The
// variable keeps its own reference when the set succeeds, and the object is freed here when it
// fails.
void Tk::set_var(Tcl_Obj* name, Tcl_Obj* value) {
    Tcl_IncrRefCount(value);
    Tcl_Obj* set = Tcl_ObjSetVar2(interp_, name, nullptr, value, TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG);
    Tcl_DecrRefCount(value);
    if (!set) throw std::runtime_error(std::string("floor: ") + Tcl_GetStringResult(interp_));
}

Tcl_Obj* Tk::get_var(Tcl_Obj* name) {
    // The returned object belongs to the variable; no reference is taken for the caller.
    Tcl_Obj* v = Tcl_ObjGetVar2(interp_, name, nullptr, TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG);
    if (!v) throw std::runtime_error(std::string("floor: ") + Tcl_GetStringResult(interp_));
    return v;
}

// Without TCL_LEAVE_ERR_MSG and with the return value ignored, unsetting a variable that does not
// exist leaves no error behind.
void Tk::unset_var(Tcl_Obj* name) { Tcl_UnsetVar2(interp_, Tcl_GetString(name), nullptr, TCL_GLOBAL_ONLY); }

// The description is an option list such as "-size 9 -weight normal -slant roman -family Arial". A
// hit in the linear scan returns the cached object, so equal requests share one Tk_Font, and the
// fresh list is released when `description` goes out of scope. A miss allocates the font and
// pushes a new node. Either way, the returned object lives until ~Tk.
Tcl_Obj* Tk::font(const char* family, int size, bool bold, bool italic) {
    // Called when a form is set up, never in a timed call: the caller keeps
    // the object it gets.
    Tcl_Obj* parts[] = {str("-size"),   num(size), str("-weight"), str(bold ? "bold" : "normal"),
                        str("-slant"),  str(italic ? "italic" : "roman"), str("-family"), str(family)};
    Obj description(Tcl_NewListObj(8, parts));
    // The comparison is by text because two lists built separately are distinct objects even when
    // their contents are equal.
    const std::string text = Tcl_GetString(description);
    for (Font* f = fonts_; f; f = f->next)
        if (text == Tcl_GetString(f->description)) return f->description;
    Tk_Font font = Tk_AllocFontFromObj(interp_, Tk_MainWindow(interp_), description);
    if (!font) throw std::runtime_error(std::string("floor: ") + Tcl_GetStringResult(interp_));
    fonts_ = new Font{description, font, fonts_};
    return fonts_->description;
}

// This function-local static is built on first use and destroyed at program exit; every form
// shares it.
Tk& tk() {
    static Tk app;
    return app;
}

std::int64_t as_int(Tcl_Obj* o) {
    Tcl_WideInt v = 0;
    // A null interpreter leaves no error message behind; a value that is not an integer throws
    // instead.
    if (Tcl_GetWideIntFromObj(nullptr, o, &v) != TCL_OK) throw std::runtime_error("floor: not an integer");
    return v;
}

Case make_case(std::function<void(std::uint64_t)> op, std::shared_ptr<void> hold,
               std::function<void(std::uint64_t)> after) {
    // Every case made here settles the one shared application.
    return Case{std::move(op), std::move(after), [] { tk().settle(); }, std::move(hold)};
}

// ---- Placement arithmetic: calculate_coords for the nine alignments ----

namespace {

// The position along one axis: start, middle or end.
enum class Part { Start, Center, End };

struct Align {
    const char* name;
    const char* anchor;
    Part h;
    Part v;
};

// Maps each of the nine alignment names to a Tk anchor and to the part it takes on each axis.
constexpr Align kAligns[] = {
    {"TopLeft", "nw", Part::Start, Part::Start},           {"TopCenter", "n", Part::Center, Part::Start},
    {"TopRight", "ne", Part::End, Part::Start},            {"MiddleLeft", "w", Part::Start, Part::Center},
    {"MiddleCenter", "center", Part::Center, Part::Center}, {"MiddleRight", "e", Part::End, Part::Center},
    {"BottomLeft", "sw", Part::Start, Part::End},          {"BottomCenter", "s", Part::Center, Part::End},
    {"BottomRight", "se", Part::End, Part::End},
};

// Looks the name up exactly and linearly; an unknown name throws invalid_argument.
const Align& align_of(std::string_view name) {
    for (const Align& a : kAligns)
        if (name == a.name) return a;
    throw std::invalid_argument("floor: no alignment " + std::string(name));
}

// An item's box inside the area: halves as doubles truncated toward zero,
// 5 px in from the right edge.
std::int64_t item_coord(Part part, std::int64_t area, std::int64_t box, std::int64_t end_margin) {
    // Start is always 0. For Center with area 200 and box 47, 100 - 23.5 = 76.5 truncates to 76.
    // For End with area 200, margin 5 and box 47, the result is 148.
    switch (part) {
        case Part::Start: return 0;
        case Part::Center: return static_cast<std::int64_t>(area / 2.0 - box / 2.0);
        case Part::End: return area - end_margin - box;
    }
    // This is reached only for a value outside the three enumerators.
    return 0;
}

// A point of the area (images): halves as doubles, 2 px in from the right.
Tcl_Obj* area_coord(Part part, int area, int end_margin) {
    // Center returns a real, so an odd area keeps its half: area 33 gives 16.5. End with area 32
    // and margin 2 gives 30.
    switch (part) {
        case Part::Start: return num(0);
        case Part::Center: return real(area / 2.0);
        case Part::End: return num(area - end_margin);
    }
    return num(0);
}

std::int64_t create_item(Tk& tk, const CanvasWidget& c, Tcl_Obj* type) {
    // The item is created at 0 0, and the id Tk assigns to it is what the widget stores for later
    // itemconfigure and moveto calls.
    return as_int(tk.call({c.canvas, tk.w.create, type, tk.w.zero, tk.w.zero}));
}

// The frame placed in its parent and the canvas packed in it: the common
// part of the button and label constructors, after their frame.
void fill_frame(Tk& tk, CanvasWidget& c, std::string_view frame, const char* bg, int x, int y, int w, int h) {
    // The canvas becomes a child of the frame path passed in, and c.frame must already hold that
    // frame, because place targets it. The frame is placed with an explicit size, and the canvas
    // is packed inside it.
    c.canvas = Obj(str(tk.child(frame)));
    c.width = w;
    c.height = h;
    tk.call({tk.w.canvas, c.canvas, tk.w.bg, str(bg), tk.w.width, num(w), tk.w.height, num(h), tk.w.relief,
             tk.w.sunken});
    tk.call({tk.w.place, c.frame, tk.w.x, num(x), tk.w.y, num(y), tk.w.width, num(w), tk.w.height, num(h)});
    tk.call({tk.w.pack, c.canvas});
}

// GdkPixbuf objects released with their scope.
struct Unref {
    // Holds one GObject reference and releases it when the scope ends, including when an exception
    // leaves. That frees load_image's loader and scaled pixbuf on every path. A null pointer is
    // skipped.
    void* p;
    ~Unref() {
        if (p) g_object_unref(p);
    }
};

// A JPEG shrunk 2x or more is decoded at the reduced scale: the loader asks
// libjpeg to shrink while it decodes.
void shrink_while_decoding(GdkPixbufLoader* loader, int src_w, int src_h, gpointer want) {
    // `want` points at load_image's width and height on its stack; the handler runs only inside
    // that function's write and close. For 4000x3000 to 200x150, 4000 >= 400, so the loader's
    // output size is set to 200x150. For 1920x1080 to 800x600, the width passes (1920 >= 1600)
    // even though the height does not.
    const int* size = static_cast<const int*>(want);
    if (src_w >= 2 * size[0] || src_h >= 2 * size[1]) gdk_pixbuf_loader_set_size(loader, size[0], size[1]);
}

}  // namespace

// ---- Widgets ----

Panel make_panel(Tk& tk, std::string_view parent, const char* bg, int x, int y, int w, int h) {
    // Panel holds the frame and its y. The frame gets its size from configure, and place also sets
    // it explicitly.
    Panel p{Obj(str(tk.child(parent))), y};
    tk.call({tk.w.frame, p.frame, tk.w.bg, str(bg)});
    tk.call({p.frame, tk.w.configure, tk.w.bg, str(bg), tk.w.width, num(w), tk.w.height, num(h)});
    tk.call({tk.w.place, p.frame, tk.w.x, num(x), tk.w.y, num(y), tk.w.width, num(w), tk.w.height, num(h)});
    return p;
}

CanvasWidget make_button(Tk& tk, std::string_view parent, const char* bg, int x, int y, int w, int h,
                         bool border_enabled, int border_size, const char* border_color) {
    // The frame's highlight ring draws the border: border_size thick when the border is enabled, 0
    // otherwise, with bd 0. The three canvas items are created in a fixed order: background image,
    // image, text. Later items draw on top, so the text sits above both images.
    CanvasWidget b;
    const std::string frame = tk.child(parent);
    b.frame = Obj(str(frame));
    tk.call({tk.w.frame, b.frame, tk.w.highlightbackground, str(border_color), tk.w.highlightthickness,
             num(border_enabled ? border_size : 0), tk.w.bd, num(0), tk.w.bg, str(bg)});
    fill_frame(tk, b, frame, bg, x, y, w, h);
    b.bg_image = create_item(tk, b, tk.w.image);
    b.image = create_item(tk, b, tk.w.image);
    b.text = create_item(tk, b, tk.w.text);
    return b;
}

CanvasWidget make_label(Tk& tk, std::string_view parent, const char* bg, int x, int y, int w, int h) {
    // Like a button without a border or background image: one image item with the text item drawn
    // above it.
    CanvasWidget l;
    const std::string frame = tk.child(parent);
    l.frame = Obj(str(frame));
    tk.call({tk.w.frame, l.frame, tk.w.bg, str(bg)});
    fill_frame(tk, l, frame, bg, x, y, w, h);
    l.image = create_item(tk, l, tk.w.image);
    l.text = create_item(tk, l, tk.w.text);
    return l;
}

void align_text(Tk& tk, const CanvasWidget& c, std::string_view align) {
    // Reads the text item's bounding box and moves it by the named alignment. For a 200x50 canvas
    // with a 47x17 box aligned BottomRight, x = 200 - 5 - 47 = 148 and y = 50 - 0 - 17 = 33. The
    // anchor is set before the move.
    Tcl_Obj* box = tk.call({c.canvas, tk.w.bbox, num(c.text)});
    Tcl_Obj** v = nullptr;
    int n = 0;
    // Anything but four numbers from bbox throws.
    if (Tcl_ListObjGetElements(nullptr, box, &n, &v) != TCL_OK || n != 4)
        throw std::runtime_error("floor: the text has no box");
    const std::int64_t box_w = as_int(v[2]) - as_int(v[0]);
    const std::int64_t box_h = as_int(v[3]) - as_int(v[1]);
    const Align& a = align_of(align);
    const std::int64_t x = item_coord(a.h, c.width, box_w, 5);
    const std::int64_t y = item_coord(a.v, c.height, box_h, 0);
    tk.call({c.canvas, tk.w.itemconfigure, num(c.text), tk.w.anchor, str(a.anchor)});
    tk.call({c.canvas, tk.w.moveto, num(c.text), num(x), num(y)});
}

void display_text(Tk& tk, CanvasWidget& c, std::string_view text, int x, int y, Tcl_Obj* font, const char* color) {
    // Text, colour and font change in one itemconfigure, and only then is the box measured for
    // MiddleCenter. The box depends on all three, so aligning any earlier would use the old size.
    tk.call({c.canvas, tk.w.moveto, num(c.text), num(x), num(y)});
    tk.call({c.canvas, tk.w.itemconfigure, num(c.text), tk.w.anchor, tk.w.center, tk.w.opt_text, str(text),
             tk.w.fill, str(color), tk.w.font, font});
    align_text(tk, c, "MiddleCenter");
}

std::string load_image(Tk& tk, const char* file, int width, int height) {
    // Reads the whole file from resources/, decodes it, scales it to width x height if needed, and
    // copies the pixels into a new Tk photo. It returns the photo's name. The caller owns that
    // photo and must delete it, as destroy and reload_image do.
    const std::string path = std::string("resources/") + file;
    gchar* data = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(path.c_str(), &data, &length, nullptr)) throw std::runtime_error("floor: no " + path);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    // Checks the file's leading bytes against the JPEG and PNG signatures, so the matching loader
    // is used. Any other file falls back to the loader's own type detection.
    const bool jpeg = length >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
    const bool png = length >= 8 && std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) == 0;
    GdkPixbufLoader* loader = jpeg  ? gdk_pixbuf_loader_new_with_type("jpeg", nullptr)
                              : png ? gdk_pixbuf_loader_new_with_type("png", nullptr)
                                    : gdk_pixbuf_loader_new();
    Unref loader_ref{loader};
    // The size-prepared handler reads this array during the write and close below, while this
    // frame is still live.
    int want[2] = {width, height};
    if (jpeg) g_signal_connect(loader, "size-prepared", G_CALLBACK(shrink_while_decoding), want);
    // Close runs only if the write succeeded. The loader is released by loader_ref either way.
    const bool ok = gdk_pixbuf_loader_write(loader, bytes, length, nullptr) && gdk_pixbuf_loader_close(loader, nullptr);
    // The file's bytes are freed as soon as decoding ends; the pixbuf holds its own pixels.
    g_free(data);
    // The loader owns the returned pixbuf, and no reference is added, which is why decoded has no
    // Unref of its own.
    GdkPixbuf* decoded = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (!decoded) throw std::runtime_error("floor: cannot decode " + path);
    Unref scaled_ref{nullptr};
    GdkPixbuf* scaled = decoded;
    // A JPEG already decoded at the requested size skips this step. The 64x64 PNG scaled to 32x32
    // goes through scale_simple.
    if (gdk_pixbuf_get_width(decoded) != width || gdk_pixbuf_get_height(decoded) != height) {
        scaled = gdk_pixbuf_scale_simple(decoded, width, height, GDK_INTERP_BILINEAR);
        scaled_ref.p = scaled;
    }
    const std::string name = tk.photo_name();
    tk.call({tk.w.image, tk.w.create, tk.w.photo, str(name)});
    // Looks up the handle of the photo just created by name, so its pixels can be written
    // directly.
    Tk_PhotoHandle photo = Tk_FindPhoto(tk.interp(), name.c_str());
    const int channels = gdk_pixbuf_get_n_channels(scaled);
    Tk_PhotoImageBlock block;
    block.pixelPtr = gdk_pixbuf_get_pixels(scaled);
    // The block's size is the requested size, which `scaled` has whether or not scaling ran.
    block.width = width;
    block.height = height;
    block.pitch = gdk_pixbuf_get_rowstride(scaled);
    // Red, green and blue sit at offsets 0, 1 and 2 of each pixel, and alpha at 3 when there are
    // four channels.
    block.pixelSize = channels;
    block.offset[0] = 0;
    block.offset[1] = 1;
    block.offset[2] = 2;
    block.offset[3] = channels == 4 ? 3 : channels;  // past the pixel: opaque
    // TK_PHOTO_COMPOSITE_SET replaces the photo's pixels instead of blending onto them.
    if (Tk_PhotoPutBlock(tk.interp(), photo, &block, 0, 0, width, height, TK_PHOTO_COMPOSITE_SET) != TCL_OK)
        throw std::runtime_error(std::string("floor: ") + Tcl_GetStringResult(tk.interp()));
    return name;
}

void display_image(Tk& tk, CanvasWidget& c, const char* file, int width, int height, int x, int y) {
    // The size is remembered so reload_image can load at the same size. The item is first centred
    // at (x, y), then moved by MiddleRight using the image's own size as the area. A 32x32 image
    // goes to x = 30, y = 16.0, anchor "e".
    c.photo = load_image(tk, file, width, height);
    c.image_w = width;
    c.image_h = height;
    tk.call({c.canvas, tk.w.coords, num(c.image), num(x), num(y)});
    tk.call({c.canvas, tk.w.itemconfigure, num(c.image), tk.w.anchor, tk.w.center, tk.w.opt_image, str(c.photo)});
    const Align& a = align_of("MiddleRight");
    tk.call({c.canvas, tk.w.moveto, num(c.image), area_coord(a.h, width, 2), area_coord(a.v, height, 0)});
    tk.call({c.canvas, tk.w.itemconfigure, num(c.image), tk.w.anchor, str(a.anchor)});
}

void reload_image(Tk& tk, CanvasWidget& c, const char* file) {
    // Requires a prior display_image, which sets image_w, image_h and c.photo. The item is
    // switched to the new photo before the old one is deleted, so it never points at a missing
    // image. After the swap, `photo` holds the old name.
    std::string photo = load_image(tk, file, c.image_w, c.image_h);
    tk.call({c.canvas, tk.w.itemconfig, num(c.image), tk.w.opt_image, str(photo)});
    std::swap(photo, c.photo);
    tk.call({tk.w.image, tk.w.delete_, str(photo)});
}

void destroy_month_view(Tk& tk, const CalendarParts& p);

void destroy(Tk& tk, const CanvasWidget& c) {
    // The frame goes first, and Tk destroys its descendants with it. Then the variables, the
    // calendar's month view, the bound commands and the photo go, once no window of this widget
    // remains. A widget that never showed an image has an empty photo and skips the last step.
    tk.call({tk.w.destroy, c.frame});
    for (const Obj& v : c.vars) tk.unset_var(v);
    // The calendar's month view destroys its own frame too, which went with
    // the outer one: Tk's error is dropped.
    if (c.calendar) destroy_month_view(tk, *c.calendar);
    for (const std::string& cmd : c.commands) Tcl_DeleteCommand(tk.interp(), cmd.c_str());
    if (!c.photo.empty()) tk.call({tk.w.image, tk.w.delete_, str(c.photo)});
}

Obj new_var(Tk& tk, Tcl_Obj* value) {
    // The variable gets a fresh global name, and the returned object is that name. set_var throws
    // if the value cannot be set.
    Obj var(str(tk.var_name()));
    tk.set_var(var, value);
    return var;
}

namespace {

// The command every bind installs: it ignores its arguments and returns TCL_OK. watch_nothing is a
// structure event handler with no body.
int run_nothing(ClientData, Tcl_Interp*, int, Tcl_Obj* const*) { return TCL_OK; }
void watch_nothing(ClientData, XEvent*) {}

}  // namespace

std::string bind(Tk& tk, Tcl_Obj* window, Tcl_Obj* sequence, bool first_on_window) {
    // Throws if the window path is unknown. When first_on_window is set, a StructureNotify handler
    // is also attached to the window. The returned command name must go into the widget's
    // commands, so that destroy deletes it.
    Tk_Window win = Tk_NameToWindow(tk.interp(), Tcl_GetString(window), Tk_MainWindow(tk.interp()));
    if (!win) throw std::runtime_error(std::string("floor: ") + Tcl_GetStringResult(tk.interp()));
    if (first_on_window) Tk_CreateEventHandler(win, StructureNotifyMask, watch_nothing, nullptr);
    std::string name = "::vistrel_bind" + std::to_string(tk.next_number());
    Tcl_CreateObjCommand(tk.interp(), name.c_str(), run_nothing, nullptr, nullptr);
    tk.call({tk.w.bind, window, sequence, str(name)});
    return name;
}

// ---- Canvas choice widgets and the picture box ----

namespace {

// make_choice_canvas: the canvas placed by its own size, the check frame
// placed on it.
CanvasWidget choice_canvas(Tk& tk, std::string_view parent, const char* bg, int x, int y, int w, int h) {
    // c.frame is the canvas itself, so destroy removes the canvas. The canvas is placed without a
    // size and keeps its requested w x h. The inner frame is placed inside it at tk.w.one on both
    // axes with the same w x h, and it is what the choice buttons are packed into.
    CanvasWidget c;
    const std::string canvas = tk.child(parent);
    c.canvas = Obj(str(canvas));
    c.frame = c.canvas;
    c.width = w;
    c.height = h;
    tk.call({tk.w.canvas, c.canvas, tk.w.bg, str(bg), tk.w.width, num(w), tk.w.height, num(h), tk.w.relief,
             tk.w.sunken});
    c.inner = Obj(str(tk.child(canvas)));
    tk.call({tk.w.frame, c.inner, tk.w.bg, str(bg)});
    tk.call({tk.w.place, c.canvas, tk.w.x, num(x), tk.w.y, num(y)});
    tk.call({tk.w.place, c.inner, tk.w.x, tk.w.one, tk.w.y, tk.w.one, tk.w.width, num(w), tk.w.height, num(h)});
    return c;
}

}  // namespace

CanvasWidget make_check_box(Tk& tk, std::string_view parent, const char* bg, int x, int y, int w, int h, bool) {
    // The last argument is unnamed and unused. The check button itself comes later, from
    // display_checkbox.
    CanvasWidget c = choice_canvas(tk, parent, bg, x, y, w, h);
    c.bg_image = create_item(tk, c, tk.w.image);
    c.image = create_item(tk, c, tk.w.image);
    return c;
}

void display_checkbox(Tk& tk, CanvasWidget& c, std::string_view text, Tcl_Obj* font, const char* color) {
    // The tick every check button starts from: the constructor's, here unticked.
    c.vars.push_back(new_var(tk, num(0)));
    const Obj button(str(tk.child(Tcl_GetString(c.inner))));
    tk.call({tk.w.checkbutton, button, tk.w.opt_text, str(text), tk.w.variable, c.vars.back(), tk.w.font, font,
             tk.w.fg, str(color), tk.w.anchor, tk.w.center});
    tk.call({tk.w.pack, button, tk.w.side, tk.w.left, tk.w.opt_fill, tk.w.both, tk.w.anchor, tk.w.center});
}

CanvasWidget make_radio_group(Tk& tk, std::string_view parent, const char* bg, int x, int y, int w, int h,
                              int checked_btn) {
    // The group's single variable starts at checked_btn. Every radio button from
    // display_radiobutton shares vars.front(), so the one whose value equals it shows selected; on
    // the mixed screen that is "One", with value 1.
    CanvasWidget c = choice_canvas(tk, parent, bg, x, y, w, h);
    c.vars.push_back(new_var(tk, num(checked_btn)));
    c.bg_image = create_item(tk, c, tk.w.image);
    c.image = create_item(tk, c, tk.w.image);
    return c;
}

void display_radiobutton(Tk& tk, CanvasWidget& c, int value, std::string_view text, Tcl_Obj* font, const char* color,
                         const char* bg) {
    // Each radio button is a new child of the inner frame, packed centred below the previous one.
    const Obj button(str(tk.child(Tcl_GetString(c.inner))));
    tk.call({tk.w.radiobutton, button, tk.w.opt_text, str(text), tk.w.padx, num(20), tk.w.variable, c.vars.front(),
             tk.w.font, font, tk.w.fg, str(color), tk.w.bg, str(bg), tk.w.opt_value, num(value), tk.w.tristatevalue,
             num(value)});
    tk.call({tk.w.pack, button, tk.w.anchor, tk.w.center});
}

CanvasWidget make_picture_box(Tk& tk, std::string_view parent, const char* bg, int x, int y, int w, int h) {
    // Like a label, but with a background image item and an image item and no text.
    CanvasWidget c;
    const std::string frame = tk.child(parent);
    c.frame = Obj(str(frame));
    tk.call({tk.w.frame, c.frame, tk.w.bg, str(bg)});
    fill_frame(tk, c, frame, bg, x, y, w, h);
    c.bg_image = create_item(tk, c, tk.w.image);
    c.image = create_item(tk, c, tk.w.image);
    return c;
}

void display_picture(Tk& tk, CanvasWidget& c, const char* file, int width, int height, int x, int y) {
    // Unlike display_image there is no alignment step: the image stays centred on (x, y), which
    // for (0, 0) is the canvas corner.
    c.photo = load_image(tk, file, width, height);
    c.image_w = width;
    c.image_h = height;
    tk.call({c.canvas, tk.w.coords, num(c.image), num(x), num(y)});
    tk.call({c.canvas, tk.w.itemconfigure, num(c.image), tk.w.anchor, tk.w.center, tk.w.opt_image, str(c.photo)});
}

// ---- Native widgets ----

CanvasWidget make_text_box(Tk& tk, std::string_view parent, const char* bg, int x, int y, int w, int h) {
    // The outer frame is placed at w x h. Its inner frame has pack propagate turned off, so it
    // keeps w x h whatever the entry inside asks for. The variable starts empty.
    CanvasWidget b;
    const std::string box = tk.child(parent);
    b.frame = Obj(str(box));
    b.width = w;
    b.height = h;
    tk.call({tk.w.frame, b.frame, tk.w.bg, str(bg), tk.w.width, num(w), tk.w.height, num(h)});
    const std::string text_frame = tk.child(box);
    b.inner = Obj(str(text_frame));
    tk.call({tk.w.frame, b.inner, tk.w.bg, str(bg), tk.w.width, num(w), tk.w.height, num(h)});
    tk.call({tk.w.place, b.frame, tk.w.x, num(x), tk.w.y, num(y)});
    tk.call({tk.w.pack, tk.w.propagate, b.inner, tk.w.zero});
    tk.call({tk.w.pack, b.inner});
    b.vars.push_back(new_var(tk, str("")));
    return b;
}

void display_text_box(Tk& tk, CanvasWidget& b, std::string_view text, Tcl_Obj* font, const char* color) {
    // Here `canvas` holds the entry. Its -width counts characters, but place then fixes its size
    // at width x height pixels. Setting the variable last fills the entry through -textvariable.
    b.canvas = Obj(str(tk.child(Tcl_GetString(b.inner))));
    tk.call({tk.w.entry, b.canvas, tk.w.font, font, tk.w.fg, str(color), tk.w.width, num(b.width), tk.w.show,
             tk.w.empty, tk.w.state, tk.w.normal, tk.w.textvariable, b.vars.front()});
    tk.call({tk.w.place, b.canvas, tk.w.width, num(b.width), tk.w.height, num(b.height)});
    tk.set_var(b.vars.front(), str(text));
}

CanvasWidget make_spin_box(Tk& tk, std::string_view parent, const char* bg, const char* fg, int x, int y, int w,
                           int h) {
    // The frame is sized and placed, while the spin box is only created; display_spinner places it
    // later. Its variable starts empty.
    CanvasWidget s;
    const std::string frame = tk.child(parent);
    s.frame = Obj(str(frame));
    s.width = w;
    s.height = h;
    tk.call({tk.w.frame, s.frame, tk.w.height, num(h), tk.w.width, num(w)});
    s.canvas = Obj(str(tk.child(frame)));
    tk.call({tk.w.place, s.frame, tk.w.x, num(x), tk.w.y, num(y), tk.w.height, num(h), tk.w.width, num(w)});
    tk.call({tk.w.spinbox, s.canvas, tk.w.bg, str(bg), tk.w.fg, str(fg)});
    s.vars.push_back(new_var(tk, str("")));
    return s;
}

void display_spinner(Tk& tk, CanvasWidget& s, int from, int to, int increment, const char* justify, int value) {
    // The variable is set before -textvariable links it, so the spin box shows the value, such as
    // 42 within 0..100, as soon as it is linked. The box is then placed at 0,0, filling the frame.
    tk.set_var(s.vars.front(), num(value));
    tk.call({s.canvas, tk.w.configure, tk.w.from, num(from), tk.w.to, num(to), tk.w.justify, str(justify),
             tk.w.textvariable, s.vars.front(), tk.w.increment, num(increment)});
    tk.call({tk.w.place, s.canvas, tk.w.x, tk.w.zero, tk.w.y, tk.w.zero, tk.w.height, num(s.height), tk.w.width,
             num(s.width)});
}

CanvasWidget make_listbox(Tk& tk, std::string_view parent, const char* bg, int x, int y, int w, int h) {
    // The outer frame is placed at w x h. The inner frame is packed to expand and fill it, with
    // propagation off. The list box is created as the inner frame's child but packed only by
    // display_listbox.
    CanvasWidget l;
    const std::string list_frame = tk.child(parent);
    l.frame = Obj(str(list_frame));
    tk.call({tk.w.frame, l.frame});
    const std::string frame = tk.child(list_frame);
    l.inner = Obj(str(frame));
    l.canvas = Obj(str(tk.child(frame)));
    tk.call({tk.w.place, l.frame, tk.w.x, num(x), tk.w.y, num(y), tk.w.width, num(w), tk.w.height, num(h)});
    tk.call({tk.w.frame, l.inner});
    tk.call({tk.w.pack, l.inner, tk.w.expand, tk.w.one, tk.w.opt_fill, tk.w.both});
    tk.call({tk.w.pack, tk.w.propagate, l.inner, tk.w.zero});
    tk.call({tk.w.listbox, l.canvas, tk.w.bg, str(bg)});
    return l;
}

void display_listbox(Tk& tk, CanvasWidget& l, const std::vector<std::string>& items, Tcl_Obj* font,
                     const char* color) {
    // The items go into a new global list variable bound through -listvariable. The scrollbar and
    // the list box are linked both ways: the scrollbar's command is "<listbox> yview", and the
    // list box's -yscrollcommand is "<scrollbar> set".
    Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
    for (const std::string& s : items) Tcl_ListObjAppendElement(nullptr, list, str(s));
    l.vars.push_back(new_var(tk, list));
    const Obj scrollbar(str(tk.child(Tcl_GetString(l.inner))));
    Tcl_Obj* yview[2] = {l.canvas, tk.w.yview};
    tk.call({tk.w.scrollbar, scrollbar, tk.w.orient, tk.w.vertical, tk.w.command, Tcl_NewListObj(2, yview)});
    Tcl_Obj* set[2] = {scrollbar, tk.w.set};
    tk.call({l.canvas, tk.w.configure, tk.w.listvariable, l.vars.back(), tk.w.font, font, tk.w.yscrollcommand,
             Tcl_NewListObj(2, set), tk.w.fg, str(color)});
    tk.call({tk.w.winfo, tk.w.manager, l.canvas});  // not packed yet
    // The scrollbar is packed first on the right, so it keeps its width while the list box expands
    // into the rest.
    tk.call({tk.w.pack, scrollbar, tk.w.side, tk.w.right, tk.w.opt_fill, tk.w.both});
    tk.call({tk.w.pack, l.canvas, tk.w.side, tk.w.left, tk.w.opt_fill, tk.w.both, tk.w.expand, tk.w.one});
}

CanvasWidget make_table(Tk& tk, std::string_view parent, int x, int y, int w, int h,
                        const std::vector<std::string>& columns, int column_w) {
    CanvasWidget t;
    // The tree view's path is stored as frame, which destroy removes. The root column is given
    // width 0, no stretch and an empty heading. Each named column is column_w wide, and its
    // heading is anchored west; on the mixed screen that is 116 / 2 = 58 per column.
    t.frame = Obj(str(tk.child(parent)));
    tk.call({tk.w.treeview, t.frame});
    tk.call({tk.w.place, t.frame, tk.w.x, num(x), tk.w.y, num(y), tk.w.width, num(w), tk.w.height, num(h)});
    Tcl_Obj* names = Tcl_NewListObj(0, nullptr);
    for (const std::string& c : columns) Tcl_ListObjAppendElement(nullptr, names, str(c));
    tk.call({t.frame, tk.w.configure, tk.w.columns, names});
    tk.call({t.frame, tk.w.column, tk.w.root_column, tk.w.width, tk.w.zero, tk.w.stretch, tk.w.zero});
    tk.call({t.frame, tk.w.heading, tk.w.root_column, tk.w.opt_text, tk.w.empty, tk.w.anchor, tk.w.center});
    for (const std::string& c : columns) {
        tk.call({t.frame, tk.w.column, str(c), tk.w.anchor, str("w"), tk.w.width, num(column_w)});
        tk.call({t.frame, tk.w.heading, str(c), tk.w.opt_text, str(c), tk.w.anchor, str("w")});
    }
    return t;
}

CanvasWidget make_combobox(Tk& tk, std::string_view parent, int x, int y, int w, int h) {
    CanvasWidget c;
    // The variable exists before the combo box names it in -textvariable.
    c.vars.push_back(new_var(tk, str("")));
    c.frame = Obj(str(tk.child(parent)));
    tk.call({tk.w.combobox, c.frame, tk.w.textvariable, c.vars.front()});
    tk.call({tk.w.place, c.frame, tk.w.x, num(x), tk.w.y, num(y), tk.w.width, num(w), tk.w.height, num(h)});
    return c;
}

// A combo box's drop-down list is checked before its choices or height
// change: the rows it would show (its height, or every choice), each a line
// of TkTextFont, must fit what X takes.
void check_drop_down(Tk& tk, Tcl_Obj* height, Tcl_Obj* values) {
    // A height that is not an integer, or values that are not a list, end the check without
    // measuring. A height of 0 or below, or more than the choices, falls back to the number of
    // choices, so height 10 with three choices gives 3 rows. With no choices nothing is measured;
    // otherwise the text font's line spacing is queried, and the result is not used.
    int rows = 0;
    int choices = 0;
    if (Tcl_GetIntFromObj(nullptr, height, &rows) != TCL_OK || Tcl_ListObjLength(nullptr, values, &choices) != TCL_OK)
        return;
    if (rows <= 0 || rows > choices) rows = choices;
    if (rows == 0) return;
    tk.call({tk.w.font_cmd, tk.w.metrics, tk.w.text_font, tk.w.linespace});
}

void combobox_values(Tk& tk, CanvasWidget& c, Tcl_Obj* values) {
    // `keep` holds the list for the whole function, so a fresh list passed in stays alive until
    // configure has used it and is released afterwards. The cget result is the interpreter's and
    // is read by check_drop_down before the next call replaces it.
    Obj keep(values);
    check_drop_down(tk, tk.call({c.frame, tk.w.cget, tk.w.height}), values);
    tk.call({c.frame, tk.w.configure, tk.w.opt_values, values});
}

void display_combobox(Tk& tk, CanvasWidget& c, Tcl_Obj* values, Tcl_Obj* font, const char* state) {
    // Same check as combobox_values; then values, font and state go in one configure.
    Obj keep(values);
    check_drop_down(tk, tk.call({c.frame, tk.w.cget, tk.w.height}), values);
    tk.call({c.frame, tk.w.configure, tk.w.opt_values, values, tk.w.font, font, tk.w.state, str(state)});
}

CanvasWidget make_progressbar(Tk& tk, std::string_view parent, int x, int y, int w, int h) {
    // Placed without a size: the visible length comes from -length in display_progressbar.
    CanvasWidget p;
    p.width = w;
    p.height = h;
    p.frame = Obj(str(tk.child(parent)));
    tk.call({tk.w.progressbar, p.frame});
    tk.call({tk.w.place, p.frame, tk.w.x, num(x), tk.w.y, num(y)});
    return p;
}

void display_progressbar(Tk& tk, CanvasWidget& p, const std::string& style, const char* trough, const char* bar,
                         int maximum, int value) {
    // The two winfo rgb calls throw on an unknown colour and otherwise have no effect. Each call
    // switches the whole application's ttk theme to alt before configuring the named style, such
    // as "bar8.Horizontal.TProgressbar". The bar then uses that style in indeterminate mode.
    const Obj trough_obj(str(trough)), bar_obj(str(bar)), style_obj(str(style));
    tk.call({tk.w.winfo, tk.w.rgb, p.frame, trough_obj});
    tk.call({tk.w.winfo, tk.w.rgb, p.frame, bar_obj});
    tk.call({tk.w.ttk_style, tk.w.theme, tk.w.use, tk.w.alt});
    tk.call({tk.w.ttk_style, tk.w.configure, style_obj, tk.w.troughcolor, trough_obj, tk.w.background, bar_obj});
    tk.call({p.frame, tk.w.configure, tk.w.orient, tk.w.horizontal, tk.w.mode, tk.w.indeterminate, tk.w.length,
             num(p.width), tk.w.opt_value, num(value), tk.w.maximum, num(maximum), tk.w.style, style_obj});
}

// ---- The calendar ----

namespace chr = std::chrono;

namespace {

// Six weeks of seven days: a 31-day month starting on Saturday needs 6 + 31 = 37 cells.
constexpr unsigned kCells = 42;
constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kWeekdayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

chr::year_month_day ymd(CalendarDate d) {
    return chr::year(d.year) / chr::month(static_cast<unsigned>(d.month)) / chr::day(static_cast<unsigned>(d.day));
}

}  // namespace

// Stale is the first enumerator, so a value-initialised look is {0, Stale}. No computed look
// equals it, which is why filling looks with {} forces refresh to reconfigure every cell.
enum class Look { Stale, Blank, Day, Disabled, Selected, SelectedDisabled };

// The month view's windows, colours and state, shared through CanvasWidget::calendar. looks holds
// the day number and look last sent to each cell, and refresh skips any cell whose wanted look
// already matches.
struct CalendarParts {
    Obj cal, prev, next, title;
    std::array<Obj, 7> weekdays;
    std::array<Obj, kCells> cells;
    std::array<std::pair<unsigned, Look>, kCells> looks{};
    Obj hour_sb, min_sb, sec_sb;
    chr::year_month_day selected;
    chr::year_month shown;
    std::optional<chr::year_month_day> min, max;
    bool prev_enabled = true, next_enabled = true;
    Obj bg{str("#ffffff")}, fg{str("#000000")}, disabled_fg{str("#a0a0a0")};
    Obj selected_bg{str("#2b6cb0")}, selected_fg{str("#ffffff")};

    // A missing bound places no limit on that side.
    bool pickable(chr::year_month_day d) const { return (!min || d >= *min) && (!max || d <= *max); }
    std::pair<unsigned, Look> look_of(unsigned cell) const {
        // offset is the weekday of the 1st, with Sunday as 0, and cell i shows day i - offset + 1.
        // May 2024 starts on a Wednesday, so offset is 3: cells 0 to 2 are blank, cell 3 is day 1,
        // cell 17 is day 15, cell 33 is day 31, and cells 34 to 41 are blank.
        const int offset = static_cast<int>(chr::weekday(chr::sys_days(shown / chr::day(1))).c_encoding());
        const int day = static_cast<int>(cell) - offset + 1;
        const int days = static_cast<int>(static_cast<unsigned>((shown / chr::last).day()));
        if (day < 1 || day > days) return {0, Look::Blank};
        const chr::year_month_day d = shown / chr::day(static_cast<unsigned>(day));
        const bool off = !pickable(d), sel = d == selected;
        return {static_cast<unsigned>(day), sel ? (off ? Look::SelectedDisabled : Look::Selected)
                                                : (off ? Look::Disabled : Look::Day)};
    }
    const Obj& cell_fg(Look l) const {
        // The disabled foreground wins over the selected one, while a selected day keeps the
        // selected background even when disabled.
        return l == Look::Disabled || l == Look::SelectedDisabled ? disabled_fg
               : l == Look::Selected                              ? selected_fg
                                                                  : fg;
    }
    const Obj& cell_bg(Look l) const { return l == Look::Selected || l == Look::SelectedDisabled ? selected_bg : bg; }
    // Day 0 marks a blank cell and shows an empty string.
    static Tcl_Obj* cell_text(unsigned day) { return day ? Tcl_NewIntObj(static_cast<int>(day)) : str(""); }
    bool can_go_back() const {
        // The previous month must lie in year 1 or later, and its last day must not fall before
        // min. With May 2024 shown and min at 1 May 2024, 30 April fails, so the back button is
        // disabled.
        const chr::year_month to = shown - chr::months(1);
        return to.year() >= chr::year(1) && (!min || to / chr::last >= *min);
    }
    bool can_go_forward() const {
        // With May 2024 shown and max at 31 May 2024, 1 June is past max, so the forward button is
        // disabled.
        const chr::year_month to = shown + chr::months(1);
        return to.year() <= chr::year(9999) && (!max || to / chr::day(1) <= *max);
    }
    void refresh(Tk& tk) {
        // Only cells whose day or look changed are reconfigured, and each button only when its
        // state flips. prev_enabled and next_enabled start true, matching buttons created in the
        // normal state.
        for (unsigned i = 0; i < kCells; ++i) {
            const auto want = look_of(i);
            if (want == looks[i]) continue;
            tk.call({cells[i], tk.w.configure, tk.w.opt_text, cell_text(want.first), tk.w.fg, cell_fg(want.second),
                     tk.w.bg, cell_bg(want.second)});
            looks[i] = want;
        }
        if (const bool on = can_go_back(); on != prev_enabled) {
            tk.call({prev, tk.w.configure, tk.w.state, on ? tk.w.normal : tk.w.disabled});
            prev_enabled = on;
        }
        if (const bool on = can_go_forward(); on != next_enabled) {
            tk.call({next, tk.w.configure, tk.w.state, on ? tk.w.normal : tk.w.disabled});
            next_enabled = on;
        }
    }
    // For example "May 2024".
    std::string title_text() const {
        return std::string(kMonthNames[static_cast<unsigned>(shown.month()) - 1]) + " " +
               std::to_string(static_cast<int>(shown.year()));
    }
};

void destroy_month_view(Tk& tk, const CalendarParts& p) {
    // The destroy is evaluated directly instead of through call, so a failure clears the
    // interpreter's result instead of throwing.
    Tcl_Obj* words[2] = {tk.w.destroy, p.cal};
    for (Tcl_Obj* o : words) Tcl_IncrRefCount(o);
    if (Tcl_EvalObjv(tk.interp(), 2, words, TCL_EVAL_GLOBAL) != TCL_OK) Tcl_ResetResult(tk.interp());
    for (Tcl_Obj* o : words) Tcl_DecrRefCount(o);
}

CanvasWidget make_calendar(Tk& tk, std::string_view parent, const char* bg, int x, int y, int w, int h,
                           CalendarDate date) {
    // Builds the outer frame, then the month view (navigation row, weekday header, six rows of day
    // cells), then the time row of three spin boxes. The shown month starts at the selected date's
    // month.
    CanvasWidget c;
    auto p = std::make_shared<CalendarParts>();
    c.calendar = p;
    const std::string frame = tk.child(parent);
    c.frame = Obj(str(frame));
    tk.call({tk.w.frame, c.frame});
    tk.call({tk.w.place, c.frame, tk.w.x, num(x), tk.w.y, num(y), tk.w.width, num(w), tk.w.height, num(h)});

    // The month view.
    const std::string cal = tk.child(frame);
    p->cal = Obj(str(cal));
    p->selected = ymd(date);
    p->shown = p->selected.year() / p->selected.month();
    tk.call({tk.w.frame, p->cal, tk.w.bg, p->bg});
    p->prev = Obj(str(cal + ".prev"));
    p->next = Obj(str(cal + ".next"));
    p->title = Obj(str(cal + ".title"));
    tk.call({tk.w.button, p->prev, tk.w.opt_text, tk.w.lt, tk.w.bg, p->bg, tk.w.fg, p->fg, tk.w.highlightbackground,
             p->bg});
    tk.call({tk.w.label, p->title, tk.w.opt_text, str(p->title_text()), tk.w.bg, p->bg, tk.w.fg, p->fg});
    tk.call({tk.w.button, p->next, tk.w.opt_text, tk.w.gt, tk.w.bg, p->bg, tk.w.fg, p->fg, tk.w.highlightbackground,
             p->bg});
    // bind installs a command for tk.w.invoke. Reading that binding back returns the script just
    // bound, which becomes the button's -command; it is wrapped in an Obj because the next call
    // replaces the interpreter's result.
    for (const Obj* b : {&p->prev, &p->next}) {
        c.commands.push_back(bind(tk, *b, tk.w.invoke, true));
        Obj cmd(tk.call({tk.w.bind, *b, tk.w.invoke}));
        tk.call({*b, tk.w.configure, tk.w.command, cmd});
    }
    tk.call({tk.w.grid, p->prev, p->title, tk.w.dash, tk.w.dash, tk.w.dash, tk.w.dash, p->next, tk.w.sticky,
             tk.w.nsew});
    for (unsigned d = 0; d < 7; ++d) {
        p->weekdays[d] = Obj(str(cal + ".w" + std::to_string(d)));
        tk.call({tk.w.label, p->weekdays[d], tk.w.opt_text, str(kWeekdayNames[d]), tk.w.bg, p->bg, tk.w.fg, p->fg});
    }
    const auto& wd = p->weekdays;
    tk.call({tk.w.grid, wd[0], wd[1], wd[2], wd[3], wd[4], wd[5], wd[6], tk.w.sticky, tk.w.nsew});
    // Each cell starts with its computed look, and looks records it, so the refresh that follows
    // leaves cells alone. Every cell also gets a bound command for tk.w.button1.
    for (unsigned i = 0; i < kCells; ++i) {
        p->cells[i] = Obj(str(cal + ".d" + std::to_string(i)));
        const auto look = p->look_of(i);
        tk.call({tk.w.label, p->cells[i], tk.w.width, num(3), tk.w.opt_text, CalendarParts::cell_text(look.first),
                 tk.w.fg, p->cell_fg(look.second), tk.w.bg, p->cell_bg(look.second)});
        p->looks[i] = look;
        c.commands.push_back(bind(tk, p->cells[i], tk.w.button1, true));
    }
    // Rows start at cells 0, 7, ..., 35, giving six grid rows of seven.
    for (unsigned r = 0; r < kCells; r += 7) {
        const auto& d = p->cells;
        tk.call({tk.w.grid, d[r], d[r + 1], d[r + 2], d[r + 3], d[r + 4], d[r + 5], d[r + 6], tk.w.sticky, tk.w.nsew});
    }
    // The columns named by tk.w.week_columns share one weight and one uniform group, so they size
    // alike.
    tk.call({tk.w.grid, tk.w.columnconfigure, p->cal, tk.w.week_columns, tk.w.weight, tk.w.one, tk.w.uniform,
             tk.w.day});
    p->refresh(tk);

    // The host's colour behind the texts.
    const Obj back(str(bg));
    // winfo rgb throws if the host colour cannot be parsed, before that colour is applied
    // anywhere.
    tk.call({tk.w.winfo, tk.w.rgb, p->cal, back});
    p->bg = back;
    tk.call({p->cal, tk.w.configure, tk.w.bg, p->bg});
    for (const Obj* b : {&p->prev, &p->next})
        tk.call({*b, tk.w.configure, tk.w.bg, p->bg, tk.w.fg, p->fg, tk.w.highlightbackground, p->bg});
    tk.call({p->title, tk.w.configure, tk.w.bg, p->bg, tk.w.fg, p->fg});
    for (const Obj& d : p->weekdays) tk.call({d, tk.w.configure, tk.w.bg, p->bg, tk.w.fg, p->fg});
    // Every cell was drawn on the old background, so the looks are reset and refresh sends every
    // cell again with the new one.
    p->looks.fill({});
    p->refresh(tk);
    tk.call({tk.w.pack, p->cal});

    // The time row.
    const std::string time_frame = tk.child(frame);
    // The time row is packed below the month view.
    tk.call({tk.w.frame, str(time_frame)});
    tk.call({tk.w.pack, str(time_frame)});
    // Three variables in the order hour, minute, second; display_calendar sets c.vars[0..2] in
    // that order.
    for (int v = 0; v < 3; ++v) c.vars.push_back(new_var(tk, str("")));
    const std::string inputs = tk.child(time_frame);
    tk.call({tk.w.frame, str(inputs)});
    tk.call({tk.w.pack, str(inputs)});
    p->hour_sb = Obj(str(tk.child(inputs)));
    // The hour box is read-only, so only its arrows change it; minutes and seconds accept typing.
    // All three wrap around at their ends.
    tk.call({tk.w.spinbox, p->hour_sb, tk.w.from, tk.w.zero, tk.w.to, num(23), tk.w.wrap, Tcl_NewBooleanObj(1),
             tk.w.textvariable, c.vars[0], tk.w.width, num(2), tk.w.state, tk.w.readonly, tk.w.justify, tk.w.center});
    p->min_sb = Obj(str(tk.child(inputs)));
    tk.call({tk.w.spinbox, p->min_sb, tk.w.from, tk.w.zero, tk.w.to, num(59), tk.w.wrap, Tcl_NewBooleanObj(1),
             tk.w.textvariable, c.vars[1], tk.w.width, num(2), tk.w.justify, tk.w.center});
    p->sec_sb = Obj(str(tk.child(inputs)));
    tk.call({tk.w.spinbox, p->sec_sb, tk.w.from, tk.w.zero, tk.w.to, num(59), tk.w.wrap, Tcl_NewBooleanObj(1),
             tk.w.textvariable, c.vars[2], tk.w.width, num(2), tk.w.justify, tk.w.center});
    for (const Obj* sb : {&p->hour_sb, &p->min_sb, &p->sec_sb})
        tk.call({tk.w.pack, *sb, tk.w.side, tk.w.left, tk.w.expand, num(2)});
    return c;
}

void display_calendar(Tk& tk, CanvasWidget& c, Tcl_Obj* font, const char* fg, CalendarDate min, CalendarDate max,
                      int hour, int minute, int second) {
    // Requires make_calendar's parts. The font goes to every label and button, the foreground to
    // the fixed parts, and the bounds to the day cells, which then refresh. With 15 May 2024
    // selected and bounds 1 to 31 May, every day is pickable, cell 17 shows Selected, and both
    // navigation buttons end up disabled.
    CalendarParts& p = *c.calendar;
    // The calendar takes the font by its text, as one more option value.
    const Obj font_text(str(Tcl_GetString(font)));
    const Obj fore(str(fg));
    // The two colour lookups and the font query only check their values: a bad one throws and
    // stops the display.
    tk.call({tk.w.winfo, tk.w.rgb, p.cal, fore});
    tk.call({tk.w.winfo, tk.w.rgb, p.cal, tk.w.red});
    tk.call({tk.w.font_cmd, tk.w.actual, font_text});
    tk.call({p.cal, tk.w.configure, tk.w.cursor, tk.w.hand1});
    for (const Obj* w : {&p.title, &p.prev, &p.next}) tk.call({*w, tk.w.configure, tk.w.font, font_text});
    for (const Obj& w : p.weekdays) tk.call({w, tk.w.configure, tk.w.font, font_text});
    for (const Obj& w : p.cells) tk.call({w, tk.w.configure, tk.w.font, font_text});
    p.fg = fore;
    // Days outside the bounds now use the word object tk.w.red as their foreground.
    p.disabled_fg = tk.w.red;
    for (const Obj* b : {&p.prev, &p.next})
        tk.call({*b, tk.w.configure, tk.w.bg, p.bg, tk.w.fg, p.fg, tk.w.highlightbackground, p.bg});
    tk.call({p.title, tk.w.configure, tk.w.bg, p.bg, tk.w.fg, p.fg});
    for (const Obj& d : p.weekdays) tk.call({d, tk.w.configure, tk.w.bg, p.bg, tk.w.fg, p.fg});
    // The cells' foreground changed, so every look is reset and the refresh that follows
    // reconfigures all 42 cells.
    p.looks.fill({});
    p.min = ymd(min);
    p.max = ymd(max);
    p.refresh(tk);
    // The spin boxes get the font object itself, not its text.
    for (const Obj* sb : {&p.hour_sb, &p.min_sb, &p.sec_sb}) tk.call({*sb, tk.w.configure, tk.w.font, font});
    tk.set_var(c.vars[0], num(hour));
    tk.set_var(c.vars[1], num(minute));
    tk.set_var(c.vars[2], num(second));
}

MixedFonts mixed_fonts(Tk& tk) {
    // The bold title font and the regular cell font, both from the shared font cache.
    return {tk.font(kFontFamily, kTitleFontSize, true, false), tk.font(kFontFamily, kMixedFontSize, false, false)};
}

namespace {

// The panel's widget of the other classes, which the panels take in turn.
CanvasWidget mixed_extra(Tk& tk, const MixedFonts& fonts, const std::string& win, int p) {
    // Panel p takes kind p % 10, so panels 0 and 10 get check boxes, 8 and 18 progress bars, and 9
    // and 19 calendars. Every extra sits at 130,146 inside its panel and is 116 wide; the one-line
    // fields are 24 tall.
    constexpr int x = kMixedExtraX, y = kMixedExtraY, w = kMixedExtraW, h = kMixedExtraH;
    switch (mixed_extra_kind(p)) {
        case MixedExtra::CheckBox: {
            CanvasWidget c = make_check_box(tk, win, kMixedPanelBg, x, y, w, h, false);
            display_checkbox(tk, c, "Check", fonts.cell, kForeColor);
            return c;
        }
        case MixedExtra::RadioGroup: {
            CanvasWidget c = make_radio_group(tk, win, kMixedPanelBg, x, y, w, h, 1);
            display_radiobutton(tk, c, 1, "One", fonts.cell, kForeColor, kMixedPanelBg);
            display_radiobutton(tk, c, 2, "Two", fonts.cell, kForeColor, kMixedPanelBg);
            return c;
        }
        case MixedExtra::PictureBox: {
            CanvasWidget c = make_picture_box(tk, win, kMixedPanelBg, x, y, w, h);
            display_picture(tk, c, kLabelImage, kLabelImageSize, kLabelImageSize, 0, 0);
            return c;
        }
        case MixedExtra::TextBox: {
            CanvasWidget c = make_text_box(tk, win, kMixedFieldBg, x, y, w, kMixedFieldH);
            display_text_box(tk, c, "Text", fonts.cell, kForeColor);
            return c;
        }
        case MixedExtra::SpinBox: {
            CanvasWidget c = make_spin_box(tk, win, kMixedFieldBg, kForeColor, x, y, w, kMixedFieldH);
            display_spinner(tk, c, 0, 100, 1, "left", 42);
            return c;
        }
        case MixedExtra::Listbox: {
            CanvasWidget c = make_listbox(tk, win, kMixedFieldBg, x, y, w, h);
            display_listbox(tk, c, {kMixedItems[0], kMixedItems[1], kMixedItems[2]}, fonts.cell, kForeColor);
            return c;
        }
        case MixedExtra::Table:
            return make_table(tk, win, x, y, w, h, {kMixedTableColumns[0], kMixedTableColumns[1]}, w / 2);
        case MixedExtra::Combobox: {
            CanvasWidget c = make_combobox(tk, win, x, y, w, kMixedFieldH);
            Tcl_Obj* items[3] = {str(kMixedItems[0]), str(kMixedItems[1]), str(kMixedItems[2])};
            display_combobox(tk, c, Tcl_NewListObj(3, items), fonts.cell, "readonly");
            return c;
        }
        case MixedExtra::ProgressBar: {
            CanvasWidget c = make_progressbar(tk, win, x, y, w, kMixedFieldH);
            // The style is named after the panel, so panel 8's bar uses
            // "bar8.Horizontal.TProgressbar" and each bar has a style of its own.
            display_progressbar(tk, c, mixed_bar_id(p) + ".Horizontal.TProgressbar", kButtonBg, kPanelBg, 100, 40);
            return c;
        }
        case MixedExtra::Calendar: {
            CanvasWidget c = make_calendar(tk, win, kMixedFieldBg, x, y, w, h, {2024, 5, 15});
            display_calendar(tk, c, fonts.cell, kForeColor, {2024, 5, 1}, {2024, 5, 31}, 10, 30, 0);
            return c;
        }
    }
    // Reached only for a value outside the ten enumerators.
    throw std::logic_error("floor: no such widget on the mixed screen");
}

}  // namespace

Mixed build_mixed(Tk& tk, const MixedFonts& fonts) {
    // Each of the 20 panels, in row-major order, gets a frame, a title, 12 buttons, 3 text labels,
    // 3 icon labels and one extra widget: 21 entries, 420 in all, which is what the reserve makes
    // room for. The panel is stored as a CanvasWidget holding only its frame, so destroy can
    // remove it.
    Mixed m;
    m.widgets.reserve(kMixedWidgets);
    for (int p = 0; p < kMixedPanels; ++p) {
        // Panel 7 is in column 2, row 1, so it is placed at x = 5 + 2 * 255 = 515 and y = 5 + 197
        // = 202.
        Panel panel = make_panel(tk, ".", kMixedPanelBg, mixed_x(p), mixed_y(p), kMixedPanelW, kMixedPanelH);
        const std::string win = Tcl_GetString(panel.frame);
        CanvasWidget as_widget;
        as_widget.frame = panel.frame;
        m.widgets.push_back(std::move(as_widget));

        CanvasWidget title = make_label(tk, win, kMixedPanelBg, 0, 0, kMixedPanelW, kTitleH);
        // The title is centred at (125, 12) in its 250x24 label.
        display_text(tk, title, "Panel " + std::to_string(p), kMixedPanelW / 2, kTitleH / 2, fonts.title);
        m.widgets.push_back(std::move(title));
        for (int j = 0; j < kMixedButtons; ++j) {
            // Button j goes in column j % 4 and row j / 4, so button 5 is placed at x = 4 + 61 =
            // 65 and y = 28 + 30 = 58.
            CanvasWidget b = make_button(tk, win, kButtonBg, 4 + (j % kMixedButtonColumns) * kMixedButtonStepX,
                                         kMixedButtonsTop + (j / kMixedButtonColumns) * kMixedButtonStepY,
                                         kMixedButtonW, kMixedButtonH);
            display_text(tk, b, "Button " + std::to_string(j), kMixedButtonW / 2, kMixedButtonH / 2, fonts.cell);
            m.widgets.push_back(std::move(b));
        }
        for (int k = 0; k < kMixedTexts; ++k) {
            CanvasWidget l =
                make_label(tk, win, kMixedPanelBg, 4 + k * kMixedTextStepX, kMixedTextsTop, kMixedTextW, kMixedTextH);
            display_text(tk, l, "Text " + std::to_string(k), kMixedTextW / 2, kMixedTextH / 2, fonts.cell);
            m.widgets.push_back(std::move(l));
        }
        for (int k = 0; k < kMixedIcons; ++k) {
            CanvasWidget l =
                make_label(tk, win, kMixedPanelBg, 4 + k * kMixedIconStepX, kMixedIconsTop, kMixedIconW, kMixedIconH);
            display_image(tk, l, kLabelImage, kLabelImageSize, kLabelImageSize, 0, 0);
            m.widgets.push_back(std::move(l));
        }
        m.widgets.push_back(mixed_extra(tk, fonts, win, p));
    }
    return m;
}

void tear_down(Tk& tk, Mixed& m) {
    // Entries are destroyed from the back, so each panel's widgets go before its own frame. An
    // entry is popped only after destroy returns, so if destroy throws, the failing widget stays
    // in the list.
    while (!m.widgets.empty()) {
        destroy(tk, m.widgets.back());
        m.widgets.pop_back();
    }
}

}  // namespace bench::lean
