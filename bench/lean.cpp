#include "lean.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <tk.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench::lean {

// ---- The application ----

struct Tk::Font {
    Obj description;
    Tk_Font font;
    Font* next;
};

Words Tk::make_words() {
    return Words{
#define VISTREL_LEAN_WORD(name, text) Obj(str(text)),
        VISTREL_LEAN_WORDS(VISTREL_LEAN_WORD)
#undef VISTREL_LEAN_WORD
    };
}

Tk::Tk() : w(make_words()) {
    Tcl_FindExecutable(nullptr);
    interp_ = Tcl_CreateInterp();
    if (Tcl_Init(interp_) != TCL_OK || Tk_Init(interp_) != TCL_OK)
        throw std::runtime_error(std::string("floor: Tk does not start: ") + Tcl_GetStringResult(interp_));
    call({w.wm, w.geometry, w.root,
          str(std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "+0+0")});
    call({w.wm, w.title, w.root, str("floor")});
    call({w.root, w.configure, w.bg, str(kScreenBg)});
    // Every new text item starts in TkDefaultFont: held, so that making one
    // never builds the font again.
    default_font_ = Tk_AllocFontFromObj(interp_, Tk_MainWindow(interp_), Obj(str("TkDefaultFont")));
    settle();
}

Tk::~Tk() {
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

Tcl_Obj* Tk::call(std::initializer_list<Tcl_Obj*> words) {
    Tcl_Obj* const* objv = words.begin();
    for (Tcl_Obj* o : words) Tcl_IncrRefCount(o);
    const int rc = Tcl_EvalObjv(interp_, static_cast<int>(words.size()), const_cast<Tcl_Obj**>(objv), TCL_EVAL_GLOBAL);
    for (Tcl_Obj* o : words) Tcl_DecrRefCount(o);
    if (rc != TCL_OK) throw std::runtime_error(std::string("floor: ") + Tcl_GetStringResult(interp_));
    return Tcl_GetObjResult(interp_);
}

void Tk::settle() { call({w.update}); }

std::string Tk::child(std::string_view parent) {
    std::string p(parent == "." ? "" : parent);
    p += ".v";
    p += std::to_string(++counter_);
    return p;
}

std::string Tk::photo_name() { return "::vistrel_photo" + std::to_string(++counter_); }
std::string Tk::var_name() { return "::vistrel_var" + std::to_string(++counter_); }

void Tk::set_var(Tcl_Obj* name, Tcl_Obj* value) {
    Tcl_IncrRefCount(value);
    Tcl_Obj* set = Tcl_ObjSetVar2(interp_, name, nullptr, value, TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG);
    Tcl_DecrRefCount(value);
    if (!set) throw std::runtime_error(std::string("floor: ") + Tcl_GetStringResult(interp_));
}

Tcl_Obj* Tk::get_var(Tcl_Obj* name) {
    Tcl_Obj* v = Tcl_ObjGetVar2(interp_, name, nullptr, TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG);
    if (!v) throw std::runtime_error(std::string("floor: ") + Tcl_GetStringResult(interp_));
    return v;
}

void Tk::unset_var(Tcl_Obj* name) { Tcl_UnsetVar2(interp_, Tcl_GetString(name), nullptr, TCL_GLOBAL_ONLY); }

Tcl_Obj* Tk::font(const char* family, int size, bool bold, bool italic) {
    // Called when a form is set up, never in a timed call: the caller keeps
    // the object it gets.
    Tcl_Obj* parts[] = {str("-size"),   num(size), str("-weight"), str(bold ? "bold" : "normal"),
                        str("-slant"),  str(italic ? "italic" : "roman"), str("-family"), str(family)};
    Obj description(Tcl_NewListObj(8, parts));
    const std::string text = Tcl_GetString(description);
    for (Font* f = fonts_; f; f = f->next)
        if (text == Tcl_GetString(f->description)) return f->description;
    Tk_Font font = Tk_AllocFontFromObj(interp_, Tk_MainWindow(interp_), description);
    if (!font) throw std::runtime_error(std::string("floor: ") + Tcl_GetStringResult(interp_));
    fonts_ = new Font{description, font, fonts_};
    return fonts_->description;
}

Tk& tk() {
    static Tk app;
    return app;
}

std::int64_t as_int(Tcl_Obj* o) {
    Tcl_WideInt v = 0;
    if (Tcl_GetWideIntFromObj(nullptr, o, &v) != TCL_OK) throw std::runtime_error("floor: not an integer");
    return v;
}

Case make_case(std::function<void(std::uint64_t)> op, std::shared_ptr<void> hold,
               std::function<void(std::uint64_t)> after) {
    return Case{std::move(op), std::move(after), [] { tk().settle(); }, std::move(hold)};
}

// ---- Placement arithmetic: calculate_coords for the nine alignments ----

namespace {

enum class Part { Start, Center, End };

struct Align {
    const char* name;
    const char* anchor;
    Part h;
    Part v;
};

constexpr Align kAligns[] = {
    {"TopLeft", "nw", Part::Start, Part::Start},           {"TopCenter", "n", Part::Center, Part::Start},
    {"TopRight", "ne", Part::End, Part::Start},            {"MiddleLeft", "w", Part::Start, Part::Center},
    {"MiddleCenter", "center", Part::Center, Part::Center}, {"MiddleRight", "e", Part::End, Part::Center},
    {"BottomLeft", "sw", Part::Start, Part::End},          {"BottomCenter", "s", Part::Center, Part::End},
    {"BottomRight", "se", Part::End, Part::End},
};

const Align& align_of(std::string_view name) {
    for (const Align& a : kAligns)
        if (name == a.name) return a;
    throw std::invalid_argument("floor: no alignment " + std::string(name));
}

// An item's box inside the area: halves as doubles truncated toward zero,
// 5 px in from the right edge.
std::int64_t item_coord(Part part, std::int64_t area, std::int64_t box, std::int64_t end_margin) {
    switch (part) {
        case Part::Start: return 0;
        case Part::Center: return static_cast<std::int64_t>(area / 2.0 - box / 2.0);
        case Part::End: return area - end_margin - box;
    }
    return 0;
}

// A point of the area (images): halves as doubles, 2 px in from the right.
Tcl_Obj* area_coord(Part part, int area, int end_margin) {
    switch (part) {
        case Part::Start: return num(0);
        case Part::Center: return real(area / 2.0);
        case Part::End: return num(area - end_margin);
    }
    return num(0);
}

std::int64_t create_item(Tk& tk, const CanvasWidget& c, Tcl_Obj* type) {
    return as_int(tk.call({c.canvas, tk.w.create, type, tk.w.zero, tk.w.zero}));
}

// The frame placed in its parent and the canvas packed in it: the common
// part of the button and label constructors, after their frame.
void fill_frame(Tk& tk, CanvasWidget& c, std::string_view frame, const char* bg, int x, int y, int w, int h) {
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
    void* p;
    ~Unref() {
        if (p) g_object_unref(p);
    }
};

// A JPEG shrunk 2x or more is decoded at the reduced scale: the loader asks
// libjpeg to shrink while it decodes.
void shrink_while_decoding(GdkPixbufLoader* loader, int src_w, int src_h, gpointer want) {
    const int* size = static_cast<const int*>(want);
    if (src_w >= 2 * size[0] || src_h >= 2 * size[1]) gdk_pixbuf_loader_set_size(loader, size[0], size[1]);
}

}  // namespace

// ---- Widgets ----

Panel make_panel(Tk& tk, std::string_view parent, const char* bg, int x, int y, int w, int h) {
    Panel p{Obj(str(tk.child(parent))), y};
    tk.call({tk.w.frame, p.frame, tk.w.bg, str(bg)});
    tk.call({p.frame, tk.w.configure, tk.w.bg, str(bg), tk.w.width, num(w), tk.w.height, num(h)});
    tk.call({tk.w.place, p.frame, tk.w.x, num(x), tk.w.y, num(y), tk.w.width, num(w), tk.w.height, num(h)});
    return p;
}

CanvasWidget make_button(Tk& tk, std::string_view parent, const char* bg, int x, int y, int w, int h,
                         bool border_enabled, int border_size, const char* border_color) {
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
    Tcl_Obj* box = tk.call({c.canvas, tk.w.bbox, num(c.text)});
    Tcl_Obj** v = nullptr;
    int n = 0;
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
    tk.call({c.canvas, tk.w.moveto, num(c.text), num(x), num(y)});
    tk.call({c.canvas, tk.w.itemconfigure, num(c.text), tk.w.anchor, tk.w.center, tk.w.opt_text, str(text),
             tk.w.fill, str(color), tk.w.font, font});
    align_text(tk, c, "MiddleCenter");
}

std::string load_image(Tk& tk, const char* file, int width, int height) {
    const std::string path = std::string("resources/") + file;
    gchar* data = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(path.c_str(), &data, &length, nullptr)) throw std::runtime_error("floor: no " + path);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    const bool jpeg = length >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
    const bool png = length >= 8 && std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) == 0;
    GdkPixbufLoader* loader = jpeg  ? gdk_pixbuf_loader_new_with_type("jpeg", nullptr)
                              : png ? gdk_pixbuf_loader_new_with_type("png", nullptr)
                                    : gdk_pixbuf_loader_new();
    Unref loader_ref{loader};
    int want[2] = {width, height};
    if (jpeg) g_signal_connect(loader, "size-prepared", G_CALLBACK(shrink_while_decoding), want);
    const bool ok = gdk_pixbuf_loader_write(loader, bytes, length, nullptr) && gdk_pixbuf_loader_close(loader, nullptr);
    g_free(data);
    GdkPixbuf* decoded = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (!decoded) throw std::runtime_error("floor: cannot decode " + path);
    Unref scaled_ref{nullptr};
    GdkPixbuf* scaled = decoded;
    if (gdk_pixbuf_get_width(decoded) != width || gdk_pixbuf_get_height(decoded) != height) {
        scaled = gdk_pixbuf_scale_simple(decoded, width, height, GDK_INTERP_BILINEAR);
        scaled_ref.p = scaled;
    }
    const std::string name = tk.photo_name();
    tk.call({tk.w.image, tk.w.create, tk.w.photo, str(name)});
    Tk_PhotoHandle photo = Tk_FindPhoto(tk.interp(), name.c_str());
    const int channels = gdk_pixbuf_get_n_channels(scaled);
    Tk_PhotoImageBlock block;
    block.pixelPtr = gdk_pixbuf_get_pixels(scaled);
    block.width = width;
    block.height = height;
    block.pitch = gdk_pixbuf_get_rowstride(scaled);
    block.pixelSize = channels;
    block.offset[0] = 0;
    block.offset[1] = 1;
    block.offset[2] = 2;
    block.offset[3] = channels == 4 ? 3 : channels;  // past the pixel: opaque
    if (Tk_PhotoPutBlock(tk.interp(), photo, &block, 0, 0, width, height, TK_PHOTO_COMPOSITE_SET) != TCL_OK)
        throw std::runtime_error(std::string("floor: ") + Tcl_GetStringResult(tk.interp()));
    return name;
}

