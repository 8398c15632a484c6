#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr int kSteps = 250;  // 5 s: the collapse and most of the settling
constexpr float kStep = 0.02f;
constexpr float kHalf = 0.25f;  // boxes of 0.5 m

struct Placement {
    float x, y;
};

// A pyramid whose boxes barely overlap the two below them (0.05 m), jittered so that many slip off: it
// collapses. The same seed every time.
// The base is the narrowest that holds `bodies`.
std::vector<Placement> Pyramid(int bodies) {
    constexpr float kSpacing = 0.9f;
    int base = 1;
    while (base * (base + 1) / 2 < bodies) ++base;
    std::vector<Placement> out;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> jitter(-0.08f, 0.08f);
    for (int row = 0; static_cast<int>(out.size()) < bodies; ++row) {
        int count = base - row;
        for (int i = 0; i < count && static_cast<int>(out.size()) < bodies; ++i) {
            float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * kSpacing;
            out.push_back({x + jitter(rng), kHalf + static_cast<float>(row) * 2.f * kHalf + 0.001f});
        }
    }
    return out;
}

// The engine's side: objects with a Rigidbody2D and a BoxCollider2D, woken in the same order as the raw world
// creates its bodies, so that both simulations are the same one.
struct EngineScene {
    std::unique_ptr<vs::World> world = std::make_unique<vs::World>();
    vs::Physics2D* physics = nullptr;
    std::vector<vs::Rigidbody2D*> bodies;

    EngineScene(const std::vector<Placement>& boxes, float groundHalfWidth) {
        physics = &world->AddService<vs::Physics2D>(*world);
        std::vector<vs::GameObject*> roots;
        vs::GameObject* ground = world->CreateDetached("Ground");
        ground->transform()->SetPosition({0.f, -0.5f, 0.f});
        ground->AddComponent<vs::BoxCollider2D>()->SetSize({2.f * groundHalfWidth, 1.f});
        roots.push_back(ground);
        for (const Placement& p : boxes) {
            vs::GameObject* box = world->CreateDetached("Box");
            box->transform()->SetPosition({p.x, p.y, 0.f});
            bodies.push_back(box->AddComponent<vs::Rigidbody2D>());
            box->AddComponent<vs::BoxCollider2D>()->SetSize({2.f * kHalf, 2.f * kHalf});
            roots.push_back(box);
        }
        world->Adopt(roots);
    }
    void Step() { physics->OnFixedStep(*world, kStep); }
};

// Plain Box2D with the engine's settings. The world lives on the heap as the engine's does: a b2World holds
// its 100 KB step allocator inline, and one on the stack steps a sleeping scene some 4% faster than the
// same world on the heap, which is a difference of placement, not of work.
struct RawScene {
    std::unique_ptr<b2World> box2d = std::make_unique<b2World>(b2Vec2(0.f, -9.81f));
    b2World& world = *box2d;
    std::vector<b2Body*> bodies;

    RawScene(const std::vector<Placement>& boxes, float groundHalfWidth) {
        auto add = [&](b2BodyType type, float x, float y, float hx, float hy) {
            b2BodyDef def;
            def.type = type;
            def.position.Set(x, y);
            def.angularDamping = 0.05f;
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape shape;
            shape.SetAsBox(hx, hy);
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.density = 1.f;
            fixture.friction = 0.4f;
            body->CreateFixture(&fixture);
            return body;
        };
        add(b2_staticBody, 0.f, -0.5f, groundHalfWidth, 0.5f);
        for (const Placement& p : boxes) bodies.push_back(add(b2_dynamicBody, p.x, p.y, kHalf, kHalf));
    }
    void Step() { world.Step(kStep, vs::Physics2D::kVelocityIterations, vs::Physics2D::kPositionIterations); }
};

template <class Scene>
double TimeSteps(Scene& scene, int steps) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) scene.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One row of boxes resting apart on the ground: after a short settling every body sleeps.
std::vector<Placement> RestingRow(int bodies) {
    std::vector<Placement> out;
    for (int i = 0; i < bodies; ++i)
        out.push_back({(static_cast<float>(i) - static_cast<float>(bodies - 1) * 0.5f) * 0.75f, kHalf});
    return out;
}

