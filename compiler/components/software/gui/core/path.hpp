#pragma once
// Splitting a property path "record/key", and taking a coordinate pair
// apart: both unpack exactly two values, with the same messages. A path
// with more than one "/" is a BadPathError; a `coords` that is not a pair is
// a WrongTypeError, the one kind a host catches for a value it passed wrong.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "errors.hpp"
#include "value.hpp"

namespace vistrel::detail {

struct PropertyPath {
    std::string_view record;
    std::string_view key;
};

/// The two halves of a name with one "/"; nothing for a name without one;
/// BadPathError for a name with more.
inline std::optional<PropertyPath> split_path(std::string_view name) {
    const auto slash = name.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    if (name.find('/', slash + 1) != std::string_view::npos)
        throw BadPathError("too many values to unpack (expected 2)");
    return PropertyPath{name.substr(0, slash), name.substr(slash + 1)};
}

/// The x and y of a content method's `coords`: a list of exactly two values.
/// WrongTypeError for anything but a list, and for a list of another count.
inline std::pair<Value, Value> unpack_coords(const Value& coords) {
    if (!coords.is_list())
        throw WrongTypeError(std::string("'coords' must be a list of two values, not ") + coords.kind_name());
    const List& xy = coords.as_list();
    if (xy.size() < 2)
        throw WrongTypeError("need more than " + std::to_string(xy.size()) +
                             (xy.size() == 1 ? " value" : " values") + " to unpack");
    if (xy.size() > 2) throw WrongTypeError("too many values to unpack (expected 2)");
    return {xy[0], xy[1]};
}

}  // namespace vistrel::detail