void display_image(Tk& tk, CanvasWidget& c, const char* file, int width, int height, int x, int y) {
    c.photo = load_image(tk, file, width, height);
    c.image_w = width;
    c.image_h = height;
    tk.call({c.canvas, tk.w.moveto, num(c.image), num(x), num(y)});
    tk.call({c.canvas, tk.w.itemconfigure, num(c.image), tk.w.anchor, tk.w.center, tk.w.opt_image, str(c.photo)});
    const Align& a = align_of("MiddleRight");
    tk.call({c.canvas, tk.w.moveto, num(c.image), area_coord(a.h, width, 2), area_coord(a.v, height, 0)});
    tk.call({c.canvas, tk.w.itemconfigure, num(c.image), tk.w.anchor, str(a.anchor)});
}

void reload_image(Tk& tk, CanvasWidget& c, const char* file) {
    std::string photo = load_image(tk, file, c.image_w, c.image_h);
    tk.call({c.canvas, tk.w.itemconfig, num(c.image), tk.w.opt_image, str(photo)});
    std::swap(photo, c.photo);
    tk.call({tk.w.image, tk.w.delete_, str(photo)});
}

void destroy(Tk& tk, const CanvasWidget& c) {
    tk.call({tk.w.destroy, c.frame});
    if (!c.photo.empty()) tk.call({tk.w.image, tk.w.delete_, str(c.photo)});
}

