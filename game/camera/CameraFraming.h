#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Bounds2D.h"

namespace vs {

class Camera;

// Keeps a level's slingshot, pigs and blocks inside the opening view on every screen shape. The scene's own
// camera size and place hold wherever they already show everything (after CameraFixAspectRatio); on narrower
// or squarer screens the camera zooms out just enough, keeping the ground line at the bottom. Runs again
// when the screen changes size or turns, and moves the follow camera's start with it.
class CameraFraming final : public Behaviour {
public:
    // What must be seen: these objects (a level's slingshot, a menu's logo) and every object tagged "Pig",
    // "Brick" or "Bird".
    std::vector<Ref<GameObject>> keepInView;
    float margin = 0.25f;  // world units kept free around the content

    void Start() override;
    void LateUpdate() override;

    // The size the last framing chose (the scene's size when it needed no zoom); 0 before the first.
    float fittedSize() const { return fittedSize_; }
    // Where the last framing put the camera.
    Vector3 framedPosition() const { return framedPosition_; }
    // The bounds framing keeps in view, margin included.
    Bounds2D ContentBounds() const;
    // The camera size and position that show `content` on a screen of `aspect`, starting from a scene
    // camera of `size` at `position`.
    static void Fit(const Bounds2D& content, float aspect, float& size, Vector3& position);

private:
    void Frame();

    float sceneSize_ = 0.f;
    Vector3 scenePosition_{};
    float fittedSize_ = 0.f;
    Vector3 framedPosition_{};
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

}  // namespace vs
