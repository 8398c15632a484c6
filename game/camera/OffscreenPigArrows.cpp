/*
 * Keeps arrow sprites just inside the view's edge, aimed at pigs outside it and, apart from those,
 * at the launched object the touch controller reports. Start gathers the pigs; LateUpdate then
 * measures the view, claims pool arrows in turn through Arrow, lets PointAt place them and
 * switches off the rest of the pool. Arrows are made on first need and reused, so the pool grows
 * to the largest number wanted at once. The flight arrow lives outside the pool and is hidden by
 * its own method.
 */
#include "game/camera/OffscreenPigArrows.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/GameManager.h"
#include "game/sling/SlingShot.h"
#include "game/sling/TouchController.h"

namespace vs {

GameObject* OffscreenPigArrows::MakeArrow(const char* name, const Sprite& image) {
    GameObject* arrow = World::Current()->CreateGameObject(name, transform());
    auto* sprite = arrow->AddComponent<SpriteRenderer>();
    sprite->sprite = image;
    sprite->sortingLayerName = "Foreground";
    sprite->sortingOrder = 50;
    return arrow;
}

// Grows the pool up to `index`: asking for index 2 of an empty pool makes three arrows.
GameObject* OffscreenPigArrows::Arrow(size_t index) {
    while (arrows_.size() <= index) arrows_.emplace_back(MakeArrow("PigArrow", arrowSprite));
    return arrows_[index].get();
}

void OffscreenPigArrows::PointAt(GameObject* arrow, Vector3 cam, Vector2 offset, Vector2 half, float length) {
    // Insetting by a whole arrow length keeps the sprite within the view. With half {8, 5} and
    // length 0.7 the inner edge is {7.3, 4.3}; a target at {14.6, 2} gives t = min(0.5, 2.15), so
    // the arrow sits at {7.3, 1}. The 1e-4 floor prevents a division by zero for a target straight
    // above or beside.
    Vector2 inner{half.x - length, half.y - length};
    // Along the line from the view's centre to the target, stopped at the inner edge.
    float t = std::min(inner.x / std::max(std::fabs(offset.x), 1e-4f),
                       inner.y / std::max(std::fabs(offset.y), 1e-4f));
    arrow->SetActive(true);
    arrow->transform()->SetPosition({cam.x + offset.x * t, cam.y + offset.y * t, 0.f});
    arrow->transform()->SetRotation(std::atan2(offset.y, offset.x) * Mathf::Rad2Deg);
    if (auto* sprite = arrow->GetComponent<SpriteRenderer>()) sprite->size = {length, length * 0.6f};
}

void OffscreenPigArrows::UpdateFlightArrow(Vector3 cam, Vector2 half, float length) {
    GameObject* bird = touchController && flightArrowSprite ? touchController->launched() : nullptr;
    Vector2 offset;
    bool out = false;
    if (bird && bird->activeInHierarchy() && !bird->isDestroying()) {
        Vector3 p = bird->transform()->position();
        offset = {p.x - cam.x, p.y - cam.y};
        out = std::fabs(offset.x) > half.x || std::fabs(offset.y) > half.y;
    }
    if (!out) {
        if (flightArrow_) flightArrow_->SetActive(false);
        return;
    }
    if (!flightArrow_) flightArrow_ = MakeArrow("FlightArrow", flightArrowSprite);
    PointAt(flightArrow_.get(), cam, offset, half, length);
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
    Vector3 cam = transform()->position();
    // Measured at the plane z = 0, where PointAt puts the arrows: a camera at z -10 looks 10 units
    // ahead.
    Vector2 half = camera ? camera->HalfExtentsAt(-cam.z) : Vector2{};
    float length = 2.f * half.y * screenSize;
    if (camera && waiting && arrowSprite) {
        for (const Ref<GameObject>& pig : pigs_) {
            if (!pig || !pig->activeInHierarchy()) continue;
            Vector3 p = pig->transform()->position();
            Vector2 offset{p.x - cam.x, p.y - cam.y};
            if (std::fabs(offset.x) <= half.x && std::fabs(offset.y) <= half.y) continue;
            // The count doubles as the pool index, so this frame's arrows fill the front of the
            // pool and the loop at the end hides from there on.
            GameObject* arrow = Arrow(static_cast<size_t>(visible_++));
            if (!arrow) break;
            PointAt(arrow, cam, offset, half, length);
        }
    }
    if (camera) UpdateFlightArrow(cam, half, length);
    for (size_t i = static_cast<size_t>(visible_); i < arrows_.size(); ++i) {
        if (arrows_[i]) arrows_[i]->SetActive(false);
    }
}

}  // namespace vs
