#include <gtest/gtest.h>

#include <string>

#include "engine/localization/LanguageType.h"
#include "engine/localization/Localization.h"
#include "engine/ui/SdlFontSet.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace vs {
namespace {

// Every code point of `text` that the game's faces cannot draw, as "U+XXXX" in a list.
std::string MissingGlyphs(SdlFontSet& fonts, const std::string& text) {
    std::string missing;
    size_t pos = 0;
    while (pos < text.size()) {
        const char32_t cp = SdlFontSet::DecodeUtf8(text, pos);
        if (cp == U'\n' || fonts.Provides(cp)) continue;
        char code[16];
        std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(cp));
        missing += code;
    }
    return missing;
}

// The menus in each of the eight languages, with every panel's labels (hidden ones too): no label may fall
// back to the missing-glyph box, which is how a Chinese or Russian screen goes wrong with the wrong fonts.
TEST(MenuGlyphs, TheMenusDrawEveryLanguageWithoutMissingGlyphBoxes) {
    SdlFontSet fonts;
    ASSERT_TRUE(fonts.ok());
    ASSERT_FALSE(fonts.Provides(U'\U000F0000')) << "a private-use code point must count as missing";
    for (LanguageType language : kAllLanguages) {
        SCOPED_TRACE(std::string(LanguageName(language)));
        test::TestWorld w(VS_SOURCE_ASSETS);
        Localization::Instance().SetSelectedLanguage(language);
        for (const char* scene : {"MainMenu", "GameScene"}) {
            ASSERT_TRUE(w.Load(scene));
            w.Step(2);
            int labels = 0;
            for (Text* label : w->FindObjectsOfType<Text>(true)) {
                ++labels;
                EXPECT_EQ(MissingGlyphs(fonts, label->text), "")
                    << scene << " / " << label->gameObject()->name << ": " << label->text;
            }
            EXPECT_GT(labels, 10) << scene;
        }
    }
}

}  // namespace
}  // namespace vs
