// load_resource_image: formats, exact sizes, pixels, failures.

#include <dlfcn.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "canvas/image.hpp"
#include "support/resources_fixture.hpp"

using namespace vistrel;
using namespace vistrel::testing;

namespace {

class ImageTest : public ResourcesTest {
protected:
    std::unique_ptr<detail::Photo> load(const Value& name, const Value& w, const Value& h) {
        return detail::load_resource_image(screen->interp(), name, w, h);
    }
    std::string size_of(const std::string& photo) {
        return tk({"image", "width", photo}) + "x" + tk({"image", "height", photo});
    }
    bool exists(const std::string& photo) {
        const auto all = photos();
        return std::find(all.begin(), all.end(), photo) != all.end();
    }
};

// A baseline JPEG of `width` x `height` pixels, all mid grey. Each 8 x 8
// block is two bits (Huffman tables of one code each: DC difference 0, end
// of block), so 9000 x 9000 pixels take some 300 KB and are made at once.
std::vector<std::uint8_t> grey_jpeg(int width, int height) {
    const auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };
    std::vector<std::uint8_t> j = {0xFF, 0xD8, 0xFF, 0xDB, 0, 67, 0};
    j.insert(j.end(), 64, 1);  // one quantisation table
    j.insert(j.end(), {0xFF, 0xC0, 0, 11, 8, u8(height >> 8), u8(height), u8(width >> 8), u8(width), 1, 1, 0x11, 0});
    for (const std::uint8_t table : {0x00, 0x10}) {  // DC, then AC
        j.insert(j.end(), {0xFF, 0xC4, 0, 20, table, 1});
        j.insert(j.end(), 15, 0);
        j.push_back(0);
    }
    j.insert(j.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0x00, 0, 63, 0});
    const std::size_t bits = std::size_t((width + 7) / 8) * std::size_t((height + 7) / 8) * 2;
    j.insert(j.end(), bits / 8, 0);
    if (bits % 8) j.push_back(u8(0xFF >> (bits % 8)));  // the last byte padded with ones
    j.insert(j.end(), {0xFF, 0xD9});
    return j;
}

// The bytes the loads of a test have given GdkPixbuf's decoder.
std::size_t bytes_fed = 0;

}  // namespace

// The suite links the library's objects, so a load writes to the decoder
// through this definition, which counts the bytes and passes them on to
// GdkPixbuf's own.
extern "C" gboolean gdk_pixbuf_loader_write(GdkPixbufLoader* loader, const guchar* buf, gsize count, GError** error) {
    using Write = gboolean (*)(GdkPixbufLoader*, const guchar*, gsize, GError**);
    static const auto gdk_pixbuf_write = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "gdk_pixbuf_loader_write"));
    if (!gdk_pixbuf_write) std::abort();
    bytes_fed += count;
    return gdk_pixbuf_write(loader, buf, count, error);
}

TEST_F(ImageTest, EveryFormatScalesToTheExactSizeWithItsColours) {
    write_image("a.png", "png", 100, 50);
    write_image("a.jpg", "jpeg", 100, 50);
    write_image("a.bmp", "bmp", 100, 50);
    write_gif("a.gif");
    struct Case {
        const char* name;
        int w, h;
    } cases[] = {{"a.png", 100, 50}, {"a.png", 37, 81}, {"a.jpg", 100, 50}, {"a.jpg", 60, 40},
                 {"a.jpg", 20, 20},  {"a.jpg", 13, 7},  {"a.bmp", 30, 15},  {"a.gif", 8, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.w) + "x" + std::to_string(c.h));
        const auto photo = load(c.name, c.w, c.h);
        EXPECT_EQ(size_of(photo->name()), std::to_string(c.w) + "x" + std::to_string(c.h));
        // Squeezed, not cropped: both halves survive at any size.
        EXPECT_TRUE(near(pixel(photo->name(), 0, 0), kRed)) << tk({photo->name(), "get", 0, 0});
        EXPECT_TRUE(near(pixel(photo->name(), c.w - 1, c.h - 1), kBlue)) << tk({photo->name(), "get", c.w - 1, c.h - 1});
    }
}

