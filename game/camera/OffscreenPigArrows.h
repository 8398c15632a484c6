#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace vs {

class SlingShot;
class TouchController;
// The field below is named after its type, as the scenes name it; the alias keeps the type reachable.
using SlingShotRef = Ref<SlingShot>;

// While the slingshot waits, points an arrow from the edge of the view at every pig outside it, so a pig
// knocked out of sight (or set beyond the opening view) is never lost unseen; while a vegetable flies out
// of the view (a steep lob over the top), a second kind of arrow points at it. Sits on the level camera.
class OffscreenPigArrows final : public Behaviour {
public:
    SlingShotRef SlingShot;
    Sprite arrowSprite;        // points along +x
    float screenSize = 0.07f;  // the arrow's length as a share of the view's height
    Ref<TouchController> touchController;  // knows the vegetable in flight; unset: no flight arrow
    Sprite flightArrowSprite;               // points along +x

    void Start() override;
    void LateUpdate() override;
    // The arrows shown this frame (tests and tools).
    int visibleArrows() const { return visible_; }
    bool flightArrowShown() const { return flightArrow_ && flightArrow_->activeSelf(); }

private:
    GameObject* Arrow(size_t index);
    GameObject* MakeArrow(const char* name, const Sprite& sprite);
    void UpdateFlightArrow(Vector3 cam, Vector2 half, float length);
    // Puts `arrow` on the inner edge of the view, on the line from its centre towards `offset`.
    static void PointAt(GameObject* arrow, Vector3 cam, Vector2 offset, Vector2 half, float length);

    std::vector<Ref<GameObject>> pigs_;  // a level's pigs are all there at its start
    std::vector<Ref<GameObject>> arrows_;
    Ref<GameObject> flightArrow_;
    int visible_ = 0;
};

}  // namespace vs
