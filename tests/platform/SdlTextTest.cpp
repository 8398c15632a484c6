/*
 * Checks how text becomes pixels: a string is decoded from UTF-8, split into runs per font face,
 * broken into lines, measured and rendered to an SDL surface, and a cache then keeps the result as
 * a texture. The font tests compare Measure and Render against each other or against widths
 * measured on the spot, so few pixel sizes are fixed. The cache tests count renders, which shows
 * whether a Get reused its slot. Surfaces from Render belong to the caller, and cached textures
 * need a live renderer, hence the offscreen target.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SdlOffscreen.h"
#include "engine/ui/SdlFontSet.h"
#include "engine/ui/SdlTextCache.h"
#include "tests/platform/PlatformTestFiles.h"

namespace vs {
namespace {

// Expected split of one string. Joined in order, the pieces give back the whole text, so a lost or
// doubled byte shows up as a mismatch.
struct RunCase {
    std::string text;
    std::vector<std::pair<int, std::string>> runs;  // face, piece
};

TEST(SdlFontSetTest, EachCodePointGoesToTheFirstFaceThatHasIt) {
    SdlFontSet fonts;
    ASSERT_TRUE(fonts.ok());
    const std::vector<RunCase> cases = {
        {"Play", {{0, "Play"}}},
        {"Играть", {{0, "Играть"}}},
        {"开始游戏", {{1, "开始游戏"}}},
        // A space keeps the face of the run it interrupts; full-width punctuation is the fallback's.
        {"Score 分数 42", {{0, "Score "}, {1, "分数 "}, {0, "42"}}},
        {"你好，世界", {{1, "你好，世界"}}},
        {"Çok güzel — ß", {{0, "Çok güzel — ß"}}},
    };
    // Reused for all cases, so SplitRuns has to replace what the previous string left in it rather
    // than append.
    std::vector<SdlFontRun> runs;
    for (const RunCase& c : cases) {
        fonts.SplitRuns(c.text, runs);
        std::vector<std::pair<int, std::string>> got;
        // Run bounds are byte offsets with an exclusive end. In "Score 分数 42" the runs are bytes
        // 0-6, 6-13 and 13-15, as each of the two ideographs takes three bytes.
        for (const SdlFontRun& r : runs) got.emplace_back(r.font, c.text.substr(r.begin, r.end - r.begin));
        EXPECT_EQ(got, c.runs) << c.text;
    }
}

TEST(SdlFontSetTest, BrokenUtf8DecodesAsReplacementCharactersWithoutOverrunning) {
    struct Case {
        std::string bytes;
        std::vector<char32_t> codePoints;
    };
    // A bad byte costs one replacement character and one byte, and decoding resumes at the next:
    // the two bytes of the cut sequence give two, and the "(" after 0xC3 survives. The 0xFF
    // literal is split in two because a hex escape would otherwise swallow the "a" as another
    // digit.
    const std::vector<Case> cases = {
        {"a\xD0\x96", {U'a', U'Ж'}},
        {"\xE4\xBD\xA0", {U'你'}},
        {"\xF0\x9F\x8D\x85", {0x1F345}},
        {"\xE4\xBD", {0xFFFD, 0xFFFD}},  // cut short at the end
        {"\xC3(", {0xFFFD, U'('}},       // a continuation byte missing
        {"\xFF"
         "a",
         {0xFFFD, U'a'}},  // never a lead byte
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got;
        // DecodeUtf8 moves `pos` forward itself. It must advance on broken input too, or this loop
        // would not end, and it must stop exactly at the size, which is checked below.
        size_t pos = 0;
        while (pos < c.bytes.size()) got.push_back(SdlFontSet::DecodeUtf8(c.bytes, pos));
        EXPECT_EQ(got, c.codePoints);
        EXPECT_EQ(pos, c.bytes.size());
    }
}

TEST(SdlFontSetTest, LinesBreakAtNewlinesAndWrapAtWordsOrBetweenChineseCharacters) {
    SdlFontSet fonts;
    ASSERT_TRUE(fonts.ok());
    const int line = fonts.LineHeight(20);
    // Stops the test before a zero or implausible height is used as the divisor below.
    ASSERT_GT(line, 18);
    // Turns the measured block height back into a line count. A wrap width of 0 means no wrapping,
    // so only newlines break the text.
    auto lines = [&](const std::string& text, float wrap) {
        return static_cast<int>(fonts.Measure(text, {20, wrap}).y) / line;
    };
    const float one = fonts.Measure("Tomato", {20}).x;
    EXPECT_EQ(lines("Tomato", 0.f), 1);
    EXPECT_EQ(lines("Tomato\nPig", 0.f), 2);
    // The empty line between two newlines still takes up a full line height.
    EXPECT_EQ(lines("Tomato\n\nPig", 0.f), 3);
    EXPECT_EQ(lines("Tomato Tomato Tomato", 0.f), 1);
    // At 2.5 words wide, two words and the space between them fit and the third moves down. At 1.2
    // no two words fit together, which gives three lines.
    EXPECT_EQ(lines("Tomato Tomato Tomato", one * 2.5f), 2);
    EXPECT_EQ(lines("Tomato Tomato Tomato", one * 1.2f), 3);
    // A word wider than the wrap width is not cut, and the block is as wide as that word.
    EXPECT_EQ(lines("Tomato", one / 2.f), 1);
    EXPECT_FLOAT_EQ(fonts.Measure("Tomato Pig", {20, one / 2.f}).x, one);
    // Chinese has no spaces: any two characters may be split, but "，" never starts a line.
    const float han = fonts.Measure("好", {20}).x;
    // Three characters fit in 3.5 widths, so six characters fill two lines without any space to
    // break at.
    EXPECT_EQ(lines("你好世界你好", han * 3.5f), 2);
    EXPECT_EQ(lines("你好，世界", han * 2.2f), 3);  // "你" / "好，" / "世界"
    // Trailing spaces at a wrap do not count towards the width.
    EXPECT_LE(fonts.Measure("Tomato Tomato", {20, one * 1.05f}).x, one * 1.05f);
}

// Renders the same two characters with and without a usable fallback face. A missing fallback is
// not fatal: ok() stays true and Render still returns a surface, with an error line in the log.
TEST(SdlFontSetTest, ChineseGlyphsComeFromTheFallbackNotAsMissingGlyphBoxes) {
    SdlFontSet withFallback;
    SdlFontSet primaryOnly(SdlFontSet::kDejaVuSans, "/nonexistent/font.ttc");
    // Started after both font sets are constructed, yet it must catch the message about the
    // missing file. The failed open therefore has to be reported on later use, not in the
    // constructor.
    LogCapture cap;
    ASSERT_TRUE(withFallback.ok() && primaryOnly.ok());
    SDL_Surface* good = withFallback.Render("开始", {32});
    SDL_Surface* boxes = primaryOnly.Render("开始", {32});
    ASSERT_TRUE(good && boxes);
    EXPECT_TRUE(
        cap.Contains("Cannot open fallback font /nonexistent/font.ttc: Couldn't open /nonexistent/font.ttc"));
    // Count the inked pixels: two ideographs of this size hold far more ink than two hollow boxes.
    auto ink = [](SDL_Surface* s) {
        // Counts pixels whose alpha, the top byte of PixelAt, is above half, so faint antialiased
        // edges do not blur the comparison.
        int n = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) n += (test::PixelAt(s, x, y) >> 24) > 128;
        return n;
    };
    // Multiplies before dividing to keep the integer ratio exact: with 101 box pixels the limit is
    // 151, where 3 / 2 taken first would give 101.
    EXPECT_GT(ink(good), ink(boxes) * 3 / 2);
    SDL_FreeSurface(good);
    SDL_FreeSurface(boxes);
}

TEST(SdlFontSetTest, RenderedTextIsWhiteWithAlphaSoTintsKeepClean) {
    SdlFontSet fonts;
    // Render and Measure must get identical layout values, as the surface size is compared exactly
    // with the measured one.
    SDL_Surface* s = fonts.Render("Ag Жж 你好", {28, 0.f, SdlTextAlign::Left, true});
    ASSERT_NE(s, nullptr);
    const Vector2 measured = fonts.Measure("Ag Жж 你好", {28, 0.f, SdlTextAlign::Left, true});
    EXPECT_EQ(s->w, static_cast<int>(measured.x));
    EXPECT_EQ(s->h, static_cast<int>(measured.y));
    int inked = 0, notWhite = 0;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = test::PixelAt(s, x, y);
            // The colour of a fully transparent pixel is never seen, so it is not held to being
            // white.
            if ((p >> 24) == 0) continue;
            ++inked;
            notWhite += (p & 0xFFFFFF) != 0xFFFFFF;
        }
    }
    // Without a minimum of ink, an empty surface would pass the check for non-white pixels.
    EXPECT_GT(inked, 200);
    EXPECT_EQ(notWhite, 0);
    SDL_FreeSurface(s);
}

TEST(SdlFontSetTest, AlignmentPlacesShortLinesInsideTheBlock) {
    SdlFontSet fonts;
    // Finds the leftmost inked column of the first line, the narrow "i". The row loop stops after
    // one line height because the wide second line, which sets the block width, would otherwise be
    // found first.
    auto firstInkX = [&](SdlTextAlign align) {
        SDL_Surface* s = fonts.Render("i\nWWWWWW", {24, 0.f, align});
        int found = -1;
        for (int x = 0; x < s->w && found < 0; ++x)
            for (int y = 0; y < fonts.LineHeight(24); ++y)
                if ((test::PixelAt(s, x, y) >> 24) > 100) {
                    found = x;
                    break;
                }
        // The width is read before the surface is freed.
        int w = s->w;
        SDL_FreeSurface(s);
        return std::pair{found, w};
    };
    auto [left, w] = firstInkX(SdlTextAlign::Left);
    auto [centre, w2] = firstInkX(SdlTextAlign::Center);
    auto [right, w3] = firstInkX(SdlTextAlign::Right);
    EXPECT_LT(left, 5);
    // For a block 120 pixels wide, the centred "i" may start at 52 to 68 and the right-aligned one
    // must start beyond 108.
    EXPECT_NEAR(centre, w / 2, 8);
    EXPECT_GT(right, w - 12);
}

TEST(SdlTextCacheTest, RendersAgainOnlyWhenTheStringOrLayoutChanges) {
    // Locals are destroyed in reverse order, so the cache goes before the fonts and the renderer
    // it was given. Keep this declaration order.
    SdlOffscreen target(64, 64);
    SdlFontSet fonts;
    SdlTextCache cache(target.renderer(), fonts, 3);
    SdlTexture a = cache.Get(1, "Score: 10", {20});
    ASSERT_NE(a.texture, nullptr);
    EXPECT_EQ(cache.renderCount(), 1);
    // Drawing the label in each frame keeps its slot alive through all five EndFrame calls, and an
    // unchanged string and layout give back the same texture.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cache.Get(1, "Score: 10", {20}).texture, a.texture);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.renderCount(), 1);
    cache.Get(1, "Score: 20", {20});
    EXPECT_EQ(cache.renderCount(), 2);
    // The text is the same but the size differs, and then the alignment. Either change alone must
    // cause a new render.
    cache.Get(1, "Score: 20", {24});
    EXPECT_EQ(cache.renderCount(), 3);
    cache.Get(1, "Score: 20", {24, 0.f, SdlTextAlign::Right});
    EXPECT_EQ(cache.renderCount(), 4);
    // Another label with the same text has its own slot.
    cache.Get(2, "Score: 20", {24});
    EXPECT_EQ(cache.renderCount(), 5);
    // An empty string gives no texture and does not count as a render.
    EXPECT_EQ(cache.Get(3, "", {24}).texture, nullptr);
    EXPECT_EQ(cache.renderCount(), 5);
}

TEST(SdlTextCacheTest, IdleSlotsAreFreedAndComeBackOnDemand) {
    SdlOffscreen target(64, 64);
    SdlFontSet fonts;
    SdlTextCache cache(target.renderer(), fonts, 2);
    cache.Get(1, "kept", {16});
    cache.Get(2, "dropped", {16});
    // Label 2 is used in the first frame and then left alone, while label 1 is asked for each
    // time. By the fourth EndFrame the idle slot is gone, and the render count of 2 shows that
    // label 1 was not rendered again.
    for (int i = 0; i < 4; ++i) {
        cache.Get(1, "kept", {16});
        cache.EndFrame();
    }
    EXPECT_EQ(cache.slotCount(), 1u);
    EXPECT_EQ(cache.renderCount(), 2);
    EXPECT_NE(cache.Get(2, "dropped", {16}).texture, nullptr);
    EXPECT_EQ(cache.renderCount(), 3);
}

}  // namespace
}  // namespace vs
