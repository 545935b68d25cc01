// Hostile image files: formats that are not ours, files that are not files,
// headers that declare more than a load may take, decoder complaints, and a
// corpus of mutated images, each through load_resource_image.

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "canvas/image.hpp"
#include "support/resources_fixture.hpp"

using namespace vistrel;
using namespace vistrel::testing;
namespace fs = std::filesystem;

namespace {

class HostileFiles : public ResourcesTest {
protected:
    std::unique_ptr<detail::Photo> load(const std::string& name, int w = 16, int h = 16) {
        return detail::load_resource_image(screen->interp(), name, w, h);
    }
    // The failure's text; fails the test when the load succeeds or fails otherwise.
    std::string refusal(const std::string& name, int w = 16, int h = 16) {
        try {
            load(name, w, h);
        } catch (const ImageFileError& e) {
            return e.what();
        }
        ADD_FAILURE() << name << " loaded";
        return {};
    }
    void write_text(const std::string& name, const std::string& text) {
        write_bytes(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
};

// A JPEG's headers alone: one quantisation table, a frame header of type
// `sof` with `components` (sampling byte 0x11 each but the first, which has
// `first_sampling`), and the first scan over `in_scan` components.
std::vector<std::uint8_t> jpeg_header(std::uint8_t sof, int width, int height, int components,
                                      std::uint8_t first_sampling, int in_scan) {
    std::vector<std::uint8_t> j = {0xFF, 0xD8, 0xFF, 0xDB, 0, 67, 0};
    j.insert(j.end(), 64, 1);
    const int sof_length = 8 + 3 * components;
    j.insert(j.end(), {0xFF, sof, 0, std::uint8_t(sof_length), 8, std::uint8_t(height >> 8), std::uint8_t(height),
                       std::uint8_t(width >> 8), std::uint8_t(width), std::uint8_t(components)});
    for (int c = 1; c <= components; ++c)
        j.insert(j.end(), {std::uint8_t(c), c == 1 ? first_sampling : std::uint8_t(0x11), 0});
    j.insert(j.end(), {0xFF, 0xDA, 0, std::uint8_t(6 + 2 * in_scan), std::uint8_t(in_scan)});
    for (int c = 1; c <= in_scan; ++c) j.insert(j.end(), {std::uint8_t(c), 0});
    j.insert(j.end(), {0, 63, 0, 0xFF, 0xD9});
    return j;
}

}  // namespace

TEST_F(HostileFiles, OnlyPngJpegGifAndBmpReachADecoderWhateverTheName) {
    // Each decodes with GdkPixbuf's own sniffing where its decoder is
    // installed (the SVG one is not everywhere); none is ours to decode.
    const struct {
        const char* name;
        std::string bytes;
    } others[] = {
        {"blur.png",
         "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'><filter id='f'><feGaussianBlur "
         "stdDeviation='2'/></filter><rect width='4' height='4' filter='url(#f)'/></svg>"},
        {"icon.png", "/* XPM */\nstatic char *x[] = {\"2 1 1 1\", \"a c #ff0000\", \"aa\"};\n"},
        {"grey.jpg", std::string("P5 2 1 255\n\x10\x20", 13)},
    };
    for (const auto& o : others) {
        write_text(o.name, o.bytes);
        if (GdkPixbuf* sniffed = gdk_pixbuf_new_from_file(("resources/" + std::string(o.name)).c_str(), nullptr))
            g_object_unref(sniffed);
        else
            std::printf("note: GdkPixbuf has no decoder for %s here\n", o.name);
        EXPECT_NE(refusal(o.name).find("not a PNG, JPEG, GIF or BMP image"), std::string::npos) << o.name;
    }
}

TEST_F(HostileFiles, OnlyRegularFilesAreReadAndOnlyUpToTheBudget) {
    ASSERT_EQ(mkfifo("resources/pipe.png", 0600), 0);  // would block a plain open forever
    fs::create_symlink("/dev/zero", "resources/zero.png");  // would be read until memory runs out
    {
        std::FILE* f = std::fopen("resources/big.png", "wb");
        ASSERT_NE(f, nullptr);
        std::fseek(f, (64 << 20) + 1, SEEK_SET);  // sparse: nothing is written
        std::fputc(0, f);
        std::fclose(f);
    }
    EXPECT_NE(refusal("pipe.png").find("not a regular file"), std::string::npos);
    EXPECT_NE(refusal("zero.png").find("not a regular file"), std::string::npos);
    EXPECT_NE(refusal("big.png").find("larger than 64 MiB"), std::string::npos);
}

TEST_F(HostileFiles, JpegHeadersAreMeasuredAgainstTheDecodeBudgetBeforeDecoding) {
    // Progressive and multi-scan files keep every coefficient of the full
    // image while decoding, however small the image asked for.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool over;
    } cases[] = {
        {"prog444.jpg", jpeg_header(0xC2, 8192, 8192, 3, 0x11, 1), true},      // 384 MiB of coefficients
        {"prog420.jpg", jpeg_header(0xC2, 40000, 8193, 3, 0x22, 1), true},     // about 940 MiB
        {"multiscan.jpg", jpeg_header(0xC0, 8192, 8192, 3, 0x11, 1), true},    // sequential, one component a scan
        {"baseline.jpg", jpeg_header(0xC0, 8192, 8192, 3, 0x11, 3), false},    // streams: 4 MiB at 1/8
        {"prog_small.jpg", jpeg_header(0xC2, 2048, 2048, 3, 0x11, 1), false},  // 24 MiB
    };
    for (const auto& c : cases) {
        write_bytes(c.name, c.bytes);
        std::string why;
        try {
            load(c.name, 64, 48);
        } catch (const ImageFileError& e) {
            why = e.what();
        }
        EXPECT_EQ(why.find("larger than one load may take") != std::string::npos, c.over) << c.name << ": " << why;
    }
}

TEST_F(HostileFiles, DecoderWarningsBecomeTheFailureNotLinesOnStderrOrAnAbort) {
    // A GIF whose one frame is 0 pixels wide: GdkPixbuf's GIF decoder trips an
    // assertion on it (a CRITICAL) before it fails.
    write_bytes("zero.gif", {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0x2C,
                             0, 0, 0, 0, 0, 0, 1, 0, 0, 2, 2, 0x44, 0x0A, 0, 0x3B});
    // As under G_DEBUG=fatal-criticals.
    const GLogLevelFlags before = g_log_set_always_fatal(GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING));
    ::testing::internal::CaptureStderr();
    const std::string why = refusal("zero.gif");
    const std::string printed = ::testing::internal::GetCapturedStderr();
    g_log_set_always_fatal(before);
    EXPECT_EQ(printed, "");
    EXPECT_NE(why.find("critical"), std::string::npos) << why;
}

