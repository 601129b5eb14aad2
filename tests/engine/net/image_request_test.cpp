/*
 * Follows pictures from encoded bytes to the decoded pixels or the error that getImage reports. A
 * test makes its bytes, mostly with encode, stores them under a name with serve, and fetch then
 * requests that name from the loopback server and waits for the result. The map of pictures is
 * shared with the server's threads and guarded by the fixture's mutex. Each stored picture goes
 * out as image/png, JPEG and plain text included, so the expected results rest on the bytes and
 * not on the declared type.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>

#include "engine/net/http_client.hpp"
#include "support/loopback_server.hpp"
#include "support/test_game.hpp"

namespace {

using namespace std::chrono_literals;

struct Rgba {
    std::uint8_t r, g, b, a;
};

// Encodes a picture whose pixel (x, y) is pixel(x, y), through SDL_image.
template <class F>
std::string encode(int w, int h, bool jpeg, F pixel) {
    // RGBA32 names the order of the bytes in memory, red first, whatever the machine's endianness,
    // which is why the channels can be written one byte at a time below.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = pixel(x, y);
            // Rows are stepped by pitch, not by w * 4, because SDL may pad them.
            auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    test::TempDir dir;
    const std::string path = dir.file(jpeg ? "p.jpg" : "p.png");
    // The result is kept so that the surface is freed before a failure throws.
    const int rc = jpeg ? IMG_SaveJPG(s, path.c_str(), 95) : IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error(std::string("cannot encode: ") + IMG_GetError());
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string solidPng(int w, int h) {
    return encode(w, h, false, [](int, int) { return Rgba{10, 20, 30, 255}; });
}

class ImageRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pattern takes letters, digits and underscores only, so a picture's name must not
        // hold a hyphen or a dot.
        server.routes().Get(R"(/pic/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            auto it = pictures.find(req.matches[1].str());
            if (it == pictures.end()) {
                res.status = 404;
                return;
            }
            res.status = it->second.status;
            res.set_content(it->second.bytes, "image/png");
        });
        server.start();
    }
    // Has to run before the fetch of that name, which otherwise gets a 404 without a body. Serving
    // a name again replaces its picture.
    void serve(const std::string& name, std::string bytes, int status = 200) {
        std::lock_guard lock(mutex);
        pictures[name] = {std::move(bytes), status};
    }
    // Checks only that the request ended; whether it carries a picture or an error is left to the
    // caller, as the failing cases come through here too.
    std::shared_ptr<engine::HttpRequest> fetch(const std::string& name) {
        auto req = client.getImage(server.url("/pic/" + name));
        EXPECT_TRUE(client.wait(req, 20s));
        return req;
    }

    struct Served {
        std::string bytes;
        int status = 200;
    };
    test::LoopbackServer server;
    engine::HttpClient client;
    std::mutex mutex;
    std::map<std::string, Served> pictures;
};

TEST_F(ImageRequestTest, PngDecodesToExactRgbaRowsTopToBottom) {
    // Every pixel distinct, with alpha, so swapped channels, rows or a lost
    // alpha all show.
    auto colour = [](int x, int y) {
        // The values stay within a byte and differ between channels: pixel (2, 1) is 81, 102, 17,
        // 154. Alpha runs from 255 down to 154, so forcing it opaque would show.
        return Rgba{std::uint8_t(40 * x + 1), std::uint8_t(100 * y + 2), std::uint8_t(7 * x + 3 * y), std::uint8_t(255 - 50 * x - y)};
    };
    serve("rgba", encode(3, 2, false, colour));
    auto req = fetch("rgba");
    ASSERT_EQ(req->error, "");
    ASSERT_NE(req->image, nullptr);
    EXPECT_EQ(req->image->width, 3);
    EXPECT_EQ(req->image->height, 2);
    ASSERT_EQ(req->image->rgba.size(), 3u * 2u * 4u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // The decoded rows are packed without padding: pixel (2, 1) starts at (1 * 3 + 2) * 4
            // = 20 and ends the 24 bytes.
            const auto* p = &req->image->rgba[(y * 3 + x) * 4];
            const Rgba c = colour(x, y);
            EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), (std::array<int, 4>{c.r, c.g, c.b, c.a}))
                << "pixel " << x << "," << y;
        }
}

TEST_F(ImageRequestTest, JpegDecodes) {
    serve("jpeg", encode(16, 8, true, [](int, int) { return Rgba{200, 40, 40, 255}; }));
    auto req = fetch("jpeg");
    ASSERT_EQ(req->error, "");
    ASSERT_NE(req->image, nullptr);
    EXPECT_EQ(req->image->width, 16);
    EXPECT_EQ(req->image->height, 8);
    // The pixel at x = 8, y = 4, at byte 288. JPEG is lossy, so its colours are compared within 8;
    // it stores no alpha, so that must come out as exactly 255.
    const auto* p = &req->image->rgba[(4 * 16 + 8) * 4];
    EXPECT_NEAR(p[0], 200, 8);
    EXPECT_NEAR(p[1], 40, 8);
    EXPECT_EQ(p[3], 255);
}

// The status does not decide: a picture served with 404 is still a picture.
TEST_F(ImageRequestTest, PictureWithAnErrorStatusStillDecodes) {
    serve("notfound", solidPng(2, 2), 404);
    auto req = fetch("notfound");
    EXPECT_EQ(req->error, "");
    EXPECT_EQ(req->status, 404);
    ASSERT_NE(req->image, nullptr);
    EXPECT_EQ(req->image->width, 2);
}

TEST_F(ImageRequestTest, PicturesThatDoNotDecodeOrAreTooLargeFail) {
    std::string png = solidPng(4, 4);
    std::string huge = png;  // header claims 100000 x 100000: refused before decoding
    // 100000 as PNG stores it, high byte first: 0x000186A0. The width sits at byte 16, after the
    // 8-byte signature and the chunk's 4-byte length and 4-byte type, and the height follows at
    // 20. The header's checksum is left as it was.
    const unsigned char side[4] = {0x00, 0x01, 0x86, 0xA0};
    huge.replace(16, 4, reinterpret_cast<const char*>(side), 4);
    huge.replace(20, 4, reinterpret_cast<const char*>(side), 4);
    std::string bmp;  // a format SDL_image knows but we do not take
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
        test::TempDir dir;
        SDL_SaveBMP(s, dir.file("p.bmp").c_str());
        SDL_FreeSurface(s);
        std::ifstream in(dir.file("p.bmp"), std::ios::binary);
        std::stringstream b;
        b << in.rdbuf();
        bmp = b.str();
    }
    struct Case {
        const char* name;
        std::string bytes;
        const char* errorPart;  // nullptr: decodes
    };
    // In "cutinchunk" the first 33 bytes are the signature (8) and the whole header chunk (25);
    // the chunk added after them claims 0x20 = 32 bytes of data, but only 4 follow. The size limit
    // is tried on each side alone: 4097 is refused as a width and as a height, while "edge" at
    // 4096 still decodes.
    const Case cases[] = {
        {"garbage", "this is not a picture at all", "not a PNG or JPEG"},
        {"html", "<html><body>404 Not Found</body></html>", "not a PNG or JPEG"},
        {"truncated", png.substr(0, png.size() / 2), "does not decode"},
        // Cut inside an ancillary chunk after the header ("cut in chunk"): the PNG reader
        // would warn about its checksum for ever.
        {"cutinchunk", png.substr(0, 33) + std::string("\0\0\0\x20" "cHRM\0\0z", 12), "cut off"},
        {"wide", solidPng(4097, 1), "4097x1 pixels, over the 4096x4096 limit"},
        {"tall", solidPng(1, 4097), "1x4097 pixels"},
        {"huge", huge, "100000x100000"},
        {"bmp", bmp, "not a PNG or JPEG"},
        {"edge", solidPng(4096, 1), nullptr},
    };
    for (const Case& c : cases) serve(c.name, c.bytes);
    for (const Case& c : cases) {
        auto req = fetch(c.name);
        if (!c.errorPart) {
            EXPECT_EQ(req->error, "") << c.name;
            ASSERT_NE(req->image, nullptr) << c.name;
            EXPECT_EQ(req->image->width, 4096);
            continue;
        }
        // Only a part of the message is compared, so the wording around it may change.
        EXPECT_NE(req->error.find(c.errorPart), std::string::npos) << c.name << ": " << req->error;
        EXPECT_EQ(req->image, nullptr) << c.name;
        EXPECT_EQ(req->status, 200) << c.name;  // the transfer itself worked
    }
}

}  // namespace
