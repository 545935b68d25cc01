// The image loads: a file decoded, scaled and put into a new photo.

#include <canvas/image.hpp>  // the library's loader, internal

#include <memory>
#include <string>

#include "lean.hpp"
#include "vistrel_scene.hpp"

namespace bench {

namespace {

// Each timed call loads, scales and creates one photo, keeping its name in *p. The teardown then
// deletes that Tk image by name, so photos do not accumulate.
Case floor_load(ImageCase c) {
    lean::Tk& tk = lean::tk();
    auto photo = std::make_shared<std::string>();
    return lean::make_case([&tk, c, p = photo.get()](std::uint64_t) { *p = lean::load_image(tk, c.file, c.width, c.height); },
                           photo, [&tk, p = photo.get()](std::uint64_t) {
                               tk.call({tk.w.image, tk.w.delete_, lean::str(*p)});
                           });
}

Case vistrel_load(ImageCase c) {
    // The loaded photo is held by unique_ptr, and reset() in the teardown destroys it after each
    // timed call.
    auto photo = std::make_shared<std::unique_ptr<vistrel::detail::Photo>>();
    return vistrel_case(
        [c, p = photo.get()](std::uint64_t) {
            *p = vistrel::detail::load_resource_image(vistrel_screen().interp(), c.file, c.width, c.height);
        },
        photo, [p = photo.get()](std::uint64_t) { p->reset(); });
}

// Each ImageCase bundles a file and a target width and height, and both sides load the same three
// cases.
VISTREL_BUILD("d.load_png_64_to_32", "floor") { return floor_load(kIconPng); }
VISTREL_BUILD("d.load_jpeg_1920_to_800x600", "floor") { return floor_load(kPhotoJpeg); }
VISTREL_BUILD("d.load_jpeg_4000_to_200x150", "floor") { return floor_load(kLargeJpeg); }
VISTREL_BUILD("d.load_png_64_to_32", "vistrel") { return vistrel_load(kIconPng); }
VISTREL_BUILD("d.load_jpeg_1920_to_800x600", "vistrel") { return vistrel_load(kPhotoJpeg); }
VISTREL_BUILD("d.load_jpeg_4000_to_200x150", "vistrel") { return vistrel_load(kLargeJpeg); }

}  // namespace

}  // namespace bench
