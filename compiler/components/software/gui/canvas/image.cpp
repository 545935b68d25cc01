#include "image.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/errors.hpp"
#include "core/limits.hpp"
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

// The most pixels a scaled image may have: 8192 x 8192, 256 MiB of RGBA.
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;
// What decoding one file may take: its pixels at 4 bytes each, plus the DCT
// coefficients a progressive or multi-scan JPEG keeps for the whole image
// while it decodes. What the file declares is measured against it before
// anything is allocated, so a small file cannot make the decoder claim
// gigabytes.
constexpr std::int64_t kDecodeBudget = std::int64_t{256} << 20;
// The most bytes read from one file.
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
// The bytes handed to the decoder in one write. Between two, a load the
// budget refuses stops: the decoder is given no more once it told the size.
constexpr std::size_t kFeedPiece = std::size_t{64} << 10;

// The size a width or height asks for, when it is a pixel count (a positive
// integer). A count X cannot take is refused here, before the file is read;
// a value that is no pixel count at all is left for refuse_side, once the
// file has decoded (or, when decoding it would exceed the budget, once its
// header has been read).
std::optional<int> asked_side(const Value& v, const char* what) {
    if (!v.is_int() || v.as_int() <= 0) return std::nullopt;
    // A photo wider or taller than this cannot be drawn: X refuses its pixmap.
    if (v.as_int() > kMaxSide)
        throw WrongTypeError(std::string("load_resource_image: '") + what + "' must be at most " +
                             std::to_string(kMaxSide) + " pixels (X takes no more), not " + std::to_string(v.as_int()));
    return static_cast<int>(v.as_int());
}

// Why a width or height is no pixel count for the scaler.
[[noreturn]] void refuse_side(const Value& v, const char* what) {
    if (!v.is_int())
        throw WrongTypeError(std::string("load_resource_image: '") + what + "' must be an integer, not " +
                             v.kind_name());
    throw WrongTypeError(std::string("load_resource_image: '") + what + "' must be a positive pixel count, not " +
                         std::to_string(v.as_int()));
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

// What a JPEG's headers declare, read before any decoder runs.
struct JpegHeader {
    std::int64_t width = 0, height = 0;
    // Bytes of the DCT coefficients libjpeg keeps for the whole image: a
    // progressive file, or one whose first scan leaves components for later
    // scans, is decoded from a full-image buffer of them. Zero otherwise.
    std::int64_t coefficient_bytes = 0;
};

// The frame header (SOFn) and the first scan header (SOS); nullopt when the
// file ends before them (the decoder then fails on its own).
std::optional<JpegHeader> read_jpeg_header(std::span<const std::uint8_t> d) {
    struct Component {
        int h, v;
    };
    std::vector<Component> components;
    JpegHeader out;
    bool progressive = false;
    std::size_t pos = 2;
    while (pos + 4 <= d.size()) {
        if (d[pos] != 0xFF) return std::nullopt;
        const std::uint8_t marker = d[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // TEM and RSTn stand alone
            pos += 2;
            continue;
        }
        const std::size_t length = std::size_t(d[pos + 2]) << 8 | d[pos + 3];
        if (length < 2 || length > d.size() - pos - 2) return std::nullopt;
        const std::uint8_t* seg = &d[pos + 4];
        const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof && components.empty()) {
            if (length < 8) return std::nullopt;
            out.height = std::int64_t{seg[1]} << 8 | seg[2];
            out.width = std::int64_t{seg[3]} << 8 | seg[4];
            const std::size_t n = seg[5];
            if (n == 0 || length < 8 + 3 * n) return std::nullopt;
            for (std::size_t i = 0; i < n; ++i)
                components.push_back({std::max(1, seg[7 + 3 * i] >> 4), std::max(1, seg[7 + 3 * i] & 15)});
            // SOF2, SOF6, SOF10 and SOF14 are the progressive ones.
            progressive = (marker & 3) == 2;
        } else if (marker == 0xDA) {
            if (components.empty() || length < 3) return std::nullopt;
            if (progressive || seg[0] < components.size()) {
                int hmax = 1, vmax = 1;
                for (const Component& c : components) {
                    hmax = std::max(hmax, c.h);
                    vmax = std::max(vmax, c.v);
                }
                for (const Component& c : components) {
                    const std::int64_t w = (out.width * c.h + hmax - 1) / hmax;
                    const std::int64_t h = (out.height * c.v + vmax - 1) / vmax;
                    // Whole blocks of 8 x 8 coefficients, 2 bytes each.
                    out.coefficient_bytes += (w + 7) / 8 * ((h + 7) / 8) * 64 * 2;
                }
            }
            return out;
        }
        pos += 2 + length;
    }
    return std::nullopt;
}

