#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldService.h"
#include "engine/physics/RaycastHit2D.h"

class b2Body;
class b2Fixture;
class b2World;

namespace vs {

class Collider2D;
class Rigidbody2D;
class World;

// The 2D physics of one World: owns the Box2D world and steps it once per fixed step.
//
// A fixed step (after every FixedUpdate): bodies whose transform was written are teleported and colliders
// whose scale changed are refitted, Box2D steps (8 velocity and 3 position iterations), the moved bodies'
// poses are written back to their transforms, and the contact events Box2D reported are dispatched to the
// behaviours of both objects (and of the body's object when the collider sits on a child). Handlers may
// create, destroy and deactivate objects freely: nothing is changed inside Box2D's callbacks.
//
// A contact that ends because a collider leaves the simulation (its object is destroyed or deactivated, the
// collider is disabled, the body is unsimulated or changes type) sends its exits at once, to each side whose
// object is not being destroyed.
//
// Static functions act on the current World's service and do nothing (or find nothing) without one. Queries
// sync first, so they see transforms written this frame. Returned pointers are valid until the end of the
// frame; keep Refs beyond that. Kinematic and static bodies never touch each other (Box2D's rule), triggers
// included.
class Physics2D final : public WorldService {
  public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr int kAllLayers = -1;
    static constexpr float kMaxRayDistance = 1e6f;

    // Owned by `world` (AddService); one per World.
    explicit Physics2D(World& world);
    ~Physics2D() override;

    void OnFixedStep(World& world, float fixedDeltaTime) override;
    void OnSceneUnloaded(World& world) override;

    // The current World's service, or null.
    static Physics2D* Current();

    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
    // Layers whose colliders pass through each other. Applies to existing contacts from the next step on.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Whether queries report triggers (they do by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The collider under `point`; of several, the one that woke first.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    // Every collider touching the circle, in the order they woke.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     int layerMask = kAllLayers);
    // The first collider along the ray; `direction` need not be normalised. Rays starting inside a collider
    // do not report it.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = kAllLayers);

    // Teleports bodies whose transforms were written and refits colliders whose scale changed.
    void SyncTransforms();

    // Drawing between steps. Steps of 0.02 s under frames of 1/60 s leave every sixth frame without a step;
    // drawn at their simulated poses, moving bodies (and the camera that follows one) would stand still in
    // it. So what is drawn sits between each body's last two simulated poses, as far along as the frame is
    // past its last step. Game logic, replays and hashes keep reading the simulated pose.
    //
    // The body's drawn position, or its simulated one when it is not interpolated.
    static Vector2 InterpolatedPosition(const Rigidbody2D& body);
    // How far (0..1) the current frame is past its last step.
    float InterpolationAlpha() const;

    // For the span of one draw, every interpolated body's transform holds its drawn pose; the destructor
    // puts the simulated poses back exactly, versions included, so physics sees no write. Nothing but
    // drawing may run in between.
    class DrawnPoses final {
      public:
        explicit DrawnPoses(World& world);
        ~DrawnPoses();
        DrawnPoses(const DrawnPoses&) = delete;
        DrawnPoses& operator=(const DrawnPoses&) = delete;

      private:
        Physics2D* physics_;
    };
    // Box2D's world, for tools and tests; do not destroy bodies you did not create.
    b2World& box2d() { return *box2d_; }
    size_t bodyCount() const { return bodies_.size(); }

  private:
    friend class Collider2D;
    friend class Rigidbody2D;
    class Listener;

    struct ContactEvent {
        bool begin = true;
        bool trigger = false;
        Ref<Collider2D> collider[2];
        Ref<Rigidbody2D> body[2];
        b2Fixture* fixture[2] = {nullptr, nullptr};
        Vector2 velocity[2];
        Vector2 normal;  // from collider 0 towards collider 1
        int pointCount = 0;
        Vector2 points[2];
        float separations[2] = {0.f, 0.f};
    };
    struct FixturePair {
        b2Fixture* a;
        b2Fixture* b;
    };

    void AddBody(Rigidbody2D* body);
    void RemoveBody(Rigidbody2D* body);
    void AddMover(Rigidbody2D* body);
    void AddStaticCollider(Collider2D* collider);
    void RemoveStaticCollider(Collider2D* collider);
    b2Body* CreateStaticBody(const Transform& transform);
    uint32_t NextCreationOrder() { return ++creationCounter_; }

    bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;
    void WritePosesBack();
    // Sends the queued events; a no-op while Box2D steps or while a dispatch is already running (which then
    // sends what was queued meanwhile).
    void DispatchEvents();
    void Dispatch(const ContactEvent& event);
    void Deliver(const ContactEvent& event, int side);

    Collider2D* QueryPoint(Vector2 point, int layerMask);
    std::vector<Collider2D*> QueryCircle(Vector2 center, float radius, int layerMask);
    RaycastHit2D CastRay(Vector2 origin, Vector2 direction, float distance, int layerMask);
    bool PassesQuery(const b2Fixture* fixture, int layerMask) const;

    std::unique_ptr<Listener> listener_;
    std::unique_ptr<b2World> box2d_;
    std::vector<Rigidbody2D*> bodies_;
    // Beside each of bodies_, what write-back reads of every body every step, packed so that bodies asleep
    // cost one flag each.
    struct BodySlot {
        b2Body* body;
        bool awakeAtWriteBack;  // after the last step: the one that put a body to sleep may have moved it
        bool nested;            // follows a parent, moved or not
    };
    std::vector<BodySlot> slots_;
    bool slotsAllAsleep_ = false;  // no slot was awake at the last write-back (nor added since)
    uint64_t syncedStamp_ = ~0ull;  // Transform::LatestVersion() when transforms and bodies last agreed
    std::vector<Collider2D*> staticColliders_;
    std::vector<Rigidbody2D*> movers_;   // bodies with a MovePosition for the next step
    std::vector<Collider2D*> reattach_;  // colliders found under another body while syncing
    int nestedBodies_ = 0;               // bodies below the root, which make write-back order matter
    bool bodiesNeedSort_ = false;
    std::array<uint32_t, 32> layerMasks_;  // bit j of entry i: layers i and j collide
    bool queriesHitTriggers_ = true;
    uint32_t creationCounter_ = 0;

    std::vector<ContactEvent> events_;
    std::vector<FixturePair>
        skippedBegins_;  // begins dropped because a side left; their ends are dropped too
    bool stepping_ = false;
    bool dispatching_ = false;

    World& world_;
    uint64_t stepCount_ = 0;  // fixed steps taken; tells a body's last move from an older one
    struct DrawnPose {
        Transform* transform;
        Transform::SavedPose simulated;
    };
    std::vector<DrawnPose> drawn_;  // kept between draws so that drawing allocates nothing
    bool drawing_ = false;
};

}  // namespace vs