TEST_F(ImageTest, AlphaReachesThePhotoAndOpaqueImagesStayOpaque) {
    write_image("clear.png", "png", 4, 2, kClear, kGreen, true);
    write_image("solid.png", "png", 4, 2, kRed, kGreen, false);
    const auto clear = load("clear.png", 4, 2);
    EXPECT_EQ(tk({clear->name(), "transparency", "get", 0, 0}), "1");
    EXPECT_EQ(pixel(clear->name(), 3, 1), kGreen);
    const auto solid = load("solid.png", 4, 2);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(tk({solid->name(), "transparency", "get", x, 1}), "0") << x;
    EXPECT_EQ(pixel(solid->name(), 0, 0), kRed);
    EXPECT_EQ(pixel(solid->name(), 3, 1), kGreen);
}

TEST_F(ImageTest, NamesWithFoldersGoBelowTheResourcesFolder) {
    write_image("icons/ok.png", "png", 6, 6);
    EXPECT_EQ(size_of(load("icons/ok.png", 3, 3)->name()), "3x3");
    EXPECT_THROW(load("ok.png", 3, 3), ImageFileError);
}

TEST_F(ImageTest, EveryLoadMakesANewPhotoAndReleasingDeletesIt) {
    write_image("a.png", "png", 10, 10);
    auto first = load("a.png", 5, 5);
    auto second = load("a.png", 5, 5);
    const std::string name = first->name();
    EXPECT_NE(name, second->name());
    first.reset();
    EXPECT_FALSE(exists(name));
    EXPECT_TRUE(exists(second->name()));
}

