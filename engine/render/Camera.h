#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace vs {

// A view into the world. The camera sits at its Transform's world position and z rotation and looks along
// +z: a camera at z = -10 sees the sprites at z = 0 at a depth of 10.
//
// Coordinate spaces of the conversions:
//   screen   - pixels of Screen::width() x Screen::height(), origin bottom-left, y UP (see Screen.h for
//              the flip to SDL's y-down window pixels); z is the depth in world units in front of the camera.
//   viewport - (0, 0) bottom-left to (1, 1) top-right of the view; z is the depth as above.
//   world    - world units; z is the world z.
// An orthographic camera shows 2 * orthographicSize world units vertically at every depth; a perspective
// one shows 2 * depth * tan(fieldOfView / 2) at a given depth.
class Camera final : public Behaviour {
  public:
    bool orthographic = true;
    float orthographicSize = 5.f;  // half the view's height in world units
    float fieldOfView = 60.f;      // vertical, degrees; perspective cameras only
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    float depth = 0.f;  // cameras are drawn in increasing depth
    Color backgroundColor{0.192f, 0.302f, 0.475f, 1.f};

    // Width / height of the view: the screen's unless SetAspect fixed it.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect();
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // Half the view's width and height in world units at `depth` in front of the camera.
    Vector2 HalfExtentsAt(float depth) const;

    // The first enabled camera on an active object tagged "MainCamera" in the current world, else the first
    // enabled camera, else null. Objects are searched in creation order. Main thread only.
    static Camera* main();

  private:
    float aspectOverride_ = 0.f;  // > 0 once SetAspect was called
};

}  // namespace vs
