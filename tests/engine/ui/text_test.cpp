/*
 * Checks text from UTF-8 decoding through line breaking and alignment to drawn pixels. The layout
 * tests lay out a free-standing text object and compare its lines, taking their box widths from
 * measured text so that they do not depend on exact glyph sizes. The last test goes the whole way:
 * it opens a hidden window, draws a label, captures the picture and counts bright pixels. Tests
 * that need the system font or a GL context are skipped where there is none.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_painter.hpp"
#include "engine/ui/utf8.hpp"
#include "support/test_game.hpp"

using engine::TextAnchor;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

// Handles code points up to U+FFFF, which is as far as the three-byte form reaches. For example,
// U+8FDB becomes E8 BF 9B.
std::vector<std::string> lineTexts(const engine::TextLayout& l) {
    std::vector<std::string> out;
    for (const auto& line : l.lines) {
        std::string s;
        for (char32_t c : line.text) {
            // Back to UTF-8 for readable failures.
            if (c < 0x80) s += char(c);
            else if (c < 0x800) s += {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
            else s += {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
        }
        out.push_back(s);
    }
    return out;
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running.
        if (!engine::FontLibrary::current().available()) GTEST_SKIP() << "the system CJK font is not installed";
    }
    // The default height leaves room for many lines, so only tests that pass a small one see
    // truncation. Font size is fixed at 20 so that widths from separate calls can be compared.
    engine::TextLayout layout(const std::string& text, float width, TextAnchor a = TextAnchor::UpperLeft,
                              float height = 1000) {
        engine::Text t;
        t.text = text;
        t.fontSize = 20;
        t.alignment = a;
        return t.layout({width, height});
    }
    // The box is wide enough that these short texts do not wrap, so the result is their natural
    // width.
    float widthOf(const std::string& text) { return layout(text, 10000).width; }
    test::Game game;
};

TEST_F(TextTest, WrapsLatinAtSpacesAndChineseBetweenCharacters) {
    // The wider of the two words, so that either fits on a line but both together do not.
    const float word = std::max(widthOf("Hello"), widthOf("world"));
    // The extra unit keeps rounding from pushing a text that just fits onto the next line.
    EXPECT_EQ(lineTexts(layout("Hello world again", widthOf("Hello world") + 1)),
              (std::vector<std::string>{"Hello world", "again"}));
    // All three spaces vanish at the break; none is left at the end of one line or the start of
    // the next.
    EXPECT_EQ(lineTexts(layout("Hello   world", word + 1)), (std::vector<std::string>{"Hello", "world"}));
    // A word longer than the line breaks where it must, and no line is wider.
    const auto longWord = layout("Helloooooooooo", word);
    EXPECT_GE(longWord.lines.size(), 2u);
    std::string joined;
    for (const auto& l : lineTexts(longWord)) joined += l;
    // Joining the pieces shows that no character was lost or repeated at the forced breaks.
    EXPECT_EQ(joined, "Helloooooooooo");
    for (const auto& l : longWord.lines) EXPECT_LE(l.width, word);
    // Chinese breaks between characters, but closing punctuation stays with its word.
    const float two = widthOf("进球");
    EXPECT_EQ(lineTexts(layout("进2球获胜", two + widthOf("2") + 1)), (std::vector<std::string>{"进2球", "获胜"}));
    // Two characters fit, but breaking after 获胜 would put the full stop at the start of a line, so
    // 胜 moves down with it.
    EXPECT_EQ(lineTexts(layout("获胜。好", two + 1)), (std::vector<std::string>{"获", "胜。", "好"}));
    EXPECT_EQ(lineTexts(layout("a\nb", 1000)), (std::vector<std::string>{"a", "b"}));
}

TEST_F(TextTest, AlignsLinesAndTruncatesBelowTheFirst) {
    const auto left = layout("Hi", 300, TextAnchor::UpperLeft);
    const auto mid = layout("Hi", 300, TextAnchor::MiddleCenter, 100);
    const auto right = layout("Hi", 300, TextAnchor::LowerRight, 100);
    ASSERT_EQ(left.lines.size(), 1u);
    EXPECT_EQ(left.lines[0].origin.x, 0);
    // Half of the free width goes to the left of the line; with right alignment all of it does.
    EXPECT_NEAR(mid.lines[0].origin.x, (300 - left.width) / 2, 1e-3);
    EXPECT_NEAR(right.lines[0].origin.x, 300 - left.width, 1e-3);
    EXPECT_GT(mid.lines[0].origin.y, left.lines[0].origin.y);
    EXPECT_GT(right.lines[0].origin.y, mid.lines[0].origin.y);

    // Three lines in a box one line high: the first stays.
    const auto cut = layout("a\nb\nc", 300, TextAnchor::UpperLeft, 25);
    EXPECT_EQ(lineTexts(cut), (std::vector<std::string>{"a"}));
    // The reported height is that of the full text, so a caller can see that it did not fit the
    // box of 25.
    EXPECT_GT(cut.height, 50);  // all three lines are measured
}

TEST_F(TextTest, MalformedUtf8NeverBreaksLayout) {
    // A lead byte with nothing after it becomes one replacement character.
    EXPECT_EQ(engine::decodeUtf8("a\xC3"), (std::u32string{U'a', 0xFFFD}));
    EXPECT_EQ(engine::decodeUtf8("\xE8\xBF\x9B"), std::u32string{0x8FDB});  // 进
    // Each byte of the rejected pair gives its own replacement character.
    EXPECT_EQ(engine::decodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong
    EXPECT_FALSE(layout("\xFF\xFE x", 100).lines.empty());
}

// Fraction of bright pixels in a part of an RGBA picture.
float brightShare(const engine::ImageData& img, int x0, int y0, int x1, int y1) {
    int bright = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &img.rgba[(std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 4];
            // All three channels have to pass, so white glyphs count while the panel's colour (16,
            // 32, 64) does not.
            bright += (p[0] > 160 && p[1] > 160 && p[2] > 160);
            ++all;
        }
    // An empty region gives 0 instead of a division by zero.
    return all ? float(bright) / float(all) : 0;
}

TEST(TextRender, ChineseTextRendersGlyphPixelsWhereTheTextIs) {
    test::Game game;
    auto& renderer = engine::Renderer::current();
    engine::WindowOptions w;
    w.width = 640;
    w.height = 360;
    w.hidden = true;
    w.vsync = false;
    // Without a window there is no picture to capture, so the test cannot go on.
    if (!renderer.openWindow(w)) GTEST_SKIP() << "no GL context here (SDL_VIDEODRIVER=offscreen gives one on Mesa)";
    if (!engine::FontLibrary::current().available()) GTEST_SKIP() << "the system CJK font is not installed";

    auto& canvas = ui::createCanvas(game.scene(), "Canvas");
    auto& panel = ui::createStretched(canvas, "panel");
    panel.add<engine::Image>().color = engine::Color::hex(0x102040);
    auto& label = ui::createRect(panel, "label", {{0, 0}, {0, 0}, {0, 0}, {40, 40}, {800, 120}});
    auto& text = label.add<engine::Text>();
    text.text = "进2球获胜 !!";
    text.fontSize = 96;
    text.color = engine::Color::white();
    text.outlineWidth = 2;
    // The frame has to run before the capture, as it draws the label.
    game.frame();

    const engine::ImageData img = renderer.capture();
    // These checks stop the test on a mismatch, because the regions below index the pixel buffer
    // without bounds checks.
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 360);
    renderer.saveScreenshot(test::artifactPath("ui_chinese_text.png"));
    // The canvas is scaled to half size: the label covers about (20, 20)-(420, 80).
    const float inText = brightShare(img, 20, 20, 300, 80);
    // Starts 40 pixels below the label's lower edge, so the outline cannot reach it.
    const float below = brightShare(img, 20, 120, 620, 340);
    EXPECT_GT(inText, 0.08f) << "glyph pixels where the text is";
    EXPECT_LT(below, 0.001f) << "nothing bright on the bare panel";
    // The text has six different visible characters: 进, 2, 球, 获, 胜 and the exclamation mark.
    EXPECT_GT(engine::FontLibrary::current().glyphCount(), 5u);
    renderer.closeWindow();
}

}  // namespace
