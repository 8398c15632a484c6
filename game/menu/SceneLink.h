#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace vs {

// A button target that opens one scene by name: the simple menus between the levels use it.
class SceneLink final : public Behaviour {
  public:
    std::string sceneName;
    void Open();
};

}  // namespace vs
