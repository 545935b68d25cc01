// The floor: every scenario as the bare Tk work, the same Tcl commands that
// vistrel issues sent through one interpreter's Tcl_EvalObjv, with no vistrel
// object and no property store.

#include "harness.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <tk.h>

#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace bench {

// ---- The raw interpreter ----

void settle(Tcl_Interp* interp) {
    // Runs Tk's update once in the global scope, which handles pending events and idle work such
    // as redraws. The word is held for the evaluation and released after it, and the result code
    // is ignored.
    Tcl_Obj* update = word("update");
    Tcl_IncrRefCount(update);
    Tcl_EvalObjv(interp, 1, &update, TCL_EVAL_GLOBAL);
    Tcl_DecrRefCount(update);
}

// Tcl_FindExecutable sets up Tcl's library state before any interpreter exists. A failure in
// either Tcl_Init or Tk_Init throws with the interpreter's result as the reason.
RawTk::RawTk() {
    Tcl_FindExecutable(nullptr);
    interp_ = Tcl_CreateInterp();
    if (Tcl_Init(interp_) != TCL_OK || Tk_Init(interp_) != TCL_OK)
        throw std::runtime_error(std::string("floor: Tk does not start: ") + Tcl_GetStringResult(interp_));
    // Pins the root window to the screen size at the top-left corner, so a width of 800 and a
    // height of 600 would give "800x600+0+0".
    const std::string geometry = std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "+0+0";
    call({word("wm"), word("geometry"), word("."), word(geometry)});
    call({word("wm"), word("title"), word("."), word("floor")});
    call({word("."), word("configure"), word("-bg"), word(kScreenBg)});
    // Runs update last so the root window is shown and laid out before the first scenario runs.
    call({word("update")});
}

// Destroys the root window before deleting the interpreter, so Tk tears down its windows while the
// interpreter that owns them is still alive.
RawTk::~RawTk() {
    Tcl_Obj* destroy[] = {word("destroy"), word(".")};
    for (Tcl_Obj* w : destroy) Tcl_IncrRefCount(w);
    Tcl_EvalObjv(interp_, 2, destroy, TCL_EVAL_GLOBAL);
    for (Tcl_Obj* w : destroy) Tcl_DecrRefCount(w);
    Tcl_DeleteInterp(interp_);
}

// The words go into a 16-slot array, so a call carries at most 16 words. Each word is held for the
// evaluation and released after it, so words made just for this call are freed here.
Tcl_Obj* RawTk::call(std::initializer_list<Tcl_Obj*> words) {
    Tcl_Obj* objv[16];
    int n = 0;
    for (Tcl_Obj* w : words) {
        Tcl_IncrRefCount(w);
        objv[n++] = w;
    }
    const int rc = Tcl_EvalObjv(interp_, n, objv, TCL_EVAL_GLOBAL);
    for (int i = 0; i < n; ++i) Tcl_DecrRefCount(objv[i]);
    // The returned object is the interpreter's result. It is owned by the interpreter and changes
    // with the next evaluation, so callers such as as_int read it at once.
    if (rc != TCL_OK) throw std::runtime_error(std::string("floor: ") + Tcl_GetStringResult(interp_));
    return Tcl_GetObjResult(interp_);
}

// One counter serves every prefix, so names never repeat across kinds. With the counter at 4,
// fresh(".f") gives ".f5", and then fresh(".f5.c") gives ".f5.c6".
std::string RawTk::fresh(std::string_view prefix) {
    std::string name(prefix);
    name += std::to_string(++counter_);
    return name;
}

// A function-local static built on first use, so every floor scenario shares one interpreter and
// one root window.
RawTk& floor_tk() {
    static RawTk tk;
    return tk;
}

// ---- Placement arithmetic ----

