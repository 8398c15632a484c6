/*
 * Shows one page of the upgrade shop at a time and leads the player back out to the scene that
 * came before it.
 */
#include "game/progress/ShopPages.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vs {

namespace {
constexpr int kFirstLevelBuildIndex = 3;
}

void ShopPages::Start() { ShowPage(0); }

void ShopPages::Leave() {
    SceneManager& scenes = world().scenes();
    // Build indexes from 3 up count as levels: coming from index 3 reloads that scene, from index
    // 2 loads MainMenu.
    const std::string& from = scenes.previousName();
    scenes.LoadScene(scenes.BuildIndexOf(from) >= kFirstLevelBuildIndex ? from : std::string("MainMenu"));
}

void ShopPages::ShowPage(int index) {
    // A rejected index changes nothing, so with no pages shown_ stays -1.
    if (index < 0 || index >= static_cast<int>(pages.size())) {
        Log::Warning("ShopPages: no page " + std::to_string(index));
        return;
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == index);
    }
    for (size_t i = 0; i < tabs.size(); ++i) {
        float s = static_cast<int>(i) == index ? selectedTabScale : 1.f;
        if (tabs[i]) tabs[i]->transform()->SetLocalScale({s, s, 1.f});
    }
    shown_ = index;
}

}  // namespace vs
