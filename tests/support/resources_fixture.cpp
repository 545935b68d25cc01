/*
 * Test fixture that runs each test with a fresh temporary directory as working directory, holding
 * an empty "resources" subdirectory. SetUp chains TkTest's setup, saves the old directory and
 * creates the new one; TearDown restores the old directory and deletes the tree. The file helpers
 * use paths relative to "resources", so they only work between SetUp and TearDown. The other
 * helpers read Tk state back as pixels, image names or canvas numbers.
 */
#include "support/resources_fixture.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vistrel::testing {

namespace fs = std::filesystem;

void ResourcesTest::SetUp() {
    TkTest::SetUp();
    previous_dir = fs::current_path();
    // mkdtemp replaces the trailing XXXXXX in place, hence the mutable buffer; templ then holds
    // the created path.
    std::string templ = (fs::temp_directory_path() / "vistrel-res-XXXXXX").string();
    // On failure the ASSERT returns from SetUp with work_dir empty, which TearDown checks before
    // removing anything.
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    work_dir = templ;
    fs::create_directory(work_dir / "resources");
    fs::current_path(work_dir);
}

void ResourcesTest::TearDown() {
    TkTest::TearDown();
    // The old directory is restored before the tree is removed, so the removal does not run inside
    // it.
    if (!previous_dir.empty()) fs::current_path(previous_dir);
    if (!work_dir.empty()) fs::remove_all(work_dir);
}

void ResourcesTest::write_image(const std::string& name, const char* type, int width, int height, Rgba left,
                                Rgba right, bool alpha) {
    const fs::path path = fs::path("resources") / name;
    fs::create_directories(path.parent_path());
    GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, width, height);
    ASSERT_NE(pb, nullptr);
    const int channels = gdk_pixbuf_get_n_channels(pb);
    const int stride = gdk_pixbuf_get_rowstride(pb);
    guchar* pixels = gdk_pixbuf_get_pixels(pb);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Columns x < width / 2 take `left`: with width 5, columns 0–1 are left and 2–4 are
            // right.
            const Rgba& c = x < width / 2 ? left : right;
            // Only `channels` bytes are copied, so without alpha the fourth Rgba byte is ignored.
            // Rows advance by rowstride, which may exceed width * channels.
            for (int i = 0; i < channels; ++i) pixels[y * stride + x * channels + i] = c[static_cast<std::size_t>(i)];
        }
    GError* err = nullptr;
    const bool ok = gdk_pixbuf_save(pb, path.c_str(), type, &err, nullptr);
    // The pixbuf is released before the assertion, so a failed save does not keep it alive.
    g_object_unref(pb);
    ASSERT_TRUE(ok) << (err ? err->message : "?");
}

void ResourcesTest::write_gif(const std::string& name) {
    // GdkPixbuf cannot write GIF. Two colours (red, blue); the LZW codes are
    // clear (4), 0, 1, end (5), three bits each, packed from the low bit.
    write_bytes(name, {'G',  'I',  'F',  '8',  '9',  'a',  2,    0,    1,    0,    0x80, 0,    0,
                       0xFF, 0,    0,    0,    0,    0xFF, 0x2C, 0,    0,    0,    0,    2,    0,    1,
                       0,    0,    2,    2,    0x44, 0x0A, 0,    0x3B});
}

void ResourcesTest::write_bytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const fs::path path = fs::path("resources") / name;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good());
}

std::vector<std::uint8_t> ResourcesTest::read_bytes(const std::string& name) {
    std::ifstream in(fs::path("resources") / name, std::ios::binary);
    // A missing file gives an empty vector, because the unopened stream yields no characters.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Rgba ResourcesTest::pixel(const std::string& photo, int x, int y) {
    std::istringstream rgb(tk({photo, "get", x, y}));
    int r = 0, g = 0, b = 0;
    rgb >> r >> g >> b;
    // Tk reports transparency as yes or no only, so alpha is 0 or 255 and any partial alpha is
    // lost.
    const bool clear = tk({photo, "transparency", "get", x, y}) == "1";
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
            static_cast<std::uint8_t>(clear ? 0 : 255)};
}

bool ResourcesTest::near(Rgba a, Rgba b, int tolerance) {
    // Alpha is compared too; with tolerance 2, channels 100 and 103 do not match.
    for (std::size_t i = 0; i < 4; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
    return true;
}

std::vector<std::string> ResourcesTest::photos() {
    std::istringstream names(tk({"image", "names"}));
    std::vector<std::string> out;
    // Image names are split on whitespace.
    for (std::string n; names >> n;) out.push_back(n);
    return out;
}

std::vector<double> ResourcesTest::numbers(const std::string& canvas, const char* what, std::int64_t item) {
    // Runs the canvas subcommand `what` on `item` and reads numbers until the first token that is
    // not one.
    std::istringstream in(tk({canvas, what, item}));
    std::vector<double> out;
    for (double d; in >> d;) out.push_back(d);
    return out;
}

}  // namespace vistrel::testing
