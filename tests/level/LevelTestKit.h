#pragma once

#include <string>

#include "engine/content/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/AnimatorController.h"
#include "game/progress/ScoreManager.h"
#include "tests/support/TestWorld.h"

namespace vs::test {

// A score keeper for the inline scenes of the level tests.
inline constexpr const char* kScoreKeeperObject =
    R"({"name": "Score", "components": [{"type": "ScoreManager"}]})";

inline int CurrentScore() { return ScoreManager::instance ? ScoreManager::instance->currentScore : -1; }

// Live objects with this name that are not on their way out.
inline int CountNamed(World& world, const std::string& name) {
    int n = 0;
    for (GameObject* o : world.objects()) {
        if (o->name == name && !o->isDestroying()) ++n;
    }
    return n;
}

inline GameObject* FindNamed(World& world, const std::string& name) {
    for (GameObject* o : world.objects()) {
        if (o->name == name && !o->isDestroying()) return o;
    }
    return nullptr;
}

// A body that hits with exactly `velocity`: no collider, no gravity, so nothing changes its speed.
inline Rigidbody2D* Mover(World& world, Vector2 velocity, const std::string& tag = "Untagged") {
    GameObject* go = world.CreateGameObject("Mover");
    go->tag = tag;
    go->transform()->SetPosition({-50.f, 50.f});
    auto* body = go->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0.f);
    body->SetVelocity(velocity);
    return body;
}

// The contact a handler receives from `other`, as the physics would build it.
inline Collision2D ContactFrom(Rigidbody2D* other, Vector2 relativeVelocity = {}, Vector2 point = {}) {
    Collision2D c;
    c.gameObject = other->gameObject();
    c.rigidbody = other;
    c.relativeVelocity = relativeVelocity;
    c.impactVelocity = other->velocity();
    c.contactCount = 1;
    c.contacts[0].point = point;
    return c;
}

// A contact with static scenery: an object without a body.
inline Collision2D ContactFromScenery(GameObject* scenery) {
    Collision2D c;
    c.gameObject = scenery;
    c.contactCount = 1;
    return c;
}

// A pop-up template that only marks where it was created.
inline void AddPopupTemplate(TestWorld& tw) {
    std::string error;
    EXPECT_TRUE(tw->templates().AddFromText("TestPopup", R"({"name": "Popup"})", &error)) << error;
}

inline AnimatorControllerPtr ParseController(TestWorld& tw, const std::string& json) {
    std::string error;
    auto controller = AnimatorController::Parse(nlohmann::json::parse(json), "animations/test.json",
                                                tw->assetRoot(), error);
    EXPECT_TRUE(controller) << error;
    return controller;
}

}  // namespace vs::test