struct Request {
    int width;  // the size to scale to; 0 when the caller's is no pixel count
    int height;
    // From the JPEG's headers; when they could not be read, the decoder is
    // assumed to keep the coefficients of four full-size components.
    bool jpeg_header_read = false;
    std::int64_t coefficient_bytes = 0;
    std::int64_t needs = 0;              // bytes, set when the file declares more than kDecodeBudget
};

std::string format_name(GdkPixbufLoader* loader) {
    GdkPixbufFormat* format = gdk_pixbuf_loader_get_format(loader);
    if (!format) return {};
    std::unique_ptr<gchar, GFree> name(gdk_pixbuf_format_get_name(format));
    return name.get();
}

std::int64_t ceil_div(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

// A JPEG to be shrunk by two or more is shrunk by the decoder while it
// decodes (by 1/2, 1/4 or 1/8, the most that stays at least as large as
// asked); the loader then scales to the exact size.
// Without a size to scale to (width or height 0), it decodes at full size.
bool jpeg_shrinks(std::int64_t width, std::int64_t height, const Request& want) {
    if (want.width <= 0 || want.height <= 0) return false;
    return width >= 2 * std::int64_t{want.width} || height >= 2 * std::int64_t{want.height};
}

// What decoding a `width` x `height` image takes, in bytes.
std::int64_t decode_bytes(std::int64_t width, std::int64_t height, bool jpeg, const Request& want) {
    std::int64_t decoded = width * height;
    if (jpeg && jpeg_shrinks(width, height, want)) {
        std::int64_t denom = 1;
        while (denom < 8 && ceil_div(width, denom * 2) >= want.width && ceil_div(height, denom * 2) >= want.height)
            denom *= 2;
        decoded = ceil_div(width, denom) * ceil_div(height, denom);
    }
    if (!jpeg) return decoded * 4;
    const std::int64_t coefficients =
        want.jpeg_header_read ? want.coefficient_bytes : (width + 7) / 8 * ((height + 7) / 8) * 64 * 2 * 4;
    return decoded * 4 + coefficients;
}

// Called once the decoder knows the image's size, before it allocates.
void on_size_prepared(GdkPixbufLoader* loader, int width, int height, gpointer data) {
    auto* want = static_cast<Request*>(data);
    const bool jpeg = format_name(loader) == "jpeg";
    const std::int64_t needs = decode_bytes(width, height, jpeg, *want);
    if (needs > kDecodeBudget) {
        want->needs = needs;
        gdk_pixbuf_loader_set_size(loader, 0, 0);  // makes the decoder stop
    } else if (jpeg && jpeg_shrinks(width, height, *want)) {
        gdk_pixbuf_loader_set_size(loader, want->width, want->height);
    }
}

std::string too_large(std::int64_t needs) {
    return "the image is larger than one load may take: decoding it needs " + std::to_string(needs >> 20) +
           " MiB, the budget is " + std::to_string(kDecodeBudget >> 20) + " MiB";
}

// The decoder for the file's format, told by its first bytes: only the
// raster formats a resources folder is for. Everything else (SVG and the
// other vector or scripted formats, and the rarer raster ones) is refused
// before any decoder sees it, whatever the file is called.
const char* sniff_format(std::span<const std::uint8_t> d) {
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto starts = [&](std::string_view magic) {
        return d.size() >= magic.size() && std::memcmp(d.data(), magic.data(), magic.size()) == 0;
    };
    if (d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return "jpeg";
    if (d.size() >= sizeof kPng && std::memcmp(d.data(), kPng, sizeof kPng) == 0) return "png";
    if (starts("GIF87a") || starts("GIF89a")) return "gif";
    if (starts("BM")) return "bmp";
    return nullptr;
}

struct FdClose {
    int fd;
    ~FdClose() { ::close(fd); }
};

// The file's bytes. Only a regular file is read (a FIFO or a device could
// block or never end: it is opened without waiting and refused), and at most
// kMaxFileBytes of it.
std::vector<std::uint8_t> read_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw ImageFileError(path, std::strerror(errno));
    const FdClose closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw ImageFileError(path, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) throw ImageFileError(path, "not a regular file");
    const std::string over = "the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
    if (static_cast<std::uint64_t>(st.st_size) > kMaxFileBytes) throw ImageFileError(path, over);
    // One byte more than allowed tells a file that grew since fstat.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() > kMaxFileBytes) throw ImageFileError(path, over);
            bytes.resize(std::min(bytes.size() * 2, kMaxFileBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw ImageFileError(path, std::strerror(errno));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

// GLib's messages while a decoder runs: warnings and criticals (a decoder
// that meets a broken file may trip an assertion before it fails) become the
// text of the load's failure, instead of lines on the host's stderr or, under
// G_DEBUG=fatal-criticals, an abort.
class DecoderLog {
public:
    DecoderLog() : always_fatal_(g_log_set_always_fatal(G_LOG_LEVEL_ERROR)) {
        for (std::size_t i = 0; i < std::size(kDomains); ++i) {
            fatal_[i] = g_log_set_fatal_mask(kDomains[i], G_LOG_LEVEL_ERROR);
            handlers_[i] = g_log_set_handler(
                kDomains[i], GLogLevelFlags(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION), &collect,
                this);
        }
    }
    ~DecoderLog() {
        for (std::size_t i = 0; i < std::size(kDomains); ++i) {
            g_log_remove_handler(kDomains[i], handlers_[i]);
            g_log_set_fatal_mask(kDomains[i], fatal_[i]);
        }
        g_log_set_always_fatal(always_fatal_);
    }
    DecoderLog(const DecoderLog&) = delete;
    DecoderLog& operator=(const DecoderLog&) = delete;

    /// The warnings and criticals so far, "; "-separated; empty for none.
    const std::string& text() const noexcept { return text_; }
    /// ImageFileError for `path` with `reason` and, in brackets, the text.
    [[noreturn]] void fail(const std::string& path, std::string reason) const {
        if (!text_.empty()) reason += " (" + text_ + ")";
        throw ImageFileError(path, reason);
    }

private:
    static constexpr const char* kDomains[] = {"GdkPixbuf", "GLib", "GLib-GObject", "GModule"};

    static void collect(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer data) {
        if (!(level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING))) return;
        auto* self = static_cast<DecoderLog*>(data);
        if (!self->text_.empty()) self->text_ += "; ";
        self->text_ += domain ? domain : "GLib";
        self->text_ += (level & G_LOG_LEVEL_WARNING) ? " warning: " : " critical: ";
        self->text_ += message ? message : "";
    }

    GLogLevelFlags always_fatal_;
    GLogLevelFlags fatal_[std::size(kDomains)];
    guint handlers_[std::size(kDomains)];
    std::string text_;
};

// The file through a new loader of its format, in pieces, closed again;
// `want` answers the decoder once it knows the image's size. Writing stops at
// a failed piece, or once `want` found the image larger than the budget: the
// rest of the file would only be decoded to be thrown away.
struct Fed {
    Loader loader;
    std::string error;  // the decoder's failure; empty when it had none
};

Fed feed(const std::string& path, std::span<const std::uint8_t> bytes, const char* type, Request& want) {
    GError* err = nullptr;
    Loader loader(gdk_pixbuf_loader_new_with_type(type, &err));
    if (!loader) throw ImageFileError(path, err ? ErrorPtr(err)->message : "no decoder for the format");
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(on_size_prepared), &want);
    Fed fed{std::move(loader), {}};
    bool written = true;
    for (std::size_t at = 0; at < bytes.size() && written && !want.needs; at += kFeedPiece) {
        const std::size_t n = std::min(kFeedPiece, bytes.size() - at);
        written = gdk_pixbuf_loader_write(fed.loader.get(), bytes.data() + at, n, &err);
        ErrorPtr write_error(err);
        err = nullptr;
        // Some decoders hand over a partial image together with their error.
        if (!written || write_error) {
            written = false;
            fed.error = write_error ? write_error->message : "cannot decode";
        }
    }
    // Closed even after a failed write, so the loader does not complain when released.
    const bool closed = gdk_pixbuf_loader_close(fed.loader.get(), written ? &err : nullptr);
    ErrorPtr close_error(err);
    if (written && (!closed || close_error)) fed.error = close_error ? close_error->message : "cannot decode";
    return fed;
}

// The decoded image; null when decoding it would take more than the budget,
// which want.needs then tells.
Pixbuf decode(const std::string& path, Request& want) {
    const std::vector<std::uint8_t> contents = read_file(path);
    const std::span<const std::uint8_t> bytes(contents);
    const char* type = sniff_format(bytes);
    if (!type) throw ImageFileError(path, "not a PNG, JPEG, GIF or BMP image");
    if (std::strcmp(type, "jpeg") == 0) {
        if (const auto header = read_jpeg_header(bytes)) {
            want.jpeg_header_read = true;
            want.coefficient_bytes = header->coefficient_bytes;
            const std::int64_t needs = decode_bytes(header->width, header->height, true, want);
            if (needs > kDecodeBudget) {
                want.needs = needs;
                return nullptr;
            }
        }
    }

    DecoderLog log;
    const Fed fed = feed(path, bytes, type, want);
    if (want.needs) return nullptr;
    const auto fail = [&](std::string reason) { log.fail(path, std::move(reason)); };
    if (!fed.error.empty()) fail(fed.error);
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(fed.loader.get());
    if (!pixbuf) fail("no image in the file");
    if (!complete(type, bytes)) fail("the file is cut short");
    // A decoder that complained did not decode the file as it is.
    if (!log.text().empty()) fail("the decoder reported a problem");
    g_object_ref(pixbuf);
    return Pixbuf(pixbuf);
}

}  // namespace

std::unique_ptr<Photo> load_resource_image(const std::shared_ptr<Interp>& interp, const Value& img_name,
                                           const Value& width, const Value& height) {
    if (!img_name.is_string())
        throw WrongTypeError(std::string("load_resource_image: 'img_name' must be a string, not ") +
                             img_name.kind_name());
    // The file is opened and decoded before it is scaled, so a missing or
    // broken file is reported before a size the scaler cannot use; only a
    // file over the decode budget is judged from its header. Only what bounds
    // the memory and X's pixmap is refused before the file is read.
    const std::optional<int> width_px = asked_side(width, "width");
    const std::optional<int> height_px = asked_side(height, "height");
    if (width_px && height_px && std::int64_t{*width_px} * *height_px > kMaxPixels)
        throw WrongTypeError("load_resource_image: cannot scale to " + std::to_string(*width_px) + " x " +
                             std::to_string(*height_px) + " pixels: more than 8192 x 8192");
    const std::string path = (std::filesystem::path(RESOURCES_DIR) / img_name.as_string()).string();
    if (img_name.as_string().find('\0') != std::string::npos)
        throw ImageFileError(path, "a file name cannot hold a NUL character");

    const auto refuse_size = [&] {
        if (!width_px) refuse_side(width, "width");
        if (!height_px) refuse_side(height, "height");
    };
    Request want{width_px.value_or(0), height_px.value_or(0)};
    Pixbuf pixbuf = decode(path, want);
    if (!pixbuf) {
        // Decoding the image would take more than the budget (at full size
        // when there is no size to shrink toward), and the decoder was given
        // no more of the file once it told the image's size: a size the
        // scaler cannot use fails first.
        refuse_size();
        throw ImageFileError(path, too_large(want.needs));
    }
    // Scaling keeps the layout.
    const int channels = gdk_pixbuf_get_n_channels(pixbuf.get());
    if (gdk_pixbuf_get_bits_per_sample(pixbuf.get()) != 8 || (channels != 3 && channels != 4))
        throw ImageFileError(path, "unsupported pixel layout");
    refuse_size();
    if (gdk_pixbuf_get_width(pixbuf.get()) != *width_px || gdk_pixbuf_get_height(pixbuf.get()) != *height_px) {
        Pixbuf scaled(gdk_pixbuf_scale_simple(pixbuf.get(), *width_px, *height_px, GDK_INTERP_BILINEAR));
        if (!scaled)
            throw WrongTypeError("load_resource_image: cannot scale to " + std::to_string(*width_px) + " x " +
                                 std::to_string(*height_px) + " pixels");
        pixbuf = std::move(scaled);
    }

    auto photo = std::make_unique<Photo>(interp);
    Tcl_Interp* raw = interp->raw();
    Tk_PhotoHandle handle = Tk_FindPhoto(raw, photo->name().c_str());
    if (!handle) interp->throw_error();
    Tk_PhotoImageBlock block;
    block.pixelPtr = gdk_pixbuf_get_pixels(pixbuf.get());
    block.width = *width_px;
    block.height = *height_px;
    block.pitch = gdk_pixbuf_get_rowstride(pixbuf.get());
    block.pixelSize = channels;
    block.offset[0] = 0;
    block.offset[1] = 1;
    block.offset[2] = 2;
    // An alpha offset outside the pixel tells Tk the block is opaque.
    block.offset[3] = channels == 4 ? 3 : channels;
    if (Tk_PhotoPutBlock(raw, handle, &block, 0, 0, *width_px, *height_px, TK_PHOTO_COMPOSITE_SET) != TCL_OK)
        interp->throw_error();
    return photo;
}

}  // namespace vistrel::detail
