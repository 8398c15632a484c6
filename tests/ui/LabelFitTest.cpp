#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/localization/LanguageType.h"
#include "engine/localization/Localization.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SdlFontSet.h"
#include "engine/ui/SdlTextMeasurer.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"
#include "tests/ui/UiTestSupport.h"

namespace vs::test {
namespace {

// A label's text block on the screen: where its laid-out rectangle lies inside the label's frame, mapped onto
// the frame's screen rectangle.
Rect ScreenBox(Text& label) {
    RectTransform* rt = label.rectTransform();
    Rect frame = rt->rect(), screen = rt->ScreenRect(), box = label.TextRect();
    float sx = frame.width > 0 ? screen.width / frame.width : 0.f, sy = frame.height > 0 ? screen.height / frame.height : 0.f;
    return {screen.x + (box.x - frame.x) * sx, screen.y + (box.y - frame.y) * sy, box.width * sx, box.height * sy};
}

bool Overlap(const Rect& a, const Rect& b) {
    float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 1.f && h > 1.f;  // a shared edge is no overlap
}

std::string Describe(const Text& label) {
    std::string path = label.gameObject()->name;
    for (const Transform* t = label.transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path + " \"" + label.text.substr(0, 40) + "\"";
}

// Every label of every scene, in each of the eight languages, on an upright and a sideways phone, a desktop
// and an ultra-wide screen, measured with the fonts it is drawn with: its text stays inside its frame, and
// no two labels side by side cover each other.
TEST(LabelFitTest, EveryLabelFitsItsFrameInEveryLanguageOnEveryScreen) {
    auto fonts = std::make_shared<SdlFontSet>();
    ASSERT_TRUE(fonts->ok());
    struct Size {
        int width, height;
    };
    std::vector<std::string> faults;
    int labels = 0;
    for (LanguageType language : kAllLanguages) {
        for (Size size : {Size{390, 844}, Size{844, 390}, Size{1280, 720}, Size{2560, 1080}}) {
            ScreenSizeScope screen(size.width, size.height);
            TestWorld w(VS_SOURCE_ASSETS);
            Localization::Instance().SetSelectedLanguage(language);
            // A long-played save: every level open, with five-digit scores and a large purse to show.
            SaveStore& save = SaveStore::Instance();
            save.SetInt("levelReached", 25);
            save.SetInt("Coins", 99999);
            for (int level = 1; level <= 25; ++level) {
                save.SetInt("Level" + std::to_string(level) + "_HighScore", 18888);
                save.SetInt("Level" + std::to_string(level) + "_CurrentScore", 17777);
            }
            w->GetService<EventSystem>()->SetTextMeasurer(std::make_unique<SdlTextMeasurer>(fonts));
            std::vector<std::string> scenes = w->scenes().sceneNames();
            scenes.push_back("Editor");  // opened by name, outside the build list
            for (const std::string& scene : scenes) {
                ASSERT_TRUE(w.Load(scene));
                w.Step(2);
                const std::string where = std::string(LanguageName(language)) + " " + std::to_string(size.width) + "x" +
                                          std::to_string(size.height) + " " + scene + ": ";
                std::map<const Transform*, std::vector<Text*>> siblings;
                for (Text* label : w->FindObjectsOfType<Text>(true)) {
                    if (label->text.empty() || !label->rectTransform()) continue;
                    ++labels;
                    Rect frame = label->rectTransform()->rect(), box = label->TextRect();
                    constexpr float kSlack = 1.5f;  // canvas units: rounding of the font's pixel metrics
                    if (box.x < frame.x - kSlack || box.y < frame.y - kSlack ||
                        box.x + box.width > frame.x + frame.width + kSlack ||
                        box.y + box.height > frame.y + frame.height + kSlack) {
                        faults.push_back(where + Describe(*label) + " is " + std::to_string(std::lround(box.width)) + "x" +
                                         std::to_string(std::lround(box.height)) + " in a frame of " +
                                         std::to_string(std::lround(frame.width)) + "x" +
                                         std::to_string(std::lround(frame.height)));
                    }
                    if (label->gameObject()->activeInHierarchy()) siblings[label->transform()->parent()].push_back(label);
                }
                for (auto& [parent, group] : siblings) {
                    for (size_t i = 0; i < group.size(); ++i) {
                        for (size_t j = i + 1; j < group.size(); ++j) {
                            if (Overlap(ScreenBox(*group[i]), ScreenBox(*group[j]))) {
                                faults.push_back(where + Describe(*group[i]) + " overlaps " + Describe(*group[j]));
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(labels, 1000);
    std::string report;
    for (size_t i = 0; i < faults.size() && i < 60; ++i) report += "\n  " + faults[i];
    EXPECT_TRUE(faults.empty()) << faults.size() << " labels do not fit:" << report;
}

}  // namespace
}  // namespace vs::test
