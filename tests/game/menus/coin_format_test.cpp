/*
 * Checks the text for coin amounts, from zero through each new comma group to the lowest values of
 * int and long long.
 */
#include "game/menus/coin_format.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <utility>

namespace {

TEST(CoinFormat, GroupsOfThreeWithCommas) {
    // LLONG_MIN has no positive counterpart in long long, so negating it before grouping would
    // overflow.
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},          {5, "5"},
        {500, "500"},      {4000, "4,000"},
        {60000, "60,000"}, {1234567, "1,234,567"},
        {-1234, "-1,234"}, {INT_MIN, "-2,147,483,648"},
        {LLONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& [amount, shown] : cases) EXPECT_EQ(menus::formatCoins(amount), shown) << amount;
}

}  // namespace
