#include "game/camera/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraFollow.h"
#include "game/match/GameManager.h"

namespace vs {

namespace {

void Include(Bounds2D& b, bool& any, Vector2 lo, Vector2 hi) {
    if (!any) {
        b = {lo, hi};
        any = true;
        return;
    }
    b.min = {std::min(b.min.x, lo.x), std::min(b.min.y, lo.y)};
    b.max = {std::max(b.max.x, hi.x), std::max(b.max.y, hi.y)};
}

// Sprites and colliders of the object and its children, as world boxes.
void IncludeObject(Bounds2D& b, bool& any, const GameObject& object) {
    for (const SpriteRenderer* sprite : object.GetComponentsInChildren<SpriteRenderer>()) {
        if (!sprite->sprite && sprite->size == Vector2{}) continue;
        Vector2 half = sprite->WorldSize() * 0.5f;
        half = {std::fabs(half.x), std::fabs(half.y)};
        float angle = sprite->transform()->rotation() * Mathf::Deg2Rad;
        float c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
        Vector2 extent{half.x * c + half.y * s, half.x * s + half.y * c};
        Vector3 p = sprite->transform()->position();
        Vector2 centre{p.x, p.y};
        Include(b, any, centre - extent, centre + extent);
    }
    for (const Collider2D* collider : object.GetComponentsInChildren<Collider2D>()) {
        if (collider->isTrigger()) continue;
        Bounds2D cb = collider->bounds();
        if (cb.size() == Vector2{}) continue;
        Include(b, any, cb.min, cb.max);
    }
}

}  // namespace

Bounds2D CameraFraming::ContentBounds() const {
    Bounds2D b{};
    bool any = false;
    for (const Ref<GameObject>& o : keepInView) {
        if (o) IncludeObject(b, any, *o);
    }
    // The head of the line of waiting vegetables: those within `lineShown` of the kept objects' left edge.
    const float lineFrom = any ? b.min.x - lineShown : 0.f;
    const bool haveKept = any;
    World* world = World::Current();
    if (world) {
        for (const char* tag : {"Pig", "Brick"}) {
            for (GameObject* o : world->FindGameObjectsWithTag(tag)) IncludeObject(b, any, *o);
        }
        if (haveKept) {
            for (GameObject* o : world->FindGameObjectsWithTag("Bird")) {
                if (o->transform()->position().x >= lineFrom) IncludeObject(b, any, *o);
            }
        }
    }
    if (!any) return {};
    b.min -= Vector2{margin, margin};
    b.max += Vector2{margin, margin};
    return b;
}

void CameraFraming::Fit(const Bounds2D& content, float aspect, float& size, Vector3& position, float rightReserve,
                        float bottomReserve) {
    const float right = std::clamp(rightReserve, 0.f, 0.45f), low = std::clamp(bottomReserve, 0.f, 0.45f);
    float halfHeight = size, halfWidth = size * aspect;
    bool fits = content.min.x >= position.x - halfWidth && content.max.x <= position.x + halfWidth * (1.f - 2.f * right) &&
                content.min.y >= position.y - halfHeight * (1.f - 2.f * low) && content.max.y <= position.y + halfHeight;
    if (fits) return;
    Vector2 extent = content.size();
    float fitted = std::max({size, extent.y * 0.5f / (1.f - low), extent.x * 0.5f / (aspect * (1.f - right))});
    // The ground stays where the scene put the bottom of the view (or lower, so the banner covers only
    // ground), and the extra room goes to the sky.
    float bottom = std::min(position.y - size, content.min.y - 2.f * fitted * low);
    float halfW = fitted * aspect;
    float x = position.x;
    float lowest = content.max.x - halfW * (1.f - 2.f * right), highest = content.min.x + halfW;
    x = lowest <= highest ? std::clamp(x, lowest, highest) : 0.5f * (lowest + highest);
    size = fitted;
    position = {x, bottom + fitted, position.z};
}

float CameraFraming::BottomReserve() const {
    // Sideways the banner covers only the strip of ground under the level; upright, zoomed far out, the
    // ground strip is thinner than the banner.
    if (bannerHeight <= 0.f || Screen::width() <= 0 || Screen::height() <= Screen::width()) return 0.f;
    // The banner sits on an interface of a 1920x1080 reference, matched half by width and half by height.
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float scale = std::sqrt(w / 1920.f * h / 1080.f);
    return bannerHeight * scale / h;
}

float CameraFraming::RightReserve() const {
    if (!keepClearOf || Screen::width() <= 0) return 0.f;
    auto* rect = keepClearOf->GetComponent<RectTransform>();
    if (!rect) return 0.f;
    Rect r = rect->ScreenRect();
    return (static_cast<float>(Screen::width()) - r.x) / static_cast<float>(Screen::width());
}

void CameraFraming::Start() {
    Camera* camera = gameObject()->GetComponent<Camera>();
    if (!camera) return;
    sceneSize_ = camera->orthographicSize;
    scenePosition_ = transform()->position();
    Frame();
}

void CameraFraming::LateUpdate() {
    if (Screen::width() != screenWidth_ || Screen::height() != screenHeight_) Frame();
}

void CameraFraming::Frame() {
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    Camera* camera = gameObject()->GetComponent<Camera>();
    if (!camera || !camera->orthographic) return;
    float size = sceneSize_;
    Vector3 position = scenePosition_;
    Bounds2D content = ContentBounds();
    if (content.size() != Vector2{}) Fit(content, camera->aspect(), size, position, RightReserve(), BottomReserve());
    fittedSize_ = size;
    framedPosition_ = position;
    camera->orthographicSize = size;

    auto* follow = gameObject()->GetComponent<CameraFollow>();
    if (follow) follow->StartingPosition = position;
    // Mid-flight the follow camera owns the x; it comes back to the new start after the shot.
    bool following = follow && follow->IsFollowing;
    if (!following) transform()->SetPosition(position);
}

}  // namespace vs
