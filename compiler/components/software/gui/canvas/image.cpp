#include "image.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <string_view>

#include "core/errors.hpp"
#include "core/resources.hpp"
#include "core/tk_api.hpp"

namespace vistrel::detail {

namespace {

struct GObjectUnref {
    void operator()(void* p) const noexcept { g_object_unref(p); }
};
struct GErrorFree {
    void operator()(GError* e) const noexcept { g_error_free(e); }
};
struct GFree {
    void operator()(void* p) const noexcept { g_free(p); }
};
using Pixbuf = std::unique_ptr<GdkPixbuf, GObjectUnref>;
using Loader = std::unique_ptr<GdkPixbufLoader, GObjectUnref>;
using ErrorPtr = std::unique_ptr<GError, GErrorFree>;

// The most pixels an image may have, decoded or scaled: 8192 x 8192, 256 MiB
// of RGBA. A file that declares more is refused before its pixels are
// allocated, so a small file cannot make the decoder claim gigabytes.
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

int pixel_count(const Value& v, const char* what) {
    if (!v.is_int())
        throw WrongTypeError(std::string("load_resource_image: '") + what + "' must be an integer, not " +
                             v.kind_name());
    const std::int64_t n = v.as_int();
    if (n <= 0 || n > INT_MAX)
        throw WrongTypeError(std::string("load_resource_image: '") + what + "' must be a positive pixel count, not " +
                             std::to_string(n));
    return static_cast<int>(n);
}

std::uint32_t be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}
std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[1] << 8 | p[0]); }

// The JPEG, PNG and BMP decoders fill in whatever a cut-off file lacks and
// report success, so the file's own structure is checked for its end.

// Walks the marker segments and the entropy-coded data up to EOI.
bool jpeg_complete(std::span<const std::uint8_t> d) {
    std::size_t pos = 2;
    while (pos < d.size()) {
        const void* ff = std::memchr(d.data() + pos, 0xFF, d.size() - pos);
        if (!ff) return false;
        pos = static_cast<std::size_t>(static_cast<const std::uint8_t*>(ff) - d.data());
        while (pos < d.size() && d[pos] == 0xFF) ++pos;  // fill bytes
        if (pos >= d.size()) return false;
        const std::uint8_t marker = d[pos++];
        if (marker == 0xD9) return true;
        // Stuffed zero, TEM and RSTn stand alone; every other marker opens a segment.
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (d.size() - pos < 2) return false;
        const std::size_t length = std::size_t(d[pos]) << 8 | d[pos + 1];
        if (length < 2 || length > d.size() - pos) return false;
        pos += length;
    }
    return false;
}

// Walks the chunks up to IEND.
bool png_complete(std::span<const std::uint8_t> d) {
    std::size_t pos = 8;
    while (d.size() - pos >= 12) {
        const std::size_t length = be32(&d[pos]);
        if (length > d.size() - pos - 12) return false;
        if (std::memcmp(&d[pos + 4], "IEND", 4) == 0) return true;
        pos += 12 + length;
    }
    return false;
}

// Uncompressed bitmaps must hold every row their header announces.
bool bmp_complete(std::span<const std::uint8_t> d) {
    if (d.size() < 26) return false;
    const std::uint64_t offset = le32(&d[10]);
    const std::uint32_t header = le32(&d[14]);
    std::uint64_t width = 0, height = 0, bits = 0, compression = 0;
    if (header == 12) {
        width = le16(&d[18]);
        height = le16(&d[20]);
        bits = le16(&d[24]);
    } else {
        if (d.size() < 34) return false;
        // A negative height marks a top-down bitmap.
        width = static_cast<std::uint64_t>(std::abs(std::int64_t{static_cast<std::int32_t>(le32(&d[18]))}));
        height = static_cast<std::uint64_t>(std::abs(std::int64_t{static_cast<std::int32_t>(le32(&d[22]))}));
        bits = le16(&d[28]);
        compression = le32(&d[30]);
    }
    // BI_RGB, BI_BITFIELDS, BI_ALPHABITFIELDS; run-length data ends as it likes.
    if (compression != 0 && compression != 3 && compression != 6) return true;
    const std::uint64_t stride = (width * bits + 31) / 32 * 4;
    return offset + stride * height <= d.size();
}

bool complete(std::string_view format, std::span<const std::uint8_t> d) {
    if (format == "jpeg") return jpeg_complete(d);
    if (format == "png") return png_complete(d);
    if (format == "bmp") return bmp_complete(d);
    return true;  // the other decoders report a short file themselves
}

struct Request {
    int width;
    int height;
    bool too_large = false;  // set when the file declares more than kMaxPixels
};

std::string format_name(GdkPixbufLoader* loader) {
    GdkPixbufFormat* format = gdk_pixbuf_loader_get_format(loader);
    if (!format) return {};
    std::unique_ptr<gchar, GFree> name(gdk_pixbuf_format_get_name(format));
    return name.get();
}

