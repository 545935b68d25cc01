#pragma once
// Image files from the resources folder, decoded and scaled into Tk photos.

#include <memory>

#include "core/tk.hpp"
#include "core/value.hpp"

namespace vistrel::detail {

/// Decodes the file `img_name` below RESOURCES_DIR (relative to the working
/// directory), scales it to exactly `width` x `height` pixels (aspect ratio
/// not kept) and returns it as a new photo. Nothing is cached.
///
/// In this order: WrongTypeError when `img_name` is no string, or when the
/// size asks for more than X or the pixel budget takes (before the file is
/// read); ImageFileError naming the path when the file is missing,
/// unreadable, refused, cut short or not a decodable image; WrongTypeError
/// when a size is no positive integer (after the decode). A file whose image
/// needs more memory than one load may take is judged from its header: a
/// size that is no positive integer is then the WrongTypeError, else the
/// file an ImageFileError. No photo exists then.
std::unique_ptr<Photo> load_resource_image(const std::shared_ptr<Interp>& interp, const Value& img_name,
                                           const Value& width, const Value& height);

}  // namespace vistrel::detail
