/*
 * Points an arrow at each active pig whose centre lies outside the camera's view, while the
 * slingshot is idle and the match is neither won nor lost. The pigs are gathered once, and the
 * placing is redone from scratch in every late update. Arrows come from a pool that grows on
 * demand, and those a frame doesn't use are hidden rather than destroyed.
 */
#include "game/camera/OffscreenPigArrows.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/GameManager.h"
#include "game/sling/SlingShot.h"

namespace vs {

// The caller asks for indices in rising order, so the loop makes at most one arrow per call.
GameObject* OffscreenPigArrows::Arrow(size_t index) {
    while (arrows_.size() <= index) {
        GameObject* arrow = World::Current()->CreateGameObject("PigArrow", transform());
        auto* sprite = arrow->AddComponent<SpriteRenderer>();
        sprite->sprite = arrowSprite;
        sprite->sortingLayerName = "Foreground";
        sprite->sortingOrder = 50;
        arrows_.emplace_back(arrow);
    }
    return arrows_[index].get();
}

// Collected once, so the per-frame pass scans the pigs rather than every object of the scene.
void OffscreenPigArrows::Start() {
    for (GameObject* pig : World::Current()->FindGameObjectsWithTag("Pig")) pigs_.emplace_back(pig);
}

void OffscreenPigArrows::LateUpdate() {
    visible_ = 0;
    Camera* camera = gameObject()->GetComponent<Camera>();
    GameState state = GameManager::CurrentGameState;
    bool waiting = SlingShot && SlingShot->slingshotState == SlingshotState::Idle &&
                   state != GameState::Won && state != GameState::Lost;
    if (camera && waiting && arrowSprite) {
        Vector3 cam = transform()->position();
        // The view is measured at distance -cam.z, the plane z = 0 where the arrows are placed.
        Vector2 half = camera->HalfExtentsAt(-cam.z);
        float length = 2.f * half.y * screenSize;
        Vector2 inner{half.x - length, half.y - length};
        for (const Ref<GameObject>& pig : pigs_) {
            if (!pig || !pig->activeInHierarchy()) continue;
            Vector3 p = pig->transform()->position();
            Vector2 offset{p.x - cam.x, p.y - cam.y};
            // With half {8, 5} and length 0.7, inner is {7.3, 4.3}. A pig at offset {16, 2} gives
            // t = min(0.456, 2.15), so its arrow sits at about {7.3, 0.91}.
            if (std::fabs(offset.x) <= half.x && std::fabs(offset.y) <= half.y) continue;
            // Along the line from the view's centre to the pig, stopped at the inner edge.
            float t = std::min(inner.x / std::max(std::fabs(offset.x), 1e-4f),
                               inner.y / std::max(std::fabs(offset.y), 1e-4f));
            GameObject* arrow = Arrow(static_cast<size_t>(visible_++));
            if (!arrow) break;
            arrow->SetActive(true);
            arrow->transform()->SetPosition({cam.x + offset.x * t, cam.y + offset.y * t, 0.f});
            arrow->transform()->SetRotation(std::atan2(offset.y, offset.x) * Mathf::Rad2Deg);
            auto* sprite = arrow->GetComponent<SpriteRenderer>();
            if (sprite) sprite->size = {length, length * 0.6f};
        }
    }
    // Outside the waiting state visible_ is still 0 here, so this hides the whole pool.
    for (size_t i = static_cast<size_t>(visible_); i < arrows_.size(); ++i) {
        if (arrows_[i]) arrows_[i]->SetActive(false);
    }
}

}  // namespace vs