bool AllAsleep(const EngineScene& scene) {
    for (const vs::Rigidbody2D* rb : scene.bodies)
        if (rb->IsAwake()) return false;
    return true;
}
bool AllAsleep(const RawScene& scene) {
    for (const b2Body* b : scene.bodies)
        if (b->IsAwake()) return false;
    return true;
}

// The engine's fixed step (sync, Box2D step, write-back, dispatch) against Box2D stepping the same bodies.
// Each iteration runs both for `steps` from a fresh scene of range(0) boxes, in alternating order; the
// reported time is the engine's, and the counters give both per step and their ratio. With `settle`, both
// first step until every body sleeps, untimed.
void CompareWithRawBox2D(benchmark::State& state, const std::vector<Placement>& boxes, float groundHalfWidth,
                         bool settle, int steps) {
    double engineTotal = 0.0, rawTotal = 0.0;
    bool identical = true, asleep = true;
    int64_t iteration = 0;
    int64_t fallen = 0;  // boxes that ended more than 1 m from where they started: the pyramid did collapse
    for (auto _ : state) {
        EngineScene engine(boxes, groundHalfWidth);
        RawScene raw(boxes, groundHalfWidth);
        if (settle) {
            for (int i = 0; i < 500 && !(AllAsleep(engine) && AllAsleep(raw)); ++i) {
                engine.Step();
                raw.Step();
            }
        }
        double engineSeconds, rawSeconds;
        if (iteration++ % 2 == 0) {
            engineSeconds = TimeSteps(engine, steps);
            rawSeconds = TimeSteps(raw, steps);
        } else {
            rawSeconds = TimeSteps(raw, steps);
            engineSeconds = TimeSteps(engine, steps);
        }
        asleep = asleep && AllAsleep(engine) && AllAsleep(raw);
        for (size_t i = 0; i < boxes.size(); ++i) {
            b2Vec2 a = engine.bodies[i]->body()->GetPosition();
            b2Vec2 b = raw.bodies[i]->GetPosition();
            vs::Vector3 t = engine.bodies[i]->transform()->position();
            identical = identical && a.x == b.x && a.y == b.y && t.x == a.x && t.y == a.y;
            if (b2Distance(b, b2Vec2(boxes[i].x, boxes[i].y)) > 1.f) ++fallen;
        }
        engineTotal += engineSeconds;
        rawTotal += rawSeconds;
        state.SetIterationTime(engineSeconds);
    }
    double stepped = static_cast<double>(state.iterations()) * steps;
    double ratio = engineTotal / rawTotal;
    state.counters["engine_us_per_step"] = engineTotal / stepped * 1e6;
    state.counters["raw_us_per_step"] = rawTotal / stepped * 1e6;
    state.counters["ratio"] = ratio;
    state.counters["same_result"] = identical ? 1.0 : 0.0;
    state.counters["fallen_boxes"] = static_cast<double>(fallen) / static_cast<double>(state.iterations());
    if (settle) state.counters["all_asleep"] = asleep ? 1.0 : 0.0;
    char label[64];
    std::snprintf(label, sizeof label, "engine/raw = %.3fx%s", ratio, identical ? "" : " (results differ!)");
    state.SetLabel(label);
}

// The scene sizes both comparisons run, timed by hand around the steps alone.
void BoxCounts(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(400)->Arg(1600)->Arg(3200)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// A pyramid collapsing: most bodies awake most of the time.
void BM_PyramidCollapse_EngineVsRawBox2D(benchmark::State& state) {
    CompareWithRawBox2D(state, Pyramid(static_cast<int>(state.range(0))), 50.f, false, kSteps);
}
BENCHMARK(BM_PyramidCollapse_EngineVsRawBox2D)->Apply(BoxCounts)->MinTime(2.0);

// Every body asleep: what the engine adds should be next to nothing. A sleeping step is cheap and the
// settling is not, so each scene is stepped ten times as long.
void BM_RestingBoxes_EngineVsRawBox2D(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    CompareWithRawBox2D(state, RestingRow(count), static_cast<float>(count) * 0.375f + 10.f, true, 10 * kSteps);
}
BENCHMARK(BM_RestingBoxes_EngineVsRawBox2D)->Apply(BoxCounts)->MinTime(0.5);

}  // namespace