TEST_F(ImageTest, FilesThatCannotBeDecodedFailNamingThePath) {
    // Large enough that a cut lands in the pixel data, past the headers.
    write_image("a.png", "png", 400, 200);
    write_image("a.jpg", "jpeg", 400, 200);
    write_image("a.bmp", "bmp", 400, 200);
    write_gif("a.gif");
    for (const char* name : {"a.png", "a.jpg", "a.bmp", "a.gif"}) {
        auto bytes = read_bytes(name);
        bytes.resize(bytes.size() * 2 / 3);
        write_bytes(std::string("cut_") + name, bytes);
        bytes = read_bytes(name);
        bytes.resize(20);
        write_bytes(std::string("head_") + name, bytes);
        bytes = read_bytes(name);
        for (std::size_t i = 0; i < 8; ++i) bytes[i] = 'x';
        write_bytes(std::string("bad_") + name, bytes);
    }
    write_bytes("empty.png", {});
    write_bytes("text.png", {'h', 'e', 'l', 'l', 'o'});
    std::filesystem::create_directory("resources/folder.png");

    const auto before = photos();
    for (const char* name : {"missing.png", "", "folder.png", "empty.png", "text.png", "cut_a.png", "cut_a.jpg",
                             "cut_a.bmp", "cut_a.gif", "head_a.png", "head_a.jpg", "head_a.bmp", "head_a.gif",
                             "bad_a.png", "bad_a.jpg", "bad_a.bmp", "bad_a.gif"}) {
        try {
            load(name, 10, 10);
            ADD_FAILURE() << "'" << name << "' loaded";
        } catch (const ImageFileError& e) {
            EXPECT_EQ(e.path(), (std::filesystem::path("resources") / name).string());
            EXPECT_NE(std::string(e.what()).find(e.path()), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(photos(), before);
}

TEST_F(ImageTest, ArgumentsOfTheWrongKindFail) {
    write_image("a.png", "png", 10, 10);
    const Value bad_sizes[] = {2.0, "2", Value(), 0, -3, true, Value::list({2})};
    for (const Value& bad : bad_sizes) {
        EXPECT_THROW(load("a.png", bad, 5), WrongTypeError) << bad.str();
        EXPECT_THROW(load("a.png", 5, bad), WrongTypeError) << bad.str();
    }
    for (const Value& bad : {Value(), Value(5), Value::list({"a.png"})})
        EXPECT_THROW(load(bad, 5, 5), WrongTypeError) << bad.str();
}

// A load opens and decodes the file, then scales it: a size the scaler cannot
// use is refused only for a file that decoded, and a file cut short or
// corrupt past its header fails on the file at any size. Only a file whose
// whole image would take more than one load may decode is judged from its
// header: a size that cannot be scaled to fails on the size. What bounds
// memory and X's pixmap (8192 x 8192 pixels, 32000 a side) is refused before
// the file is read.
TEST_F(ImageTest, FailuresComeInTheOrderOfTheLoad) {
    write_image("a.png", "png", 10, 10);
    write_image("a.jpg", "jpeg", 40, 40);
    write_image("a.bmp", "bmp", 10, 10);
    write_gif("a.gif");
    write_bytes("text.png", {'h', 'e', 'l', 'l', 'o'});
    write_bytes("cut.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0});
    // Whole headers, then pixel data cut short or (the PNG's checksum) broken.
    write_image("b.png", "png", 400, 200);
    write_image("b.jpg", "jpeg", 400, 200);
    for (const char* name : {"b.png", "b.jpg"}) {
        auto bytes = read_bytes(name);
        bytes.resize(bytes.size() * 2 / 3);
        write_bytes(std::string("cut_") + name, bytes);
    }
    auto broken = read_bytes("b.png");
    broken[broken.size() / 2] ^= 0xFF;
    write_bytes("crc.png", broken);
    // Decoded whole, it would need 308 MiB, more than one load may take: a
    // size that cannot be scaled to fails on the size, with no pixel decoded.
    write_bytes("big.jpg", grey_jpeg(9000, 9000));
    const auto photo = load("big.jpg", 50, 50);
    EXPECT_EQ(size_of(photo->name()), "50x50");
    EXPECT_TRUE(near(pixel(photo->name(), 25, 25), {128, 128, 128, 255}, 2));
    const struct {
        const char* name;
        Value width, height;
        const char* fails;  // "file" or the size named by the wrong-type failure
    } cases[] = {
        {"missing.png", 0, 10, "file"},
        {"missing.png", 10, -3, "file"},
        {"missing.png", 2.0, "2", "file"},
        {"missing.png", Value(), true, "file"},
        {"text.png", 0, 10, "file"},
        {"cut.png", 0, 10, "file"},
        {"cut_b.png", 0, 50, "file"},
        {"cut_b.png", 50, 50, "file"},
        {"cut_b.jpg", 0, 50, "file"},
        {"cut_b.jpg", 50, 50, "file"},
        {"crc.png", 0, 50, "file"},
        {"a.png", 0, 10, "'width' must be a positive pixel count"},
        {"a.bmp", 10, 0, "'height' must be a positive pixel count"},
        {"a.gif", "1", 1, "'width' must be an integer"},
        {"big.jpg", 0, 50, "'width' must be a positive pixel count"},
        {"big.jpg", 50, 0, "'height' must be a positive pixel count"},
        {"big.jpg", -5, 50, "'width' must be a positive pixel count"},
        {"big.jpg", "50", 50, "'width' must be an integer"},
        {"big.jpg", 50.0, 50, "'width' must be an integer"},
        {"a.png", 10, 2.0, "'height' must be an integer"},
        {"a.jpg", 0, 10, "'width' must be a positive pixel count"},
        {"a.jpg", 10, -1, "'height' must be a positive pixel count"},
        {"missing.png", 8193, 8192, "more than 8192 x 8192"},
        {"missing.png", 32001, 1, "'width' must be at most 32000"},
        {"missing.png", 0, 32001, "'height' must be at most 32000"},
        {"missing.png", "2", 40000, "'height' must be at most 32000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + c.width.str() + " x " + c.height.str());
        try {
            load(c.name, c.width, c.height);
            ADD_FAILURE() << "loaded";
        } catch (const ImageFileError& e) {
            EXPECT_STREQ(c.fails, "file") << e.what();
        } catch (const WrongTypeError& e) {
            EXPECT_STRNE(c.fails, "file") << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fails), std::string::npos) << e.what();
        }
    }
}

namespace {

std::uint32_t crc32(const std::vector<std::uint8_t>& bytes, std::size_t from) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320 & (0 - (c & 1)));
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = from; i < bytes.size(); ++i) crc = (crc >> 8) ^ table[(crc ^ bytes[i]) & 0xFF];
    return ~crc;
}
void put_be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}
void put_le(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A PNG of `side` x `side` black pixels, one bit each in grey. Its zlib
// stream is written out rather than compressed: one block of fixed Huffman
// codes, a zero byte and then copies of the 258 bytes before, 13 bits each,
// so that 30000 x 30000 pixels (112 MB of rows) take some 700 KB.
std::vector<std::uint8_t> black_png(std::uint32_t side) {
    const std::uint64_t raw = std::uint64_t{side} * (1 + (side + 7) / 8);  // each row: filter byte, then its bits
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::uint32_t pending = 0;
    int pending_bits = 0;
    // Fields go into the stream from their low bit, Huffman codes from their top bit.
    const auto field = [&](std::uint32_t v, int n) {
        pending |= v << pending_bits;
        for (pending_bits += n; pending_bits >= 8; pending_bits -= 8, pending >>= 8)
            z.push_back(static_cast<std::uint8_t>(pending));
    };
    const auto code = [&](std::uint32_t c, int n) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < n; ++i) reversed |= ((c >> i) & 1) << (n - 1 - i);
        field(reversed, n);
    };
    field(1, 1);  // the last block
    field(1, 2);  // of fixed codes
    code(0x30, 8);  // literal 0
    std::uint64_t left = raw - 1;
    for (; left >= 258; left -= 258) {
        code(0xC5, 8);  // length 258
        code(0, 5);     // distance 1
    }
    for (; left > 0; --left) code(0x30, 8);
    code(0, 7);  // end of block
    if (pending_bits) field(0, 8 - pending_bits);
    put_be32(z, static_cast<std::uint32_t>(raw % 65521) << 16 | 1);  // Adler-32 of zero bytes

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
        put_be32(png, static_cast<std::uint32_t>(data.size()));
        const std::size_t from = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        put_be32(png, crc32(png, from));
    };
    std::vector<std::uint8_t> ihdr;
    put_be32(ihdr, side);
    put_be32(ihdr, side);
    ihdr.insert(ihdr.end(), {1, 0, 0, 0, 0});  // depth 1, grey
    chunk("IHDR", ihdr);
    chunk("IDAT", z);
    chunk("IEND", {});
    return png;
}

}  // namespace