namespace {

// Where an item sits along one axis: at the start, centred, or pushed to the end.
enum class Part { Start, Center, End };

// Ties each of the nine alignment names to its Tk anchor and to the part used on each axis.
struct Row {
    const char* name;
    const char* anchor;
    Part h;
    Part v;
};

constexpr Row kRows[] = {
    {"TopLeft", "nw", Part::Start, Part::Start},           {"TopCenter", "n", Part::Center, Part::Start},
    {"TopRight", "ne", Part::End, Part::Start},            {"MiddleLeft", "w", Part::Start, Part::Center},
    {"MiddleCenter", "center", Part::Center, Part::Center}, {"MiddleRight", "e", Part::End, Part::Center},
    {"BottomLeft", "sw", Part::Start, Part::End},          {"BottomCenter", "s", Part::Center, Part::End},
    {"BottomRight", "se", Part::End, Part::End},
};

// A linear search by exact name. An unknown alignment throws invalid_argument.
const Row& row_of(std::string_view align) {
    for (const Row& r : kRows)
        if (align == r.name) return r;
    throw std::invalid_argument("floor: no alignment " + std::string(align));
}

// Gives the box's top-left coordinate on one axis. Center halves both sizes as doubles and
// truncates toward zero: an area of 101 and a box of 40 give 50.5 - 20 = 30.5, so 30. End with a
// margin of 5, an area of 100 and a box of 40 gives 55.
std::int64_t item_coord(Part part, std::int64_t area, std::int64_t box, std::int64_t end_margin) {
    switch (part) {
        case Part::Start: return 0;
        case Part::Center: return static_cast<std::int64_t>(area / 2.0 - box / 2.0);
        case Part::End: return area - end_margin - box;
    }
    // Reached only if part holds a value outside the enum.
    return 0;
}

// Area placement of an image: the anchor point itself, halves as doubles,
// 2 px in from the right edge.
struct AreaPlace {
    // The coordinates are ready-made Tcl words, so a centred point can stay fractional.
    Tcl_Obj* x;
    Tcl_Obj* y;
    const char* anchor;
};

// Unlike item_coord, this returns the anchor point itself, and Center keeps the half: an area of
// 33 gives 16.5.
Tcl_Obj* area_coord(Part part, int area, int end_margin) {
    switch (part) {
        case Part::Start: return word(0);
        case Part::Center: return word(area / 2.0);
        case Part::End: return word(area - end_margin);
    }
    return word(0);
}

// The horizontal end sits 2 px in from the edge and the vertical end has no margin. For
// MiddleRight with a 32x32 image this gives x 30, y 16.0 and anchor "e".
AreaPlace area_place(std::string_view align, int w, int h) {
    const Row& r = row_of(align);
    return {area_coord(r.h, w, 2), area_coord(r.v, h, 0), r.anchor};
}

}  // namespace

// Text boxes use a 5 px right margin. For BottomRight with an area of 100x40 and a box of 30x12
// this gives (65, 28).
ItemPlace item_place(std::string_view align, std::int64_t w, std::int64_t h, std::int64_t box_w,
                     std::int64_t box_h) {
    const Row& r = row_of(align);
    return {item_coord(r.h, w, box_w, 5), item_coord(r.v, h, box_h, 0), r.anchor};
}

// ---- The floor's widgets: the Tk objects and commands of the library's ----

