#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Bounds2D.h"

namespace vs {

class Camera;

// Keeps a level's slingshot, pigs and blocks inside the opening view on every screen shape, clear of the
// HUD control at the right edge. The scene's own
// camera size and place hold wherever they already show everything (after CameraFixAspectRatio); on narrower
// or squarer screens the camera zooms out just enough, keeping the ground line at the bottom. Runs again
// when the screen changes size or turns, and moves the follow camera's start with it.
class CameraFraming final : public Behaviour {
public:
    // What must be seen: these objects (a level's slingshot, a menu's logo), every object tagged "Pig" or
    // "Brick", and of the vegetables (tagged "Bird") those waiting within `lineShown` left of the kept
    // objects: the whole of a long line would shrink the level.
    std::vector<Ref<GameObject>> keepInView;
    float lineShown = 3.3f;  // world units: the slingshot's next three vegetables
    // An interface control at the right edge (a level's ability button): the content stays left of it.
    Ref<GameObject> keepClearOf;
    // The bottom banner's height in interface units (1920x1080 reference): on an upright screen the view
    // keeps the content above it. 0 for none.
    float bannerHeight = 0.f;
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
    // camera of `size` at `position`, leaving the right `rightReserve` of the view's width and the bottom
    // `bottomReserve` of its height free (fractions).
    static void Fit(const Bounds2D& content, float aspect, float& size, Vector3& position, float rightReserve = 0.f,
                    float bottomReserve = 0.f);

private:
    void Frame();
    float RightReserve() const;
    float BottomReserve() const;

    float sceneSize_ = 0.f;
    Vector3 scenePosition_{};
    float fittedSize_ = 0.f;
    Vector3 framedPosition_{};
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

}  // namespace vs
