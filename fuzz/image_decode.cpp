// Downloaded picture bytes (cross-promotion pictures): any bytes decode to a
// picture within the size bound or fail with a reason; never more.
// fuzz-links: cf_engine_net
#include <cstdint>
#include <string_view>

#include "check.hpp"
#include "engine/net/image_decoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (engine::initImageDecoders(), true);
    (void)ready;
    constexpr int kMaxSide = 512;
    engine::ImageData image;
    const std::string error = engine::decodeImage({reinterpret_cast<const char*>(data), size}, kMaxSide, image);
    if (error.empty()) {
        FUZZ_CHECK(image.width > 0 && image.width <= kMaxSide);
        FUZZ_CHECK(image.height > 0 && image.height <= kMaxSide);
        FUZZ_CHECK(image.rgba.size() == std::size_t(image.width) * std::size_t(image.height) * 4);
    }
    return 0;
}