namespace {

// Any result that is not an integer throws, for example an empty one.
std::int64_t as_int(RawTk& tk, Tcl_Obj* obj) {
    Tcl_WideInt v = 0;
    if (Tcl_GetWideIntFromObj(tk.interp(), obj, &v) != TCL_OK) throw std::runtime_error("floor: not an integer");
    return v;
}

// A font as a description list, which Tk caches by its text.
Tcl_Obj* font_desc(const char* family, int size, bool bold, bool italic) {
    // Gives an eight-element list. The same family, size and style always produce the same text.
    Tcl_Obj* parts[] = {word("-family"), word(family),
                        word("-size"),   word(size),
                        word("-weight"), word(bold ? "bold" : "normal"),
                        word("-slant"),  word(italic ? "italic" : "roman")};
    return Tcl_NewListObj(8, parts);
}

// Holds the frame's path, the canvas packed inside it, and the canvas item ids. bg_image stays 0
// for labels, which never create one. photo stays empty until an image is loaded, and destroy
// checks it.
struct CanvasWidget {
    std::string frame;
    std::string canvas;
    std::int64_t bg_image = 0;
    std::int64_t image = 0;
    std::int64_t text = 0;
    std::string photo;
};

// Frame placed in the parent, canvas packed in it: the common part of the
// button and label constructors.
void fill_frame(RawTk& tk, CanvasWidget& w, int x, int y, int width, int height, const char* bg) {
    // The frame already exists, since the canvas path is its child. Both get the same size and
    // background, so the packed canvas fills the placed frame.
    tk.call({word("canvas"), word(w.canvas)});
    tk.call({word(w.frame), word("configure"), word("-bg"), word(bg)});
    tk.call({word("place"), word(w.frame), word("-x"), word(x), word("-y"), word(y), word("-width"), word(width),
             word("-height"), word(height)});
    tk.call({word(w.canvas), word("configure"), word("-bg"), word(bg), word("-width"), word(width), word("-height"),
             word(height), word("-relief"), word("sunken")});
    tk.call({word("pack"), word(w.canvas)});
}

// The three items are created at 0,0 in stacking order, so the text is drawn over both images.
// Each canvas create returns the new item's id as its result.
CanvasWidget make_button(RawTk& tk, int x, int y, int width, int height) {
    CanvasWidget b;
    b.frame = tk.fresh(".f");
    b.canvas = tk.fresh(b.frame + ".c");
    tk.call({word("frame"), word(b.frame), word("-highlightbackground"), word(kBorderColor),
             word("-highlightthickness"), word(kBorderSize), word("-bd"), word(0)});
    fill_frame(tk, b, x, y, width, height, kButtonBg);
    b.bg_image = as_int(tk, tk.call({word(b.canvas), word("create"), word("image"), word(0), word(0)}));
    b.image = as_int(tk, tk.call({word(b.canvas), word("create"), word("image"), word(0), word(0)}));
    b.text = as_int(tk, tk.call({word(b.canvas), word("create"), word("text"), word(0), word(0)}));
    return b;
}

// Like a button but with a plain frame and no background-image item.
CanvasWidget make_label(RawTk& tk, int x, int y, int width, int height) {
    CanvasWidget l;
    l.frame = tk.fresh(".f");
    l.canvas = tk.fresh(l.frame + ".c");
    tk.call({word("frame"), word(l.frame)});
    fill_frame(tk, l, x, y, width, height, kButtonBg);
    l.image = as_int(tk, tk.call({word(l.canvas), word("create"), word("image"), word(0), word(0)}));
    l.text = as_int(tk, tk.call({word(l.canvas), word("create"), word("text"), word(0), word(0)}));
    return l;
}

// Measure the text, anchor it, then move its box corner to the aligned
// point: the commands vistrel's text alignment issues.
void align_text(RawTk& tk, const CanvasWidget& w, const char* align, int width, int height) {
    // bbox returns x1 y1 x2 y2. A text item with no visible box returns an empty list and takes
    // the throw. For a box from (10,4) to (50,16), item_place gets a 40x12 box.
    Tcl_Obj* bbox = tk.call({word(w.canvas), word("bbox"), word(w.text)});
    Tcl_Obj** c = nullptr;
    int n = 0;
    Tcl_WideInt v[4];
    if (Tcl_ListObjGetElements(tk.interp(), bbox, &n, &c) != TCL_OK || n != 4)
        throw std::runtime_error("floor: the text has no box");
    for (int i = 0; i < 4; ++i)
        if (Tcl_GetWideIntFromObj(tk.interp(), c[i], &v[i]) != TCL_OK) throw std::runtime_error("floor: bad box");
    const ItemPlace p = item_place(align, width, height, v[2] - v[0], v[3] - v[1]);
    tk.call({word(w.canvas), word("itemconfigure"), word(w.text), word("-anchor"), word(p.anchor)});
    // moveto puts the item's box corner at the point. With MiddleCenter, an area 100 wide and a
    // box 40 wide, x is 30.
    tk.call({word(w.canvas), word("moveto"), word(w.text), word(p.x), word(p.y)});
}

void display_text(RawTk& tk, const CanvasWidget& w, const std::string& text, int x, int y, int size, int width,
                  int height) {
    // The text is first moved to the centre point with a center anchor, then measured and moved
    // again by align_text, so each display issues both moves.
    Tcl_Obj* font = font_desc(kFontFamily, size, false, false);
    tk.call({word(w.canvas), word("moveto"), word(w.text), word(x), word(y)});
    tk.call({word(w.canvas), word("itemconfigure"), word(w.text), word("-anchor"), word("center"), word("-text"),
             word(text), word("-fill"), word(kForeColor), word("-font"), font});
    align_text(tk, w, "MiddleCenter", width, height);
}

// A JPEG shrunk 2x or more in both directions is decoded at the reduced
// scale: the loader asks libjpeg to shrink while it decodes.
void shrink_while_decoding(GdkPixbufLoader* loader, int src_w, int src_h, gpointer want) {
    // want points to an int pair of the target width and height. Only a source at least twice the
    // target in both directions shrinks. A 4000x3000 source for 200x150 shrinks; a 1000x700 source
    // for 800x600 is decoded at full size and scaled later.
    const int* size = static_cast<const int*>(want);
    if (src_w >= 2 * size[0] && src_h >= 2 * size[1]) gdk_pixbuf_loader_set_size(loader, size[0], size[1]);
}

// GdkPixbuf decodes and scales, then the pixels go into a new Tk photo. The
// decoder is picked from the file's first bytes, which spares GIO's
// content-type sniffing (a tenth of a millisecond per file).
std::string load_image(RawTk& tk, const char* file, int width, int height) {
    // The path is relative to the working directory.
    const std::string path = std::string("resources/") + file;
    gchar* data = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    if (!g_file_get_contents(path.c_str(), &data, &length, &error)) {
        const std::string why = error->message;
        g_error_free(error);
        throw std::runtime_error("floor: " + why);
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    // Compares the leading bytes with the JPEG and PNG signatures. Any other file falls back to a
    // loader that sniffs the type itself.
    const bool jpeg = length >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
    const bool png = length >= 8 && std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) == 0;
    GdkPixbufLoader* loader = jpeg  ? gdk_pixbuf_loader_new_with_type("jpeg", &error)
                              : png ? gdk_pixbuf_loader_new_with_type("png", &error)
                                    : gdk_pixbuf_loader_new();
    // want is on the stack and must outlive the write and close calls, since the size-prepared
    // signal fires during them.
    int want[2] = {width, height};
    if (jpeg) g_signal_connect(loader, "size-prepared", G_CALLBACK(shrink_while_decoding), want);
    // close runs only when write succeeded. The file's bytes are freed either way, since the
    // loader no longer needs them.
    const bool ok = gdk_pixbuf_loader_write(loader, bytes, length, &error) && gdk_pixbuf_loader_close(loader, &error);
    g_free(data);
    // The loader owns the pixbuf it returns, so it is referenced before the loader is released.
    GdkPixbuf* decoded = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (decoded) g_object_ref(decoded);
    // When write failed, the && skipped close, so the loader is closed here with its error
    // discarded before it is released.
    if (!ok) gdk_pixbuf_loader_close(loader, nullptr);
    g_object_unref(loader);
    if (!decoded) {
        const std::string why = error ? error->message : "not an image";
        if (error) g_error_free(error);
        throw std::runtime_error("floor: " + path + ": " + why);
    }
    // Scaling is needed whenever the decoded size differs from the size asked for, such as a 64 px
    // PNG wanted at 32 or a JPEG too small to shrink while decoding. The new pixbuf replaces the
    // decoded one.
    GdkPixbuf* scaled = decoded;
    if (gdk_pixbuf_get_width(decoded) != width || gdk_pixbuf_get_height(decoded) != height) {
        scaled = gdk_pixbuf_scale_simple(decoded, width, height, GDK_INTERP_BILINEAR);
        g_object_unref(decoded);
    }
    // Each load makes a new, uniquely numbered photo, so repeated loads never reuse a name.
    const std::string name = tk.fresh("::floor_photo");
    tk.call({word("image"), word("create"), word("photo"), word(name)});
    Tk_PhotoHandle photo = Tk_FindPhoto(tk.interp(), name.c_str());
    // The block describes the pixbuf's memory as it lies. pitch is the rowstride, since rows may
    // be padded, and each pixel spans channels bytes with red, green and blue at 0, 1 and 2.
    const int channels = gdk_pixbuf_get_n_channels(scaled);
    Tk_PhotoImageBlock block;
    block.pixelPtr = gdk_pixbuf_get_pixels(scaled);
    block.width = gdk_pixbuf_get_width(scaled);
    block.height = gdk_pixbuf_get_height(scaled);
    block.pitch = gdk_pixbuf_get_rowstride(scaled);
    block.pixelSize = channels;
    block.offset[0] = 0;
    block.offset[1] = 1;
    block.offset[2] = 2;
    block.offset[3] = gdk_pixbuf_get_has_alpha(scaled) ? 3 : channels;  // past the pixel: opaque
    // COMPOSITE_SET replaces the photo's pixels instead of blending over them. Tk copies the
    // pixels into the photo, so the pixbuf can be released right after.
    const int rc = Tk_PhotoPutBlock(tk.interp(), photo, &block, 0, 0, block.width, block.height,
                                    TK_PHOTO_COMPOSITE_SET);
    g_object_unref(scaled);
    if (rc != TCL_OK) throw std::runtime_error(std::string("floor: ") + Tcl_GetStringResult(tk.interp()));
    return name;
}

// The image is first set at 0,0 with a center anchor, then moved and re-anchored by area
// placement. The width and height are the image's size, so a 32x32 image ends at (30, 16.0),
// anchored "e".
void display_image(RawTk& tk, CanvasWidget& w, const char* file, int width, int height) {
    w.photo = load_image(tk, file, width, height);
    tk.call({word(w.canvas), word("moveto"), word(w.image), word(0), word(0)});
    tk.call({word(w.canvas), word("itemconfigure"), word(w.image), word("-anchor"), word("center"), word("-image"),
             word(w.photo)});
    const AreaPlace p = area_place("MiddleRight", width, height);
    tk.call({word(w.canvas), word("moveto"), word(w.image), p.x, p.y});
    tk.call({word(w.canvas), word("itemconfigure"), word(w.image), word("-anchor"), word(p.anchor)});
}

// Destroying the frame also destroys its canvas. Photos are not windows, so the photo has to be
// deleted by name.
void destroy(RawTk& tk, const CanvasWidget& w) {
    tk.call({word("destroy"), word(w.frame)});
    if (!w.photo.empty()) tk.call({word("image"), word("delete"), word(w.photo)});
}

// The button of the property-change scenarios, with its text shown.
CanvasWidget shown_button(RawTk& tk) {
    // The shown text is kTexts[1] at kFontSizes[1], so the timed calls that start from index 0
    // change something on their first call.
    CanvasWidget b = make_button(tk, kButtonX, kButtonY, kButtonW, kButtonH);
    display_text(tk, b, kTexts[1], kButtonW / 2, kButtonH / 2, kFontSizes[1], kButtonW, kButtonH);
    return b;
}

// ---- (a) property changes ----

void panel_posX(benchmark::State& state) {
    // Set-up builds and places the panel at kPanelX[1]. The timed call alternates on i & 1, so
    // call 0 moves it to kPanelX[0] and every later call moves it back and forth.
    RawTk& tk = floor_tk();
    const std::string frame = tk.fresh(".f");
    tk.call({word("frame"), word(frame), word("-bg"), word(kPanelBg)});
    tk.call({word(frame), word("configure"), word("-bg"), word(kPanelBg), word("-width"), word(kPanelW),
             word("-height"), word(kPanelH)});
    tk.call({word("place"), word(frame), word("-x"), word(kPanelX[1]), word("-y"), word(kPanelY), word("-width"),
             word(kPanelW), word("-height"), word(kPanelH)});
    timed(state, tk.interp(), [&](std::uint64_t i) {
        tk.call({word("place"), word(frame), word("-x"), word(kPanelX[i & 1]), word("-y"), word(kPanelY)});
    });
    tk.call({word("destroy"), word(frame)});
}
// Both rows run the same body: on the floor, a change by name is the same command.
VISTREL_BENCH(panel_posX, "a.panel_posX/floor");
VISTREL_BENCH(panel_posX, "e.byname_panel_posX/floor");

// The two texts are built as strings once, outside the timed calls, and used alternately.
void button_text(benchmark::State& state) {
    RawTk& tk = floor_tk();
    const CanvasWidget b = shown_button(tk);
    const std::string texts[2] = {kTexts[0], kTexts[1]};
    timed(state, tk.interp(), [&](std::uint64_t i) {
        tk.call({word(b.canvas), word("itemconfig"), word(b.text), word("-text"), word(texts[i & 1])});
    });
    destroy(tk, b);
}
VISTREL_BENCH(button_text, "a.button_text/floor");
VISTREL_BENCH(button_text, "e.byname_button_text/floor");

// Each call measures the text's box again before moving it, so the timing includes the bbox query.
void button_textAlign(benchmark::State& state) {
    RawTk& tk = floor_tk();
    const CanvasWidget b = shown_button(tk);
    timed(state, tk.interp(), [&](std::uint64_t i) { align_text(tk, b, kTextAligns[i & 1], kButtonW, kButtonH); });
    destroy(tk, b);
}
VISTREL_BENCH(button_textAlign, "a.button_textAlign/floor");

// The description is rebuilt every call, alternating between two sizes. Only the first use of each
// size creates a font.
void button_textFont_size(benchmark::State& state) {
    RawTk& tk = floor_tk();
    const CanvasWidget b = shown_button(tk);
    timed(state, tk.interp(), [&](std::uint64_t i) {
        Tcl_Obj* font = font_desc(kFontFamily, kFontSizes[i & 1], false, false);
        tk.call({word(b.canvas), word("itemconfigure"), word(b.text), word("-font"), font});
    });
    destroy(tk, b);
}
VISTREL_BENCH(button_textFont_size, "a.button_textFont_size/floor");

// ---- (b) reads: a plain C++ ordered map per record, the path split by the caller ----

struct Record;
using Prop = std::variant<std::monostate, bool, std::int64_t, double, std::string, std::shared_ptr<Record>>;
// std::less<> lets find take a string_view without building a std::string key. A nested record is
// held through a shared pointer in the variant.
struct Record {
    std::map<std::string, Prop, std::less<>> entries;
};

// Each iteration looks up one key and copies its value out, here an integer.
void get_flat(benchmark::State& state) {
    const Record panel{{{"id", std::string("p")},
                        {"width", std::int64_t{kPanelW}},
                        {"height", std::int64_t{kPanelH}},
                        {"posX", std::int64_t{kPanelX[1]}},
                        {"posY", std::int64_t{kPanelY}},
                        {"backColor", std::string(kPanelBg)}}};
    for (auto _ : state) {
        Prop v = panel.entries.find(std::string_view("posX"))->second;
        benchmark::DoNotOptimize(v);
    }
}
VISTREL_BENCH_BATCH(get_flat, "b.get_flat/floor");

// A path read is two lookups: the textFont record first, then size inside it. std::get throws if
// that entry does not hold a record.
void get_path(benchmark::State& state) {
    auto record = [](std::initializer_list<std::pair<const std::string, Prop>> e) {
        return std::make_shared<Record>(Record{std::map<std::string, Prop, std::less<>>(e)});
    };
    const Record button{{{"id", std::string("b")},
                         {"width", std::int64_t{kButtonW}},
                         {"height", std::int64_t{kButtonH}},
                         {"backColor", std::string(kButtonBg)},
                         {"posX", std::int64_t{kButtonX}},
                         {"posY", std::int64_t{kButtonY}},
                         {"border", record({{"enabled", true},
                                            {"borderSize", std::int64_t{kBorderSize}},
                                            {"borderColor", std::string(kBorderColor)}})},
                         {"image", record({{"enabled", false},
                                           {"imageName", std::string()},
                                           {"imageAlign", std::string()},
                                           {"width", std::int64_t{kButtonW}},
                                           {"height", std::int64_t{kButtonH}}})},
                         {"background", false},
                         {"bgImageName", std::string()},
                         {"textFont", record({{"bold", false},
                                              {"italic", false},
                                              {"size", std::int64_t{kFontSizes[1]}},
                                              {"family", std::string(kFontFamily)},
                                              {"textAlign", std::string("MiddleCenter")}})},
                         {"text", std::string(kTexts[1])},
                         {"foreColor", std::string(kForeColor)}}};
    for (auto _ : state) {
        const auto& font = std::get<std::shared_ptr<Record>>(button.entries.find(std::string_view("textFont"))->second);
        Prop v = font->entries.find(std::string_view("size"))->second;
        benchmark::DoNotOptimize(v);
    }
}
VISTREL_BENCH_BATCH(get_path, "b.get_path/floor");

// ---- (c) building a screen ----

std::vector<std::string> button_captions() {
    std::vector<std::string> out;
    for (int i = 0; i < kBuildCount; ++i) out.push_back("Button " + std::to_string(i));
    return out;
}

// reserve keeps push_back from moving the widgets during a call. The second lambda settles Tk so
// the buttons get drawn, then destroys them and empties the vector, so every call starts from
// nothing.
void build_buttons(benchmark::State& state) {
    RawTk& tk = floor_tk();
    const std::vector<std::string> captions = button_captions();
    std::vector<CanvasWidget> built;
    built.reserve(kBuildCount);
    timed(
        state, tk.interp(),
        [&](std::uint64_t) {
            for (int i = 0; i < kBuildCount; ++i) {
                built.push_back(make_button(tk, cell_x(i), cell_y(i), kCellW, kCellH));
                display_text(tk, built.back(), captions[i], kCellW / 2, kCellH / 2, kBuildFontSize, kCellW, kCellH);
            }
        },
        [&](std::uint64_t) {
            settle(tk.interp());
            for (const CanvasWidget& w : built) destroy(tk, w);
            built.clear();
        });
}
VISTREL_BENCH(build_buttons, "c.build_200_buttons/floor")->Unit(benchmark::kMillisecond);

// Each label loads its own photo from the file, so a call decodes the image kBuildCount times.
void build_labels(benchmark::State& state) {
    RawTk& tk = floor_tk();
    std::vector<CanvasWidget> built;
    built.reserve(kBuildCount);
    timed(
        state, tk.interp(),
        [&](std::uint64_t) {
            for (int i = 0; i < kBuildCount; ++i) {
                built.push_back(make_label(tk, cell_x(i), cell_y(i, kLabelsTop), kCellW, kCellH));
                display_image(tk, built.back(), kLabelImage, kLabelImageSize, kLabelImageSize);
            }
        },
        [&](std::uint64_t) {
            settle(tk.interp());
            for (const CanvasWidget& w : built) destroy(tk, w);
            built.clear();
        });
}
VISTREL_BENCH(build_labels, "c.build_200_labels/floor")->Unit(benchmark::kMillisecond);

// ---- (d) image loads ----

void load(benchmark::State& state, ImageCase c) {
    RawTk& tk = floor_tk();
    std::string photo = load_image(tk, c.file, c.width, c.height);
    // A load that skipped work would make a flattering floor: the photo must
    // have exactly the size asked for.
    const std::int64_t got_w = as_int(tk, tk.call({word("image"), word("width"), word(photo)}));
    const std::int64_t got_h = as_int(tk, tk.call({word("image"), word("height"), word(photo)}));
    tk.call({word("image"), word("delete"), word(photo)});
    if (got_w != c.width || got_h != c.height) {
        state.SkipWithError("floor: the photo has the wrong size");
        return;
    }
    // Each timed call makes a new photo. The second lambda deletes it, so photos do not pile up
    // across calls.
    timed(
        state, tk.interp(), [&](std::uint64_t) { photo = load_image(tk, c.file, c.width, c.height); },
        [&](std::uint64_t) { tk.call({word("image"), word("delete"), word(photo)}); });
}
// The three captures pass one ImageCase each. With manual time, the reported time is what the body
// records per iteration.
BENCHMARK_CAPTURE(load, png, kIconPng)->Name("d.load_png_64_to_32/floor")->UseManualTime();
BENCHMARK_CAPTURE(load, jpeg, kPhotoJpeg)->Name("d.load_jpeg_1920_to_800x600/floor")->UseManualTime();
BENCHMARK_CAPTURE(load, large, kLargeJpeg)->Name("d.load_jpeg_4000_to_200x150/floor")->UseManualTime();

}  // namespace

}  // namespace bench
