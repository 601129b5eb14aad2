// A cross-promotion record's link text, as the promotion server sent it: only
// a plain http(s) address of bounded length is ever handed on to be opened,
// and what reaches the log is a bounded excerpt.
// fuzz-links: cf_game_monetization
#include <cstdint>
#include <optional>
#include <string>

#include "check.hpp"
#include "engine/net/reply_excerpt.hpp"
#include "game/monetization/load_cp.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto address = LoadCp::openableAddress(text)) {
        FUZZ_CHECK(address->rfind("http://", 0) == 0 || address->rfind("https://", 0) == 0);
        FUZZ_CHECK(address->size() <= 2048);
        for (unsigned char c : *address) FUZZ_CHECK(c > 0x20 && c != 0x7f);
    }
    const std::string excerpt = engine::replyExcerpt(text);
    FUZZ_CHECK(excerpt.size() <= engine::kReplyExcerptBytes + 32);
    if (text.size() <= engine::kReplyExcerptBytes) FUZZ_CHECK(excerpt == text);
    return 0;
}
