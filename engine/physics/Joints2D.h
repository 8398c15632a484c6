#pragma once

#include <memory>
#include <vector>

#include "engine/core/WorldService.h"

class b2Body;
class b2World;

namespace vs {

class Joint2D;
class Physics2D;

// The joints of one World. At the start of each fixed step (before the physics steps; install it ahead of
// Physics2D) it makes the Box2D joints of enabled joint components whose bodies both exist, and removes
// the joint components whose connected body was destroyed. Box2D's destruction listener tells it when a
// joint went with a body. Owned by the World; main thread only.
class Joints2D final : public WorldService {
  public:
    explicit Joints2D(World& world);
    ~Joints2D() override;

    void OnFixedStep(World& world, float fixedDeltaTime) override;

    // Makes what can be made now (also done every fixed step); tests call it after building a scene.
    void CreatePending();
    // The fixed body that world-anchored joints hang from.
    b2Body* Anchor();
    Physics2D* physics();
    size_t jointCount() const;

  private:
    friend class Joint2D;
    class Listener;

    void Add(Joint2D* joint);
    void Remove(Joint2D* joint);

    World& world_;
    std::unique_ptr<Listener> listener_;
    b2World* hooked_ = nullptr;  // the Box2D world the listener is set on
    b2Body* anchor_ = nullptr;
    std::vector<Joint2D*> joints_;
    bool pending_ = false;
};

}  // namespace vs
