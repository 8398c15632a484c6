#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace vs::test {

// A bare world with only the tween service, stepped in frames of a binary-exact length so that tween clocks
// land on the chosen times without rounding.
class TweenFixture : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.125f;

    explicit TweenFixture(uint32_t seed = 7) : world_(WorldOptions{"", seed}) {
        Log::SetConsoleEnabled(false);
        world_.AddService<Tweens>(world_);
    }
    ~TweenFixture() override { Log::SetConsoleEnabled(true); }

    void Step(int frames = 1, float dt = kDt) {
        for (int i = 0; i < frames; ++i) world_.Frame(dt);
    }
    Transform* MakeObject(const std::string& name, Vector3 position = {}) {
        GameObject* go = world_.CreateGameObject(name);
        go->transform()->SetPosition(position);
        return go->transform();
    }
    Tweens& tweens() { return *world_.GetService<Tweens>(); }

    LogCapture log_;
    World world_;
};

}  // namespace vs::test
