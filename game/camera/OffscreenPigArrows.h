#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace vs {

class SlingShot;
// The field below is named after its type, as the scenes name it; the alias keeps the type reachable.
using SlingShotRef = Ref<SlingShot>;

// While the slingshot waits, points an arrow from the edge of the view at every pig outside it, so a pig
// knocked out of sight (or set beyond the opening view) is never lost unseen. Sits on the level camera.
class OffscreenPigArrows final : public Behaviour {
public:
    SlingShotRef SlingShot;
    Sprite arrowSprite;        // points along +x
    float screenSize = 0.07f;  // the arrow's length as a share of the view's height

    void Start() override;
    void LateUpdate() override;
    // The arrows shown this frame (tests and tools).
    int visibleArrows() const { return visible_; }

private:
    GameObject* Arrow(size_t index);

    std::vector<Ref<GameObject>> pigs_;  // a level's pigs are all there at its start
    std::vector<Ref<GameObject>> arrows_;
    int visible_ = 0;
};

}  // namespace vs
