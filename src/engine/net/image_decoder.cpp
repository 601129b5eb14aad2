#include "engine/net/image_decoder.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// The sizes stay at -1 until a reader finds them, which separates a known type with a cut-off
// header from an unknown format.
struct Header {
    const char* type = nullptr;  // SDL_image type name
    long width = -1;
    long height = -1;
};

std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
unsigned be16(const unsigned char* p) { return (unsigned(p[0]) << 8) | p[1]; }

// PNG: signature, then the IHDR chunk with width and height.
bool readPng(const unsigned char* p, std::size_t n, Header& h) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < 8 || std::memcmp(p, sig, 8) != 0) return false;
    h.type = "PNG";
    // After the 8 signature bytes come the chunk's length (4) and its type at 12, then width at 16
    // and height at 20, hence 24 bytes.
    if (n >= 24 && std::memcmp(p + 12, "IHDR", 4) == 0) {
        h.width = be32(p + 16);
        h.height = be32(p + 20);
    }
    return true;
}

// Whether every chunk of a PNG lies whole within the bytes, up to IEND.
// SDL_image's PNG reader does not stop at the end of a cut-off file: a file
// cut inside an ancillary chunk makes it warn about that chunk's checksum
// for ever. So a PNG is only handed on when nothing is missing.
bool pngComplete(const unsigned char* p, std::size_t n) {
    std::size_t i = 8;
    while (i + 12 <= n) {
        const std::uint32_t length = be32(p + i);
        if (length > 0x7fffffffu || length > n - i - 12) return false;
        const bool end = std::memcmp(p + i + 4, "IEND", 4) == 0;
        i += 12 + std::size_t(length);
        if (end) return true;
    }
    return false;
}

// JPEG: walk the marker segments up to the first start-of-frame.
bool readJpeg(const unsigned char* p, std::size_t n, Header& h) {
    if (n < 3 || p[0] != 0xFF || p[1] != 0xD8 || p[2] != 0xFF) return false;
    h.type = "JPG";
    std::size_t i = 2;
    while (i + 4 <= n) {
        if (p[i] != 0xFF) return true;  // broken stream: size stays unknown
        const unsigned char marker = p[i + 1];
        if (marker == 0xFF) { ++i; continue; }  // fill byte
        // These markers stand alone without a length field, so just their two bytes are skipped.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { i += 2; continue; }
        if (marker == 0xD9 || marker == 0xDA) return true;  // end or scan before any frame
        const std::size_t len = be16(p + i + 2);
        // C4, C8 and CC lie inside the range of frame markers but do not start a frame.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Marker (2), length (2) and precision (1) come before the height at i + 5 and the
            // width at i + 7, so the last byte read is i + 8.
            if (i + 9 > n) return true;
            h.height = be16(p + i + 5);
            h.width = be16(p + i + 7);
            return true;
        }
        if (len < 2) return true;
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next marker at 20.
        i += 2 + len;
    }
    return true;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

std::string tooLarge(long w, long h, int maxSide) {
    return "picture is " + std::to_string(w) + "x" + std::to_string(h) + " pixels, over the " +
           std::to_string(maxSide) + "x" + std::to_string(maxSide) + " limit";
}

}  // namespace

void initImageDecoders() {
    // Once, up front: SDL_image's lazy set-up is not meant to race between threads.
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

std::string decodeImage(std::string_view bytes, int maxSide, ImageData& out) {
    initImageDecoders();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    Header h;
    if (!readPng(p, bytes.size(), h) && !readJpeg(p, bytes.size(), h)) return "not a PNG or JPEG picture";
    if (h.width <= 0 || h.height <= 0) return "picture does not decode: no valid size in its header";
    if (h.width > maxSide || h.height > maxSide) return tooLarge(h.width, h.height, maxSide);
    if (std::strcmp(h.type, "PNG") == 0 && !pngComplete(p, bytes.size()))
        return "picture does not decode: the PNG is cut off";

    if (bytes.size() > std::size_t(INT32_MAX)) return "picture does not decode: too many bytes";
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return std::string("picture does not decode: ") + SDL_GetError();
    Surface decoded(IMG_LoadTyped_RW(rw, 1, h.type));
    if (!decoded) return std::string("picture does not decode: ") + IMG_GetError();
    if (decoded->w > maxSide || decoded->h > maxSide) return tooLarge(decoded->w, decoded->h, maxSide);

    Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return std::string("picture does not decode: ") + SDL_GetError();
    out.width = rgba->w;
    out.height = rgba->h;
    const std::size_t row = std::size_t(out.width) * 4;
    out.rgba.resize(row * std::size_t(out.height));
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + row * y, static_cast<const unsigned char*>(rgba->pixels) + std::size_t(rgba->pitch) * y, row);
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return "";
}

}  // namespace engine
