#pragma once
// Splitting a property path "record/key".

#include <optional>
#include <string_view>

#include "errors.hpp"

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

}  // namespace vistrel::detail
