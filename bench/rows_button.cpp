// The button's rows: property changes, a path read, construction by name,
// calling by name, and a screen of 200 buttons.

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <benchmark/benchmark.h>

#include "lean.hpp"
#include "vistrel_scene.hpp"

namespace bench {

namespace {

using vistrel::Value;

// ---- floor ----

struct FloorButton {
    lean::CanvasWidget w;
    Tcl_Obj* fonts[2];  // kFontSizes, held by the floor's application
};

std::shared_ptr<FloorButton> floor_button() {
    lean::Tk& tk = lean::tk();
    auto b = std::shared_ptr<FloorButton>(
        new FloorButton{lean::make_button(tk, ".", kButtonBg, kButtonX, kButtonY, kButtonW, kButtonH),
                        {tk.font(kFontFamily, kFontSizes[0], false, false),
                         tk.font(kFontFamily, kFontSizes[1], false, false)}},
        [&tk](FloorButton* b) {
            lean::destroy(tk, b->w);
            delete b;
        });
    // The text and font start at index 1, so the first timed call (i = 0) switches to index 0 and
    // every call after it flips the value, never setting it to what it already is.
    lean::display_text(tk, b->w, kTexts[1], kButtonW / 2, kButtonH / 2, b->fonts[1]);
    return b;
}

Case floor_button_text() {
    auto b = floor_button();
    lean::Tk& tk = lean::tk();
    return lean::make_case(
        [&tk, b = b.get()](std::uint64_t i) {
            // This changes the canvas text item whose id is held in b->w.text. Bit 0 of the call
            // counter picks the string: i = 4 picks kTexts[0], and i = 5 picks kTexts[1].
            tk.call({b->w.canvas, tk.w.itemconfig, lean::num(b->w.text), tk.w.opt_text, lean::str(kTexts[i & 1])});
        },
        b);
}
// Both rows share this setup. The floor for the by-name row is the same direct itemconfig, with no
// lookup by name.
VISTREL_CHANGE("a.button_text", "floor") { return floor_button_text(); }
// This is the same floor as the row above, so the two vistrel rows can be compared against one
// baseline.
VISTREL_CHANGE("e.byname_button_text", "floor") { return floor_button_text(); }

// The alignment goes through lean::align_text, not one itemconfig call, and it alternates between
// the two kTextAligns entries.
VISTREL_CHANGE("a.button_textAlign", "floor") {
    auto b = floor_button();
    return lean::make_case([b = b.get()](std::uint64_t i) { lean::align_text(lean::tk(), b->w, kTextAligns[i & 1]); },
                           b);
}

// Both fonts are made once in floor_button at setup, so the timed call only swaps which existing
// font object the text item uses.
VISTREL_CHANGE("a.button_textFont_size", "floor") {
    auto b = floor_button();
    lean::Tk& tk = lean::tk();
    return lean::make_case(
        [&tk, b = b.get()](std::uint64_t i) {
            // This uses itemconfigure where the text row uses itemconfig, with the font option,
            // and alternates between b->fonts[0] and b->fonts[1].
            tk.call({b->w.canvas, tk.w.itemconfigure, lean::num(b->w.text), tk.w.font, b->fonts[i & 1]});
        },
        b);
}

// "width", "height", "backColor": the frame, then the canvas.
VISTREL_CHANGE("a.button_backColor", "floor") {
    auto b = floor_button();
    lean::Tk& tk = lean::tk();
    return lean::make_case(
        [&tk, b = b.get()](std::uint64_t i) {
            tk.call({b->w.frame, tk.w.configure, tk.w.bg, lean::str(kBackColors[i & 1])});
            tk.call({b->w.canvas, tk.w.configure, tk.w.bg, lean::str(kBackColors[i & 1])});
        },
        b);
}

// The width is set on the frame and then on the canvas, in the same order as backColor, with two
// Tk calls for each change.
VISTREL_CHANGE("a.button_width", "floor") {
    auto b = floor_button();
    lean::Tk& tk = lean::tk();
    return lean::make_case(
        [&tk, b = b.get()](std::uint64_t i) {
            tk.call({b->w.frame, tk.w.configure, tk.w.width, lean::num(kWidths[i & 1])});
            tk.call({b->w.canvas, tk.w.configure, tk.w.width, lean::num(kWidths[i & 1])});
        },
        b);
}

// Each timed call builds a fresh button into *made. The teardown lambda destroys it after the
// call, so buttons do not pile up across iterations.
VISTREL_CHANGE("e.byname_construct_button", "floor") {
    lean::Tk& tk = lean::tk();
    // The widget lives in a shared_ptr handed to make_case, so the raw pointer captured by both
    // lambdas stays valid as long as the case does.
    auto made = std::make_shared<lean::CanvasWidget>();
    return lean::make_case(
        [&tk, made = made.get()](std::uint64_t) {
            *made = lean::make_button(tk, ".", kButtonBg, kButtonX, kButtonY, kButtonW, kButtonH);
        },
        made, [&tk, made = made.get()](std::uint64_t) { lean::destroy(tk, *made); });
}

// A read is a plain C++ ordered lookup returning a copy of the value, the
// path already split by the caller.
struct Record;
using Prop = std::variant<std::monostate, bool, std::int64_t, double, std::string, std::shared_ptr<Record>>;
// Nested records stand in for the property tree. A sub-record is held by shared_ptr inside the
// variant.
struct Record {
    // The std::less<> comparator is transparent, so find() can take a std::string_view without
    // building a std::string for the key.
    std::map<std::string, Prop, std::less<>> entries;
};

VISTREL_READ("b.get_path", "floor") {
    // This helper turns a braced list of key/value pairs into a shared Record.
    auto record = [](std::initializer_list<std::pair<const std::string, Prop>> e) {
        return std::make_shared<Record>(Record{std::map<std::string, Prop, std::less<>>(e)});
    };
    // These keys and values mirror the button built on the vistrel side, so both rows read the
    // same value, kFontSizes[1].
    auto button = record({{"id", std::string("b")},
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
                          {"foreColor", std::string(kForeColor)}});
    // All building happens at setup. The timed body only does the two lookups and the copy.
    return lean::make_case(
        [b = button.get()](std::uint64_t) {
            // Both "textFont" and "size" are present by construction above, so neither find()
            // returns end() here, and std::get matches the stored alternative.
            const auto& font = std::get<std::shared_ptr<Record>>(b->entries.find(std::string_view("textFont"))->second);
            // The value is copied out as a Prop, the same way get_property returns a Value.
            // DoNotOptimize then keeps the copy from being dropped.
            Prop v = font->entries.find(std::string_view("size"))->second;
            benchmark::DoNotOptimize(v);
        },
        button);
}

// This floor builds kBuildCount buttons per timed call and tears them all down afterwards,
// untimed.
VISTREL_BUILD("c.build_200_buttons", "floor") {
    lean::Tk& tk = lean::tk();
    struct Built {
        std::vector<std::string> captions;
        std::vector<lean::CanvasWidget> widgets;
        Tcl_Obj* font;
    };
    auto built = std::make_shared<Built>();
    // Captions such as "Button 0" through "Button 199" are formatted at setup, so string building
    // stays out of the timed loop.
    for (int i = 0; i < kBuildCount; ++i) built->captions.push_back("Button " + std::to_string(i));
    // One font is made at setup and shared by every built button.
    built->font = tk.font(kFontFamily, kBuildFontSize, false, false);
    return lean::make_case(
        [&tk, b = built.get()](std::uint64_t) {
            for (int i = 0; i < kBuildCount; ++i) {
                // Each widget is placed in its grid cell by cell_x(i) and cell_y(i) and sized
                // kCellW by kCellH. Its caption is centred at (kCellW / 2, kCellH / 2).
                b->widgets.push_back(lean::make_button(tk, ".", kButtonBg, cell_x(i), cell_y(i), kCellW, kCellH));
                lean::display_text(tk, b->widgets.back(), b->captions[i], kCellW / 2, kCellH / 2, b->font);
            }
        },
        built,
        [&tk, b = built.get()](std::uint64_t) {
            // The teardown first calls tk.settle(), then destroys every widget built in this call.
            // Clearing the vector makes the next call start from none, so back() and captions[i]
            // stay paired.
            tk.settle();
            for (const lean::CanvasWidget& w : b->widgets) lean::destroy(tk, w);
            b->widgets.clear();
        });
}

// ---- vistrel ----

std::shared_ptr<vistrel::CompiledButton> shown_button() {
    // These constructor arguments match floor_button's, plus the border settings passed in the
    // same call.
    auto b = std::make_shared<vistrel::CompiledButton>(vistrel_screen(), "b", kButtonBg, kButtonX, kButtonY, kButtonW,
                                                       kButtonH, true, kBorderSize, kBorderColor);
    // As on the floor, kTexts[1] is shown at the centre of the button, so the first change, to
    // index 0, is a real change.
    b->display_text(kTexts[1], Value::list({kButtonW / 2, kButtonH / 2}), kFontFamily, kFontSizes[1], kForeColor,
                    false, false);
    return b;
}

// A change of one property between two values.
Case vistrel_change(const char* name, Value a, Value b) {
    auto button = shown_button();
    // The two values are moved into a local array and captured by copy, so the lambda owns them. i
    // = 0 sets a, and i = 1 sets b.
    const Value values[2] = {std::move(a), std::move(b)};
    return vistrel_case([p = button.get(), name, values](std::uint64_t i) { p->set_property(name, values[i & 1]); },
                        button);
}

VISTREL_CHANGE("a.button_text", "vistrel") { return vistrel_change("text", kTexts[0], kTexts[1]); }
VISTREL_CHANGE("a.button_textAlign", "vistrel") {
    // A slash-separated path names a property inside the textFont record, the same shape the
    // floor's Record mirrors.
    return vistrel_change("textFont/textAlign", kTextAligns[0], kTextAligns[1]);
}
VISTREL_CHANGE("a.button_textFont_size", "vistrel") {
    return vistrel_change("textFont/size", kFontSizes[0], kFontSizes[1]);
}
VISTREL_CHANGE("a.button_backColor", "vistrel") {
    return vistrel_change("backColor", kBackColors[0], kBackColors[1]);
}
VISTREL_CHANGE("a.button_width", "vistrel") { return vistrel_change("width", kWidths[0], kWidths[1]); }

VISTREL_READ("b.get_path", "vistrel") {
    auto button = shown_button();
    return vistrel_case(
        [p = button.get()](std::uint64_t) {
            // The path is passed whole, so any splitting and walking happens inside get_property
            // and is timed. On the floor side the path is already split.
            Value v = p->get_property("textFont/size");
            benchmark::DoNotOptimize(v);
        },
        button);
}

// Construction and display_text both go through name lookup: construct() with positional Values,
// and call() with a method name.
VISTREL_CHANGE("e.byname_button_text", "vistrel") {
    std::shared_ptr<vistrel::Object> button =
        vistrel::construct("CompiledButton", {vistrel_screen(), "b", kButtonBg, kButtonX, kButtonY, kButtonW, kButtonH,
                                              true, kBorderSize, kBorderColor});
    button->call("display_text", {kTexts[1], Value::list({kButtonW / 2, kButtonH / 2}), kFontFamily, kFontSizes[1],
                                  kForeColor, false, false});
    const Value texts[2] = {kTexts[0], kTexts[1]};
    return vistrel_case(
        [p = button.get(), texts](std::uint64_t i) {
            // set_property is reached by name, with no positional arguments and two keyword
            // arguments, property_name and value.
            p->call("set_property", {}, {{"property_name", "text"}, {"value", texts[i & 1]}});
        },
        button);
}

VISTREL_CHANGE("e.byname_construct_button", "vistrel") {
    // The outer shared_ptr keeps the slot alive for the case. The inner one owns the constructed
    // object until the teardown reset() drops it.
    auto made = std::make_shared<std::shared_ptr<vistrel::Object>>();
    return vistrel_case(
        [made = made.get()](std::uint64_t) {
            *made = vistrel::construct("CompiledButton", {vistrel_screen(), "b", kButtonBg, kButtonX, kButtonY,
                                                          kButtonW, kButtonH, true, kBorderSize, kBorderColor});
        },
        made, [made = made.get()](std::uint64_t) { made->reset(); });
}

VISTREL_BUILD("c.build_200_buttons", "vistrel") {
    struct Built {
        std::vector<Value> captions;
        std::vector<std::unique_ptr<vistrel::CompiledButton>> widgets;
    };
    auto built = std::make_shared<Built>();
    // Captions are stored as Values at setup, so no string-to-Value conversion happens in the
    // timed loop.
    for (int i = 0; i < kBuildCount; ++i) built->captions.emplace_back("Button " + std::to_string(i));
    // Reserving kBuildCount keeps push_back from reallocating during the timed loop. clear() in
    // the teardown keeps that capacity for later calls.
    built->widgets.reserve(kBuildCount);
    return vistrel_case(
        [b = built.get()](std::uint64_t) {
            vistrel::Screen& screen = vistrel_screen();
            // One coordinate list is built per call and shared by all kBuildCount buttons.
            const Value coords = Value::list({kCellW / 2, kCellH / 2});
            for (int i = 0; i < kBuildCount; ++i) {
                // Each button gets the integer i as its name, unlike the "b" used in the
                // single-button rows.
                b->widgets.push_back(std::make_unique<vistrel::CompiledButton>(
                    screen, i, kButtonBg, cell_x(i), cell_y(i), kCellW, kCellH, true, kBorderSize, kBorderColor));
                b->widgets.back()->display_text(b->captions[i], coords, kFontFamily, kBuildFontSize, kForeColor, false,
                                                false);
            }
        },
        built,
        [b = built.get()](std::uint64_t) {
            // vistrel_settle() runs before clear(). clearing then destroys every CompiledButton
            // through its unique_ptr.
            vistrel_settle();
            b->widgets.clear();
        });
}

}  // namespace

}  // namespace bench
