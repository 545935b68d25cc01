/*
 * Works out where aligned text or an image goes on a canvas. An alignment name is looked up in a
 * nine-row table that gives a Tk anchor and, for each axis, a start, center or end part. With a
 * canvas item, its bbox is measured through Tcl and each axis places the item's top-left corner
 * inside the area. Without an item, each axis gives the anchor point of the area. Halving always
 * yields doubles, and subtraction keeps integers unless a double operand or a 64-bit overflow
 * forces a double.
 */
#include "coords.hpp"

#include "errors.hpp"
#include "tk.hpp"

namespace vistrel {

using detail::operator""_w;

namespace {

enum class Part { Start, Center, End };

struct Row {
    const char* name;
    const char* anchor;
    Part horizontal;
    Part vertical;
};

constexpr Row kRows[] = {
    {"TopLeft", "nw", Part::Start, Part::Start},        {"TopCenter", "n", Part::Center, Part::Start},
    {"TopRight", "ne", Part::End, Part::Start},         {"MiddleLeft", "w", Part::Start, Part::Center},
    {"MiddleCenter", "center", Part::Center, Part::Center}, {"MiddleRight", "e", Part::End, Part::Center},
    {"BottomLeft", "sw", Part::Start, Part::End},       {"BottomCenter", "s", Part::Center, Part::End},
    {"BottomRight", "se", Part::End, Part::End},
};

// Matching is exact and case-sensitive, so "topleft" finds no row. A null result makes
// calculate_coords return nothing.
const Row* find_row(const Value& alignment) {
    if (!alignment.is_string()) return nullptr;
    for (const Row& r : kRows)
        if (alignment.as_string() == r.name) return &r;
    return nullptr;
}

// A none width or height reaching a Center or End part fails here and names the size.
const Value& number(const Value& v, const char* what) {
    if (!v.is_number())
        throw WrongTypeError(std::string("calculate_coords: '") + what + "' must be a number, not " + v.kind_name());
    return v;
}

// Exact division: always a double, as 100 / 2 gives 50.0.
Value half(const Value& v, const char* what) { return number(v, what).as_double() / 2.0; }

// Subtraction keeps integers when both operands are integers.
Value minus(const Value& a, const Value& b, const char* what) {
    number(a, what);
    number(b, what);
    if (a.is_double() || b.is_double()) return a.as_double() - b.as_double();
    std::int64_t difference = 0;
    // Beyond the 64-bit range the difference is exact only as a double.
    if (__builtin_sub_overflow(a.as_int(), b.as_int(), &difference)) return a.as_double() - b.as_double();
    return difference;
}

struct Box {
    Value w;
    Value h;
};

// Tk replies x1 y1 x2 y2, or an empty list for an item without a box, which fails the count check.
// For example, bbox 10 20 60 45 gives 50 x 25.
Box measure(const Window& canvas, const Value& item) {
    detail::Interp& in = *detail::with_application(canvas).interp();
    detail::TclObj bbox = in.call({detail::path_word(canvas), "bbox"_w, item});
    Tcl_Size n = 0;
    Tcl_Obj** parts = nullptr;
    if (Tcl_ListObjGetElements(in.raw(), bbox.get(), &n, &parts) != TCL_OK) in.throw_error();
    if (n != 4) throw WrongTypeError("calculate_coords: the canvas item has no bounding box to measure");
    Tcl_WideInt c[4];
    for (int i = 0; i < 4; ++i)
        if (Tcl_GetWideIntFromObj(in.raw(), parts[i], &c[i]) != TCL_OK) in.throw_error();
    return {Value(static_cast<std::int64_t>(c[2] - c[0])), Value(static_cast<std::int64_t>(c[3] - c[1]))};
}

// One coordinate of item placement: the box corner inside the area.
Value item_coord(Part part, const Value& area, const Value& box, const char* what) {
    switch (part) {
        case Part::Start: return 0;
        // Area 200 and box 50 give 100.0 - 25.0 = 75.0, a double.
        case Part::Center: return minus(half(area, what), half(box, what), what);
        case Part::End:
            // The right-hand rows keep 5 px of margin; the bottom rows none.
            return std::string_view(what) == "width" ? minus(minus(area, 5, what), box, what) : minus(area, box, what);
    }
    return {};
}

// One coordinate of area placement: the anchor point itself.
Value area_coord(Part part, const Value& area, const char* what) {
    switch (part) {
        case Part::Start: return 0;
        case Part::Center: return half(area, what);
        // Width 300 gives 298.
        case Part::End: return std::string_view(what) == "width" ? minus(area, 2, what) : area;
    }
    return {};
}

}  // namespace

std::optional<AlignedCoords> calculate_coords(const Window& canvas, const Value& widget, const Value& alignment,
                                              const Value& width, const Value& height) {
    if (!alignment.is_string() && !alignment.is_none())
        throw WrongTypeError(std::string("calculate_coords: 'alignment' must be a string or none, not ") +
                             alignment.kind_name());
    const Row* row = find_row(alignment);
    // An unknown alignment still measures the item, so a missing item fails; row is then null, and
    // the code below returns nothing.
    if (!widget.is_none()) {
        const Box box = measure(canvas, widget);
        if (row) {
            // These literals also switch the right-edge margin in item_coord and area_coord, so
            // they must stay "width" and "height".
            Value x = item_coord(row->horizontal, width, box.w, "width");
            Value y = item_coord(row->vertical, height, box.h, "height");
            return AlignedCoords{std::move(x), std::move(y), row->anchor};
        }
    }
    // Only width is tested for none; a none height fails later in number() unless the vertical
    // part is Start.
    if (width.is_none() || !row) return std::nullopt;
    Value x = area_coord(row->horizontal, width, "width");
    Value y = area_coord(row->vertical, height, "height");
    return AlignedCoords{std::move(x), std::move(y), row->anchor};
}

}  // namespace vistrel
