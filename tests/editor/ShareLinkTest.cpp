#include <gtest/gtest.h>

#include <random>

#include "game/editor/EditorLevel.h"
#include "game/editor/ShareLink.h"
#include "tests/support/TestWorld.h"

namespace vs::test {
namespace {

bool UrlSafe(const std::string& s) {
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string RandomBytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xff);
    return s;
}

std::string EditorScene() {
    TestWorld tw;
    const std::string root = tw->assetRoot();
    EditorLevel level;
    level.SetName("Shared \xc3\xa7iftlik");  // a name in Turkish, in UTF-8
    for (int i = 0; i < 6; ++i) level.Add(root, "FarmitemCrate", {6.f + 0.84f * static_cast<float>(i), -3.585f});
    level.Add(root, "Pig", {8.f, -2.3f});
    level.Add(root, "PortalBlue", {3.f, 1.f});
    return level.ToSceneText(root);
}

TEST(ShareLinkTest, TextsOfEveryShapeComeBackByteForByte) {
    const std::string scene = EditorScene();
    ASSERT_FALSE(scene.empty());
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"a long run", std::string(100000, 'a')},           // matches that overlap what they copy
        {"random bytes", RandomBytes(5000, 7)},             // nothing to compress, NUL bytes included
        {"a level", scene},
        {"a level twice", scene + scene},                     // a match from far back
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        const std::string link = ShareLink::Encode(text);
        ASSERT_FALSE(link.empty());
        EXPECT_EQ(link.rfind(ShareLink::kPrefix, 0), 0u);
        EXPECT_TRUE(UrlSafe(link));
        std::string error;
        const auto back = ShareLink::Decode(link, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, text);
    }
    // Compressed for real: a level's scene is mostly its shared scaffolding.
    EXPECT_LT(ShareLink::Encode(scene).size(), scene.size() / 4);
    EXPECT_LT(ShareLink::Encode(std::string(100000, 'a')).size(), 4000u);  // a match covers 131 bytes
}

TEST(ShareLinkTest, DamagedForeignOrOversizedLinksAreRefused) {
    const std::string scene = EditorScene();
    const std::string link = ShareLink::Encode(scene);
    const size_t body = ShareLink::kPrefix.size();
    std::string flipped = link;
    char& middle = flipped[body + (flipped.size() - body) / 2];
    middle = middle == 'A' ? 'B' : 'A';  // still a letter of the alphabet: only the checksum can tell
    // Eight bytes make eleven letters, the last of which carries two spare bits that must be zero.
    std::string lastBits = ShareLink::Encode("ab");
    lastBits.back() = lastBits.back() == 'B' ? 'C' : 'B';
    const std::pair<const char*, std::string> cases[] = {
        {"no prefix", link.substr(body)},
        {"another version", "vs2." + link.substr(body)},
        {"cut short", link.substr(0, link.size() - 7)},
        {"a letter changed", flipped},
        {"a character no address carries", link.substr(0, 20) + "+" + link.substr(21)},
        {"padding", link + "=="},
        {"spare bits set", lastBits},
        {"a length of one letter too many", link + "A"},
        {"only the prefix", std::string(ShareLink::kPrefix)},
        {"too long", std::string(ShareLink::kPrefix) + std::string(ShareLink::kMaxLinkChars, 'A')},
    };
    for (const auto& [what, bad] : cases) {
        SCOPED_TRACE(what);
        std::string error;
        EXPECT_FALSE(ShareLink::Decode(bad, &error));
        EXPECT_FALSE(error.empty());
    }
    // Too big to share: no link at all rather than one that a browser cuts.
    EXPECT_TRUE(ShareLink::Encode(RandomBytes(ShareLink::kMaxLinkChars, 3)).empty());
    EXPECT_TRUE(ShareLink::Encode(std::string(ShareLink::kMaxTextBytes + 1, 'a')).empty());
}

// The decompressor stops at its cap and at every reference outside what it has made.
TEST(ShareLinkTest, PackedStreamsThatLieAreRefusedWithoutOverrunningTheCap) {
    const std::pair<const char*, std::string> cases[] = {
        {"a match before any output", std::string("\x80\x01\x00", 3)},
        {"a match from further back than the output", std::string("\x00" "a" "\x80\x02\x00", 5)},
        {"a zero distance", std::string("\x00" "a" "\x80\x00\x00", 5)},
        {"a literal run past the end", std::string("\x05" "ab", 3)},
        {"a match without its distance", std::string("\x00" "a" "\x80\x01", 4)},
    };
    for (const auto& [what, packed] : cases) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(ShareLink::Decompress(packed, 1000));
    }
    // A bomb: a few bytes that would unpack to far more than allowed.
    std::string bomb = std::string("\x00" "a", 2);
    for (int i = 0; i < 1000; ++i) bomb += std::string("\xff\x01\x00", 3);
    EXPECT_TRUE(ShareLink::Decompress(bomb, 200000));
    EXPECT_FALSE(ShareLink::Decompress(bomb, 1000));
}

}  // namespace
}  // namespace vs::test
