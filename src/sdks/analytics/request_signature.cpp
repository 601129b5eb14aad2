/*
 * Computes the keyed digest of a request body and returns it as text, or an empty string when HMAC
 * fails.
 */
#include "sdks/analytics/request_signature.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace sdk::analytics {

std::string signBody(std::string_view secret, std::string_view body) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macLen = 0;
    if (!HMAC(EVP_sha256(), secret.data(), int(secret.size()), reinterpret_cast<const unsigned char*>(body.data()),
              body.size(), mac, &macLen))
        return {};
    // Base64 makes 4 characters of every 3 bytes, rounded up, plus a NUL that n leaves out: the 32
    // digest bytes give 44 characters.
    unsigned char text[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
    const int n = EVP_EncodeBlock(text, mac, int(macLen));
    return std::string(reinterpret_cast<const char*>(text), std::size_t(n));
}

}  // namespace sdk::analytics
