#pragma once
// calculate_coords: where an aligned text or image goes on a canvas.

#include <optional>
#include <string>

#include "defaults.hpp"
#include "export.hpp"
#include "value.hpp"
#include "window.hpp"

namespace vistrel {

/// A position on a canvas and the Tk anchor that names the same place. The
/// coordinates are integers or doubles exactly as the placement arithmetic
/// produces them (halves are always doubles).
struct AlignedCoords {
    Value x;
    Value y;
    std::string anchor;
};

/// The nine alignment names, in the order they are tested.
inline constexpr const char* kAlignments[] = {"TopLeft",    "TopCenter",    "TopRight",
                                              "MiddleLeft", "MiddleCenter", "MiddleRight",
                                              "BottomLeft", "BottomCenter", "BottomRight"};

/// With a canvas item in `widget` (its id or tag): measures the item's bbox
/// and returns where its top-left corner goes so that the box sits at
/// `alignment` inside `width` x `height` (5 px in from the right edge). With
/// `widget` none: the point of `alignment` in that area (2 px in from the
/// right edge) and its anchor. Nothing when the name is none of the nine or
/// when `width` is none. WrongTypeError for an `alignment` that is neither a
/// string nor none, for an item without a box or on a canvas with no Tk
/// application, and for a size the row needs that is none or no number.
VISTREL_API std::optional<AlignedCoords> calculate_coords(const Window& canvas, const Value& widget,
                                                          const Value& alignment, const Value& width = {},
                                                          const Value& height = {});

}  // namespace vistrel
