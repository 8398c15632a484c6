#include "game/level/kafesKirik.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"

namespace vs {

// An ordinary force, not an impulse: it acts for the first physics step only.
void kafesKirik::Start() {
    auto* body = GetComponent<Rigidbody2D>();
    if (!body) {
        Log::Warning("kafesKirik '" + gameObject()->name + "' has no Rigidbody2D");
        return;
    }
    const float r = Random::RangeF(kMinForce, kMaxForce);
    body->AddForce({r, r}, ForceMode2D::Force);
}

}  // namespace vs
