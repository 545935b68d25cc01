// vistrel's form of the image loads: the library's own loader, called as the
// canvas widgets call it. Compiled once the loader is in the tree.

// Where the canvas code declares load_resource_image.
#define VISTREL_IMAGE_LOADER_HEADER <canvas/image.hpp>

#if __has_include(VISTREL_IMAGE_LOADER_HEADER)

#include VISTREL_IMAGE_LOADER_HEADER

#include <optional>
#include <utility>

#include "harness.hpp"
#include "vistrel_scene.hpp"

namespace bench {

namespace {

// The one call to adapt if the loader's parameters differ: a new photo of
// `c` scaled to its size, in the Screen's application.
auto load_photo(const ImageCase& c) {
    return vistrel::detail::load_resource_image(vistrel_screen().interp(), vistrel::Value(c.file),
                                                vistrel::Value(c.width), vistrel::Value(c.height));
}

// Holds whatever the loader returns (a photo, or a pointer to one), built in
// place so that it need not be movable; the photo is released when reset.
struct Loaded {
    decltype(load_photo(std::declval<const ImageCase&>())) photo;
    explicit Loaded(const ImageCase& c) : photo(load_photo(c)) {}
};

void load(benchmark::State& state, ImageCase c) {
    std::optional<Loaded> loaded;
    timed(
        state, vistrel_interp(), [&](std::uint64_t) { loaded.emplace(c); }, [&](std::uint64_t) { loaded.reset(); });
}
BENCHMARK_CAPTURE(load, png, kIconPng)->Name("d.load_png_64_to_32/vistrel")->UseManualTime();
BENCHMARK_CAPTURE(load, jpeg, kPhotoJpeg)->Name("d.load_jpeg_1920_to_800x600/vistrel")->UseManualTime();
BENCHMARK_CAPTURE(load, large, kLargeJpeg)->Name("d.load_jpeg_4000_to_200x150/vistrel")->UseManualTime();

}  // namespace

}  // namespace bench

#endif