MixedFonts mixed_fonts(Tk& tk) {
    return {tk.font(kFontFamily, kTitleFontSize, true, false), tk.font(kFontFamily, kMixedFontSize, false, false)};
}

Mixed build_mixed(Tk& tk, const MixedFonts& fonts) {
    Mixed m;
    m.widgets.reserve(kMixedWidgets);
    for (int p = 0; p < kMixedPanels; ++p) {
        Panel panel = make_panel(tk, ".", kMixedPanelBg, mixed_x(p), mixed_y(p), kMixedPanelW, kMixedPanelH);
        const std::string win = Tcl_GetString(panel.frame);
        CanvasWidget as_widget;
        as_widget.frame = panel.frame;
        m.widgets.push_back(std::move(as_widget));

        CanvasWidget title = make_label(tk, win, kMixedPanelBg, 0, 0, kMixedPanelW, kTitleH);
        display_text(tk, title, "Panel " + std::to_string(p), kMixedPanelW / 2, kTitleH / 2, fonts.title);
        m.widgets.push_back(std::move(title));
        for (int j = 0; j < kMixedButtons; ++j) {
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
    }
    return m;
}

void tear_down(Tk& tk, Mixed& m) {
    while (!m.widgets.empty()) {
        destroy(tk, m.widgets.back());
        m.widgets.pop_back();
    }
}

}  // namespace bench::lean
