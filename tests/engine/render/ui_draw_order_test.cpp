// The UI's draws merged into fewer runs: a draw joins an earlier run of its
// texture and clip only past draws it does not overlap, so overlapping draws
// keep their order and every index is drawn once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/render/ui_batch.hpp"
#include "engine/render/ui_draw_order.hpp"

using namespace engine;

namespace {

struct Draw {
    char texture;  // 'a', 'b' or '-' (plain colour)
    UiRect rect;
    // Rows that leave this out draw without a clip.
    bool clipped = false;
};

struct Case {
    const char* name;
    std::vector<Draw> draws;
    std::string runs;  // the runs' textures, in draw order
};

// The statics make each letter one Texture object for the whole run, which nameOf needs because it
// compares pointers, not pixels. Any letter but 'a' or 'b' gives null, the plain colour.
std::shared_ptr<const Texture> picture(char which) {
    static const auto a = Texture::fromImage({1, 1, {1, 2, 3, 4}});
    static const auto b = Texture::fromImage({1, 1, {5, 6, 7, 8}});
    return which == 'a' ? a : which == 'b' ? b : nullptr;
}

char nameOf(const std::shared_ptr<const Texture>& t) { return t == picture('a') ? 'a' : t == picture('b') ? 'b' : '-'; }

}  // namespace

// Replays each row's draws into a batch, merges them and spells the runs out as letters. In the
// growing-run row the second 'a' (x 40 to 50) joins the first run past 'b'; the plain draw at 45
// overlaps it there and starts a third run; the last 'b' at 60 clears that one, which ends at 55,
// and joins the second.
TEST(UiDrawOrder, DrawsJoinEarlierRunsOnlyPastWhatTheyDoNotOverlap) {
    const std::vector<Case> cases = {
        {"icons beside text: one run each", {{'a', {0, 0, 10, 10}}, {'b', {20, 0, 10, 10}}, {'a', {40, 0, 10, 10}}}, "ab"},
        {"text over the second icon: order kept", {{'a', {0, 0, 10, 10}}, {'b', {35, 0, 10, 10}}, {'a', {40, 0, 10, 10}}}, "aba"},
        {"edges that only touch do not overlap", {{'a', {0, 0, 10, 10}}, {'b', {10, 0, 10, 10}}, {'a', {20, 0, 10, 10}}}, "ab"},
        {"a run grows: what overlaps its moved part waits",
         {{'a', {0, 0, 10, 10}}, {'b', {20, 0, 10, 10}}, {'a', {40, 0, 10, 10}}, {'-', {45, 5, 10, 10}}, {'b', {60, 0, 5, 5}}},
         "ab-"},
        {"plain colour joins plain colour", {{'-', {0, 0, 10, 10}}, {'a', {20, 0, 10, 10}}, {'-', {40, 0, 10, 10}}}, "-a"},
        {"a clipped draw does not join an unclipped run",
         {{'a', {0, 0, 10, 10}}, {'b', {20, 0, 10, 10}}, {'a', {40, 0, 10, 10}, true}},
         "aba"},
        {"a blocked draw still joins a later run of its own",
         {{'a', {0, 0, 10, 10}}, {'b', {0, 0, 10, 10}}, {'a', {0, 0, 10, 10}}, {'b', {30, 0, 10, 10}}, {'a', {50, 0, 10, 10}}},
         "aba"},
    };
    for (const Case& c : cases) {
        UiBatch batch;
        for (const Draw& d : c.draws) {
            // The clip covers every rectangle in the table, so it cuts nothing off: only the clip
            // state differs. Popping it right after the draw keeps later draws unclipped.
            if (d.clipped) batch.pushClip({0, 0, 1000, 1000});
            batch.drawRect(d.rect, Color::white(), picture(d.texture));
            if (d.clipped) batch.popClip();
        }
        std::vector<std::uint32_t> indices;
        std::vector<UiBatch::Command> runs;
        mergeUiDraws(batch, indices, runs);
        std::string got;
        for (const UiBatch::Command& r : runs) got += nameOf(r.texture);
        EXPECT_EQ(got, c.runs) << c.name;
        // Every index once, runs back to back.
        std::vector<std::uint32_t> want = batch.indices(), have = indices;
        // Merging moves indices around, so both lists are sorted before comparing; a lost or
        // doubled index still shows.
        std::sort(want.begin(), want.end());
        std::sort(have.begin(), have.end());
        EXPECT_EQ(have, want) << c.name;
        std::uint32_t next = 0;
        for (const UiBatch::Command& r : runs) {
            EXPECT_EQ(r.firstIndex, next) << c.name;
            next += r.indexCount;
        }
        EXPECT_EQ(next, indices.size()) << c.name;
    }
}

// Within a run, the draws keep the order they were made in.
TEST(UiDrawOrder, ARunKeepsItsDrawsInTheirOrder) {
    UiBatch batch;
    batch.drawRect({0, 0, 10, 10}, Color::white(), picture('a'));
    batch.drawRect({20, 0, 10, 10}, Color::white(), picture('b'));
    batch.drawRect({5, 5, 10, 10}, Color::white(), picture('a'));  // over the first: after it
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch::Command> runs;
    mergeUiDraws(batch, indices, runs);
    // The second 'a' spans x 5 to 15 and 'b' starts at 20, so it joins the first run: two runs,
    // not three.
    ASSERT_EQ(runs.size(), 2u);
    // A rectangle takes 6 indices: in the batch the first 'a' has 0-5, 'b' 6-11 and the second 'a'
    // 12-17. Merged, the second 'a' must fill 6-11, or it would be drawn under the first.
    EXPECT_EQ(std::vector<std::uint32_t>(indices.begin(), indices.begin() + 6),
              std::vector<std::uint32_t>(batch.indices().begin(), batch.indices().begin() + 6));
    EXPECT_EQ(std::vector<std::uint32_t>(indices.begin() + 6, indices.begin() + 12),
              std::vector<std::uint32_t>(batch.indices().begin() + 12, batch.indices().begin() + 18));
}