TEST_F(HostileFiles, MutatedImagesLoadOrFailAsImageFileErrors) {
    write_image("seed.png", "png", 40, 24, kRed, kBlue, true);
    write_image("seed.jpg", "jpeg", 40, 24);
    write_image("seed.bmp", "bmp", 40, 24);
    write_gif("seed.gif");
    const auto before = photos();
    std::mt19937 random(18);  // the same corpus on every run and machine
    const auto below = [&](std::size_t n) { return n ? static_cast<std::size_t>(random() % n) : 0; };
    int made = 0, loaded = 0;
    for (const char* seed : {"seed.png", "seed.jpg", "seed.bmp", "seed.gif"}) {
        const std::vector<std::uint8_t> original = read_bytes(seed);
        for (int i = 0; i < 80; ++i) {
            std::vector<std::uint8_t> b = original;
            switch (i % 5) {
                case 0:  // a few bytes flipped
                    for (int k = 0; k < 1 + i % 7; ++k) b[below(b.size())] ^= std::uint8_t(1 + random() % 255);
                    break;
                case 1:  // a header field set to an extreme (sizes, lengths, counts)
                    for (std::size_t at = below(std::min<std::size_t>(b.size(), 64)), k = 0; k < 2 && at + k < b.size(); ++k)
                        b[at + k] = (i & 2) ? 0xFF : 0x00;
                    break;
                case 2:  // cut short
                    b.resize(below(b.size()));
                    break;
                case 3: {  // a stretch repeated
                    const std::size_t from = below(b.size()), len = 1 + below(std::min<std::size_t>(64, b.size() - from));
                    b.insert(b.begin() + static_cast<std::ptrdiff_t>(below(b.size())), original.begin() + static_cast<std::ptrdiff_t>(from),
                             original.begin() + static_cast<std::ptrdiff_t>(from + len));
                    break;
                }
                default:  // random bytes after the signature
                    for (std::size_t k = 8 + below(16); k < b.size(); k += 1 + below(24)) b[k] = std::uint8_t(random());
            }
            const std::string name = "m" + std::to_string(made++) + "_" + seed;
            write_bytes(name, b);
            try {
                const auto photo = load(name, 1 + i % 50, 1 + i % 30);
                ++loaded;
            } catch (const ImageFileError&) {
            } catch (const std::exception& e) {
                ADD_FAILURE() << name << ": " << e.what();
            }
        }
    }
    EXPECT_EQ(made, 320);
    EXPECT_GT(loaded, 0);  // the corpus is near enough to real images
    EXPECT_EQ(photos(), before);
}
