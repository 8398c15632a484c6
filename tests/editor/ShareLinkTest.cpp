#include <gtest/gtest.h>

#include <random>

#include "game/editor/EditorLevel.h"
#include "game/editor/ShareLink.h"
#include "tests/editor/EditorFiles.h"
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

EditorLevel SharedLevel(const std::string& root) {
    EditorLevel level;
    level.SetName("Shared \xc3\xa7iftlik");  // a name in Turkish, in UTF-8
    for (int i = 0; i < 6; ++i) level.Add(root, "FarmitemCrate", {6.f + 0.84f * static_cast<float>(i), -3.585f});
    level.Add(root, "Pig", {8.f, -2.3f});
    level.Add(root, "PortalBlue", {3.f, 1.f});
    level.Add(root, "NightBossGuard", {12.f, -3.08f});
    return level;
}

std::string EditorScene() {
    TestWorld tw;
    return SharedLevel(tw->assetRoot()).ToSceneText(tw->assetRoot());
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

// The link a player shares carries the document alone, a fraction of its scene, and comes back as the same
// level, checked as an imported file is.
TEST(ShareLinkTest, ALevelLinkCarriesTheDocumentAndIsCheckedLikeAFile) {
    TestWorld tw;
    const std::string root = tw->assetRoot();
    const EditorLevel level = SharedLevel(root);
    const std::string link = ShareLink::EncodeLevel(level.document());
    ASSERT_FALSE(link.empty());
    EXPECT_LT(link.size() * 5, ShareLink::Encode(level.ToSceneText(root)).size());
    std::string error;
    const auto back = ShareLink::DecodeLevel(tw.world(), link, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, level.document());
    EXPECT_FALSE(ShareLink::DecodeLevel(tw.world(), link.substr(0, link.size() - 3), &error));

    // Each of these documents is one edit away from the good one, and refused.
    const std::string good = EditorLevel::ToDocumentText(level.document());
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const std::pair<const char*, std::string> cases[] = {
        {"unknown piece", with("\"piece\":\"Pig\"", "\"piece\":\"KillZone\"")},
        {"unknown field", with("\"editorLevel\":1", "\"editorLevel\":1,\"overrides\":{}")},
        {"other version", with("\"editorLevel\":1", "\"editorLevel\":2")},
        {"unknown world", with("\"world\":\"meadow\"", "\"world\":\"moon\"")},
        {"short queue", with("\"queue\":[\"Tomato\",\"Tomato\",\"Tomato\"]", "\"queue\":[\"Tomato\"]")},
        {"far away", with("\"at\":[8.0,", "\"at\":[800.0,")},
        {"portal alone", with("\"link\":", "\"link\":7")},
        {"boss without way-points", with("\"path\":[", "\"path\":[[1,1],")},
        {"id never given", with("\"nextId\":", "\"nextId\":1,\"x\":")},
        {"not json", good.substr(0, good.size() / 2)},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(EditorLevel::FromDocumentText(tw.world(), text, &error));
        EXPECT_FALSE(error.empty());
    }
    ASSERT_TRUE(EditorLevel::FromDocumentText(tw.world(), good, &error)) << error;
}

// The fuzzing seed's link was packed by another hand (literal runs only): the format, not this coder, is
// what a link promises.
TEST(ShareLinkTest, ALinkPackedElsewhereReadsAsItsDocument) {
    TestWorld tw;
    const std::string seeds = tw->assetRoot() + "/../fuzz/seeds/editor_level/";
    std::string error;
    const auto fromLink = ShareLink::DecodeLevel(tw.world(), ReadFile(seeds + "link.txt"), &error);
    ASSERT_TRUE(fromLink) << error;
    const auto fromText = EditorLevel::FromDocumentText(tw.world(), ReadFile(seeds + "document.json"), &error);
    ASSERT_TRUE(fromText) << error;
    EXPECT_EQ(*fromLink, *fromText);
    EXPECT_EQ(fromLink->pieces.size(), 4u);
}

}  // namespace
}  // namespace vs::test
