/*
 * Checks the validation and signing functions directly with literal inputs, without a tracker,
 * queue or collector.
 */
#include "sdks/analytics/event_validation.hpp"

#include <gtest/gtest.h>

#include <string>

#include "sdks/analytics/request_signature.hpp"

namespace {

using sdk::analytics::isValidAdField;
using sdk::analytics::isValidEventId;

TEST(EventValidation, EventIdsTable) {
    const std::string p64(64, 'a');
    struct Case {
        std::string id;
        bool valid;
    };
    // The table pins the rules down: one to five parts separated by colons, each of 1 to 64
    // characters. The limit applies to a part and not to the whole id, so two parts of 64 pass
    // while a single one of 65 fails. A number printed with an exponent fails because of its plus
    // sign. The last case passes its length explicitly, since the string would otherwise end at
    // the NUL and become a valid id.
    const Case cases[] = {
        {"a", true},
        {"LevelStartQuick:LevelNO:7", true},
        {"screenName:GamePlay:10", true},
        {"GamePlay:MinutesPlayed:GreaterThanFive:1", true},
        {"GameExitted:MainMenu:1", true},
        {"a:b:c:d:e", true},
        {"Shop:Buy car (red)!?:-1.5_x", true},
        {p64 + ":" + p64, true},
        {"", false},
        {":", false},
        {"a:", false},
        {":a", false},
        {"a::b", false},
        {"a:b:c:d:e:f", false},
        {p64 + "a", false},
        {"x:" + p64 + "a", false},
        {"a/b", false},
        {"a,b", false},
        {"a;DROP TABLE events", false},
        {"GamePlay:1e+20", false},
        {"line\nbreak", false},
        {"tab\there", false},
        {"比赛:1", false},
        {std::string("nul\0x", 5), false},
    };
    for (const Case& c : cases) EXPECT_EQ(isValidEventId(c.id), c.valid) << '"' << c.id << '"';
}

TEST(EventValidation, AdFieldsTakeAnyPrintableTextUpTo64Bytes) {
    EXPECT_TRUE(isValidAdField("RewardedVideo:SkipLevel"));
    EXPECT_TRUE(isValidAdField("10"));
    EXPECT_TRUE(isValidAdField(std::string(64, 'x')));
    EXPECT_FALSE(isValidAdField(""));
    EXPECT_FALSE(isValidAdField(std::string(65, 'x')));
    EXPECT_FALSE(isValidAdField("two\nlines"));
}

TEST(RequestSignature, IsBase64HmacSha256) {
    // RFC 4231, test case 2.
    EXPECT_EQ(sdk::analytics::signBody("Jefe", "what do ya want for nothing?"),
              "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
}

}  // namespace