TEST_F(ImageTest, FilesDeclaringHugeImagesAreRefusedBeforeTheirPixelsAreAllocated) {
    // Headers only: each declares 40000 x 40000 pixels (6 GB of RGBA).
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    put_be32(png, 13);
    const std::size_t ihdr = png.size();
    png.insert(png.end(), {'I', 'H', 'D', 'R'});
    put_be32(png, 40000);
    put_be32(png, 40000);
    png.insert(png.end(), {8, 2, 0, 0, 0});
    put_be32(png, crc32(png, ihdr));
    put_be32(png, 0);  // the decoder tells the size when the first IDAT comes
    const std::size_t idat = png.size();
    png.insert(png.end(), {'I', 'D', 'A', 'T'});
    put_be32(png, crc32(png, idat));
    png.insert(png.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
    write_bytes("huge.png", png);

    std::vector<std::uint8_t> bmp = {'B', 'M'};
    put_le(bmp, 54, 4);
    put_le(bmp, 0, 4);
    put_le(bmp, 54, 4);
    put_le(bmp, 40, 4);
    put_le(bmp, 40000, 4);
    put_le(bmp, 40000, 4);
    put_le(bmp, 1, 2);
    put_le(bmp, 24, 2);
    for (int i = 0; i < 6; ++i) put_le(bmp, 0, 4);
    write_bytes("huge.bmp", bmp);

    std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a'};
    put_le(gif, 40000, 2);
    put_le(gif, 40000, 2);
    gif.insert(gif.end(), {0, 0, 0, 0x2C, 0, 0, 0, 0});
    put_le(gif, 40000, 2);
    put_le(gif, 40000, 2);
    gif.insert(gif.end(), {0, 2, 2, 0x44, 0x01, 0, 0x3B});
    write_bytes("huge.gif", gif);

    // A JPEG at 65000 x 65000 asked for at 8192 x 8192: the decoder could shrink it
    // by 1/4 only, to 16250 x 16250.
    std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xDB, 0, 67, 0};
    jpeg.insert(jpeg.end(), 64, 1);  // one quantisation table
    jpeg.insert(jpeg.end(), {0xFF, 0xC0, 0, 11, 8});
    put_be32(jpeg, 65000u << 16 | 65000u);
    jpeg.insert(jpeg.end(), {1, 1, 0x11, 0, 0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 63, 0, 0xFF, 0xD9});
    write_bytes("huge.jpg", jpeg);

    const struct {
        const char* name;
        int w, h;
    } cases[] = {{"huge.png", 10, 10}, {"huge.bmp", 10, 10}, {"huge.gif", 10, 10}, {"huge.jpg", 8192, 8192}};
    for (const auto& c : cases) {
        try {
            load(c.name, c.w, c.h);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const ImageFileError& e) {
            EXPECT_NE(std::string(e.what()).find("larger than"), std::string::npos) << c.name << ": " << e.what();
        }
    }
    // Asking for such a size is refused before the file is read.
    EXPECT_THROW(load("huge.png", 8193, 8192), WrongTypeError);
}

