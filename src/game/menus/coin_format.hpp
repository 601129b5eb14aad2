#pragma once
// Coin amounts as the menus and the shop show them ("{0:#,###0}"): decimal
// digits with a comma between groups of three, at least one digit, a minus
// sign in front of a negative amount (a tampered store can hold one).
#include <string>

namespace menus {

std::string formatCoins(long long amount);

}  // namespace menus
