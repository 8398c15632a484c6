#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vs {

// Position, z rotation (degrees, counter-clockwise) and scale, relative to the parent. Always the first
// component of its GameObject. World values are derived on demand from the parent chain.
class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    void SetPosition(Vector3 p);
    float rotation() const;  // world z angle in degrees
    void SetRotation(float degrees);
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays (the default), like re-parenting in an editor.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    Transform* Find(const std::string& name) const;  // direct child by name, or a "a/b" path

    // Changes on every write to this transform or an ancestor; physics compares it to know when to teleport.
    uint64_t version() const;
    // The newest version handed out on this thread: while it stays the same, no transform was written.
    static uint64_t LatestVersion();

    // The local pose with its version, to be put back exactly. For draw-time poses only: between SavePose
    // and RestorePose nothing but drawing may run, and afterwards the transform is as if never written.
    struct SavedPose {
        Vector3 localPosition;
        float localRotation = 0.f;
        uint64_t localVersion = 0;
    };
    SavedPose SavePose() const { return {localPosition_, localRotation_, localVersion_}; }
    void RestorePose(const SavedPose& pose) {
        localPosition_ = pose.localPosition;
        localRotation_ = pose.localRotation;
        localVersion_ = pose.localVersion;
    }

private:
    friend class GameObject;
    friend class World;
    void Touch();
    Vector3 localPosition_{};
    float localRotation_ = 0.f;
    Vector3 localScale_{1.f, 1.f, 1.f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t localVersion_ = 0;
};

}  // namespace vs
