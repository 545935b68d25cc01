#pragma once

namespace vistrel {

/// The folder, relative to the working directory at the moment an image is
/// opened, in which image files named to a widget are looked up.
inline constexpr const char* RESOURCES_DIR = "resources";

}  // namespace vistrel
