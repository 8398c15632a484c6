/*
 * Converts points between screen, viewport and world space and picks the camera to view through.
 * Screen and world conversions both pass through viewport space, so the view's size and rotation
 * are handled only in the viewport/world pair. That pair shares HalfExtentsAt, which keeps the two
 * directions inverse to each other.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace vs {

namespace {
constexpr float kMinDepth = 1e-6f;
}  // namespace

float Camera::aspect() const {
    if (aspectOverride_ > 0.f) return aspectOverride_;
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

// Zero stands for "no override", so a zero or negative aspect returns the camera to the screen's
// ratio.
void Camera::SetAspect(float aspect) { aspectOverride_ = aspect > 0.f ? aspect : 0.f; }
void Camera::ResetAspect() { aspectOverride_ = 0.f; }
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

// The depth matters only in perspective: 60 degrees at depth 10 gives a half height of 10 *
// tan(30) = 5.77, while an orthographic size of 5 gives 5 at any depth.
Vector2 Camera::HalfExtentsAt(float depthInFront) const {
    float halfHeight =
        orthographic ? orthographicSize : depthInFront * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

// Offsets from the view's centre are built in the camera's frame and then turned by its z rotation.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector2 half = HalfExtentsAt(viewport.z);
    // Maps 0..1 to -1..1 around the centre: with a half width of 10, viewport x 0.75 lands 5 units
    // right of it.
    Vector2 local{(viewport.x - 0.5f) * 2.f * half.x, (viewport.y - 0.5f) * 2.f * half.y};
    Vector3 eye = transform()->position();
    Vector2 offset = Rotate(local, transform()->rotation());
    return {eye.x + offset.x, eye.y + offset.y, eye.z + viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 eye = transform()->position();
    float depthInFront = world.z - eye.z;
    // Perspective extents shrink to zero at the camera's own depth and are divided by below. The
    // sign is kept so that points behind stay behind, and the returned z is the unclamped depth.
    if (!orthographic && std::fabs(depthInFront) < kMinDepth)
        depthInFront = depthInFront < 0.f ? -kMinDepth : kMinDepth;
    Vector2 half = HalfExtentsAt(depthInFront);
    Vector2 local = Rotate(Vector2{world.x - eye.x, world.y - eye.y}, -transform()->rotation());
    return {local.x / (2.f * half.x) + 0.5f, local.y / (2.f * half.y) + 0.5f, world.z - eye.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    // Divides by the real screen size even when SetAspect is in force; the override changes only
    // the world extents.
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Camera* Camera::main() {
    World* world = World::Current();
    if (!world) return nullptr;
    Camera* firstEnabled = nullptr;
    for (GameObject* object : world->objects()) {
        if (!object->activeInHierarchy()) continue;
        // One camera per object is enough here, and it keeps this frequent lookup free of allocations.
        Camera* camera = object->GetComponent<Camera>();
        if (!camera || !camera->enabled()) continue;
        if (object->CompareTag("MainCamera")) return camera;
        if (!firstEnabled) firstEnabled = camera;
    }
    return firstEnabled;
}

}  // namespace vs
