#include "game/menus/coin_format.hpp"

namespace menus {

std::string formatCoins(long long amount) {
    // Unsigned magnitude, so the lowest value does not overflow when negated.
    unsigned long long n = amount < 0 ? 0ull - static_cast<unsigned long long>(amount) : amount;
    std::string digits = std::to_string(n);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (amount < 0) out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace menus
