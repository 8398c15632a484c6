/*
 * Keeps each object's local pose and works out world values by climbing the parent chain on every
 * read, so nothing has to be refreshed when an ancestor moves. The world setters convert their
 * argument to a local value through the parent and then use the local setters. Those end in Touch,
 * which takes a new stamp from a counter shared by the thread, so callers can detect writes by
 * comparing versions.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayoutStamp.h"

namespace vs {

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Touch();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

// Scales, then rotates, then translates; z is only scaled and shifted. With scale 2, rotation 90
// and position (5, 0), local (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 s = lossyScale();
    Vector2 scaled{local.x * s.x, local.y * s.y};
    Vector2 r = Rotate(scaled, rotation());
    Vector3 p = position();
    return {p.x + r.x, p.y + r.y, p.z + local.z * s.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = position();
    Vector2 d = Rotate(Vector2{world.x - p.x, world.y - p.y}, -rotation());
    Vector3 s = lossyScale();
    // An axis with zero scale cannot be inverted, so it yields 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
    return {safeDiv(d.x, s.x), safeDiv(d.y, s.y), safeDiv(world.z - p.z, s.z)};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void Transform::SetRotation(float degrees) { SetLocalRotation(parent_ ? degrees - parent_->rotation() : degrees); }

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    // Read before unlinking, since world values derive from the old parent chain.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1.f, 1.f, 1.f};
        // World scale 2 under parent scale 4 gives local 0.5; a zero parent scale keeps the world
        // value.
        auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : a; };
        SetLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    }
    Touch();
    LayoutStamp::Touch();
    gameObject()->OnParentChanged();
}

Transform* Transform::Find(const std::string& name) const {
    size_t slash = name.find('/');
    std::string head = name.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject()->name == head) {
            if (slash == std::string::npos) return child;
            // A failed deeper search moves on to the next child, so siblings sharing a name are
            // each tried.
            if (Transform* t = child->Find(name.substr(slash + 1))) return t;
        }
    }
    return nullptr;
}

namespace {
thread_local uint64_t versionStamp = 0;
}

// A process-wide stamp makes versions strictly increase, even across re-parenting.
void Transform::Touch() { localVersion_ = ++versionStamp; }

uint64_t Transform::LatestVersion() { return versionStamp; }

uint64_t Transform::version() const {
    return parent_ ? std::max(localVersion_, parent_->version()) : localVersion_;
}

}  // namespace vs
