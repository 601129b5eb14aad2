#pragma once
#include <cstddef>

namespace engine {

// Bounds on every transfer; network replies are untrusted input.
struct HttpLimits {
    long connectTimeoutMs = 10'000;            // to open the connection
    long totalTimeoutMs = 30'000;              // for the whole exchange, redirects included
    std::size_t maxBodyBytes = 8u << 20;       // larger replies are aborted
    long maxRedirects = 5;
    int maxImageSide = 4096;                   // pixels, each way
};

}  // namespace engine