// A file over the budget is given to the decoder only until it tells the
// image's size (a JPEG's headers are measured before any decoder runs): the
// rest would be decoded to be thrown away. A file within the budget is
// decoded whole, even when the size asked for cannot be scaled to.
TEST_F(ImageTest, AFileOverTheBudgetIsFedToTheDecoderNoFurtherThanItsSize) {
    write_bytes("black.png", black_png(30000));  // 3.6 GB of RGBA
    write_bytes("big.jpg", grey_jpeg(9000, 9000));
    write_image("a.png", "png", 400, 200);
    enum Fed { kNothing, kPart, kWhole };
    const struct {
        const char* name;
        int width, height;
        const char* fails;  // part of the failure's text; null when the load succeeds
        bool wrong_type;
        Fed fed;
    } cases[] = {
        {"black.png", 0, 50, "'width' must be a positive pixel count", true, kPart},
        {"black.png", 50, 50, "larger than one load may take", false, kPart},
        {"big.jpg", 0, 50, "'width' must be a positive pixel count", true, kNothing},
        {"big.jpg", 50, 50, nullptr, false, kWhole},  // shrunk by the decoder, within the budget
        {"a.png", 0, 50, "'width' must be a positive pixel count", true, kWhole},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::size_t size = read_bytes(c.name).size();
        bytes_fed = 0;
        try {
            load(c.name, c.width, c.height);
            EXPECT_EQ(c.fails, nullptr) << "loaded";
        } catch (const WrongTypeError& e) {
            EXPECT_TRUE(c.wrong_type) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fails ? c.fails : "?"), std::string::npos) << e.what();
        } catch (const ImageFileError& e) {
            EXPECT_FALSE(c.wrong_type) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fails ? c.fails : "?"), std::string::npos) << e.what();
        }
        switch (c.fed) {
            case kNothing: EXPECT_EQ(bytes_fed, 0u); break;
            case kPart:
                EXPECT_GT(bytes_fed, 0u);
                EXPECT_LT(bytes_fed, size / 4);
                break;
            case kWhole: EXPECT_EQ(bytes_fed, size); break;
        }
    }
}