std::int64_t ceil_div(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

// Called once the decoder knows the image's size, before it allocates.
void on_size_prepared(GdkPixbufLoader* loader, int width, int height, gpointer data) {
    auto* want = static_cast<Request*>(data);
    std::int64_t decoded = std::int64_t{width} * height;
    // A JPEG to be shrunk by two or more is shrunk by the decoder while it
    // decodes (by 1/2, 1/4 or 1/8, the most that stays at least as large as
    // asked); the loader then scales to the exact size.
    const bool shrink = (width >= 2 * want->width || height >= 2 * want->height) && format_name(loader) == "jpeg";
    if (shrink) {
        std::int64_t denom = 1;
        while (denom < 8 && ceil_div(width, denom * 2) >= want->width && ceil_div(height, denom * 2) >= want->height)
            denom *= 2;
        decoded = ceil_div(width, denom) * ceil_div(height, denom);
    }
    if (decoded > kMaxPixels) {
        want->too_large = true;
        gdk_pixbuf_loader_set_size(loader, 0, 0);  // makes the decoder stop
    } else if (shrink) {
        gdk_pixbuf_loader_set_size(loader, want->width, want->height);
    }
}

// A loader for the file's format. JPEG and PNG are told by their first
// bytes, which is what content sniffing would conclude, without its cost (a
// tenth of a millisecond per file); anything else is left to the sniffing.
GdkPixbufLoader* new_loader(std::span<const std::uint8_t> d) {
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const char* type = nullptr;
    if (d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF)
        type = "jpeg";
    else if (d.size() >= sizeof kPng && std::memcmp(d.data(), kPng, sizeof kPng) == 0)
        type = "png";
    if (type) {
        if (GdkPixbufLoader* typed = gdk_pixbuf_loader_new_with_type(type, nullptr)) return typed;
    }
    return gdk_pixbuf_loader_new();
}

Pixbuf decode(const std::string& path, Request want) {
    gchar* raw = nullptr;
    gsize size = 0;
    GError* err = nullptr;
    if (!g_file_get_contents(path.c_str(), &raw, &size, &err)) throw ImageFileError(path, ErrorPtr(err)->message);
    std::unique_ptr<gchar, GFree> contents(raw);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(raw), size);

    Loader loader(new_loader(bytes));
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(on_size_prepared), &want);
    const bool written = gdk_pixbuf_loader_write(loader.get(), bytes.data(), bytes.size(), &err);
    ErrorPtr write_error(err);
    err = nullptr;
    // Closed even after a failed write, so the loader does not complain when released.
    const bool closed = gdk_pixbuf_loader_close(loader.get(), write_error ? nullptr : &err);
    ErrorPtr close_error(err);
    if (want.too_large) throw ImageFileError(path, "the image is larger than 8192 x 8192 pixels");
    // Some decoders hand over a partial image together with their error.
    if (!written || write_error) throw ImageFileError(path, write_error ? write_error->message : "cannot decode");
    if (!closed || close_error) throw ImageFileError(path, close_error ? close_error->message : "cannot decode");
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
    if (!pixbuf) throw ImageFileError(path, "no image in the file");
    if (!complete(format_name(loader.get()), bytes)) throw ImageFileError(path, "the file is cut short");
    g_object_ref(pixbuf);
    return Pixbuf(pixbuf);
}

}  // namespace

std::unique_ptr<Photo> load_resource_image(const std::shared_ptr<Interp>& interp, const Value& img_name,
                                           const Value& width, const Value& height) {
    if (!img_name.is_string())
        throw WrongTypeError(std::string("load_resource_image: 'img_name' must be a string, not ") +
                             img_name.kind_name());
    const Request want{pixel_count(width, "width"), pixel_count(height, "height")};
    if (std::int64_t{want.width} * want.height > kMaxPixels)
        throw WrongTypeError("load_resource_image: cannot scale to " + std::to_string(want.width) + " x " +
                             std::to_string(want.height) + " pixels: more than 8192 x 8192");
    const std::string path = (std::filesystem::path(RESOURCES_DIR) / img_name.as_string()).string();
    if (img_name.as_string().find('\0') != std::string::npos)
        throw ImageFileError(path, "a file name cannot hold a NUL character");

    Pixbuf pixbuf = decode(path, want);
    if (gdk_pixbuf_get_width(pixbuf.get()) != want.width || gdk_pixbuf_get_height(pixbuf.get()) != want.height) {
        Pixbuf scaled(gdk_pixbuf_scale_simple(pixbuf.get(), want.width, want.height, GDK_INTERP_BILINEAR));
        if (!scaled)
            throw WrongTypeError("load_resource_image: cannot scale to " + std::to_string(want.width) + " x " +
                                 std::to_string(want.height) + " pixels");
        pixbuf = std::move(scaled);
    }
    const int channels = gdk_pixbuf_get_n_channels(pixbuf.get());
    if (gdk_pixbuf_get_bits_per_sample(pixbuf.get()) != 8 || (channels != 3 && channels != 4))
        throw ImageFileError(path, "unsupported pixel layout");

    auto photo = std::make_unique<Photo>(interp);
    Tcl_Interp* raw = interp->raw();
    Tk_PhotoHandle handle = Tk_FindPhoto(raw, photo->name().c_str());
    if (!handle) interp->throw_error();
    Tk_PhotoImageBlock block;
    block.pixelPtr = gdk_pixbuf_get_pixels(pixbuf.get());
    block.width = want.width;
    block.height = want.height;
    block.pitch = gdk_pixbuf_get_rowstride(pixbuf.get());
    block.pixelSize = channels;
    block.offset[0] = 0;
    block.offset[1] = 1;
    block.offset[2] = 2;
    // An alpha offset outside the pixel tells Tk the block is opaque.
    block.offset[3] = channels == 4 ? 3 : channels;
    if (Tk_PhotoPutBlock(raw, handle, &block, 0, 0, want.width, want.height, TK_PHOTO_COMPOSITE_SET) != TCL_OK)
        interp->throw_error();
    return photo;
}

}  // namespace vistrel::detail
