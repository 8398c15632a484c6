#pragma once

#include "engine/core/Behaviour.h"

namespace vs {

// Goes back one scene in the build order. Driven by a scene control; main thread only.
class BackButton final : public Behaviour {
  public:
    // Loads the scene with the previous build index; on the first scene it logs and stays.
    void GoToPreviousScene();
};

}  // namespace vs
