#pragma once
// Test fixture for widgets that load images: a fresh Screen (TkTest) and a
// temporary working directory with an empty "resources" folder, left and
// removed after the test. Image files are made by the test itself.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/tk_fixture.hpp"

namespace vistrel::testing {

using Rgba = std::array<std::uint8_t, 4>;

inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kClear{0, 0, 0, 0};

class ResourcesTest : public TkTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes resources/`name` (folders made as needed), `width` x `height`,
    /// its left half `left` and its right half `right`, in the GdkPixbuf
    /// format `type` ("png", "jpeg", "bmp"). With `alpha` the image has an
    /// alpha channel (else the alpha of the colours is ignored).
    void write_image(const std::string& name, const char* type, int width, int height, Rgba left = kRed,
                     Rgba right = kBlue, bool alpha = false);
    /// Writes resources/`name`: a 2 x 1 GIF, red then blue.
    void write_gif(const std::string& name);
    /// Writes resources/`name` with exactly these bytes.
    void write_bytes(const std::string& name, const std::vector<std::uint8_t>& bytes);
    /// The bytes of resources/`name`.
    std::vector<std::uint8_t> read_bytes(const std::string& name);

    /// The colour of `photo` at (x, y).
    Rgba pixel(const std::string& photo, int x, int y);
    /// Whether two colours differ by at most `tolerance` in every channel.
    static bool near(Rgba a, Rgba b, int tolerance = 40);
    /// The photos that exist in the application.
    std::vector<std::string> photos();
    /// A canvas query answered with numbers (bbox, coords).
    std::vector<double> numbers(const std::string& canvas, const char* what, std::int64_t item);

    std::filesystem::path previous_dir;
    std::filesystem::path work_dir;
};

}  // namespace vistrel::testing
