#pragma once

#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/MinMaxCurve.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace vs {

// A CPU particle effect: emits by rate and bursts while playing, moves the particles under gravity and
// fades/shrinks them over their lifetime. The RenderSystem advances it once per frame on game time
// (or real time with useUnscaledTime). Random picks come from the effect's own generator, seeded through
// the RenderSystem from the World's Random when the object wakes: the same game gives the same particles,
// and effects never shift the random numbers the game itself draws.
//
// Sizes, speeds and the emission shape are in world units, multiplied by the object's world x scale.
// Particles live in world space (what a backend draws): with simulationSpace Local they are carried along
// when the emitter moves, with World they stay where they were emitted.
//
// States: Play() starts (a no-op while playing, resumes when paused); Stop() ends emission at once and
// lets the live particles finish; a non-looping effect stops by itself when its duration is over and its
// last particle has died.
class ParticleSystem final : public Renderer {
  public:
    struct Particle {
        Vector2 position;  // world
        Vector2 velocity;  // world units per second
        float rotation;    // degrees
        float age;
        float lifetime;
        float startSize;
        float size;  // current diameter in world units
        Color startColor;
        Color color;  // current colour
    };
    struct Burst {
        float time = 0.f;  // seconds into the cycle
        int count = 30;
        int cycles = 1;
        float interval = 0.01f;
    };
    enum class ShapeType { Point, Circle, Cone };
    struct Shape {
        ShapeType type = ShapeType::Cone;
        float radius = 1.f;
        float angle = 25.f;  // Cone: half-angle of the spread around the object's up (+y), degrees
        float arc = 360.f;   // Circle and Point: directions within this arc from +x, degrees
    };
    enum class SimulationSpace { Local, World };
    struct ColorOverLifetime {
        bool enabled = false;
        Color start{1.f, 1.f, 1.f, 1.f};  // multiplies startColor at birth ...
        Color end{1.f, 1.f, 1.f, 0.f};    // ... and at death, linearly in between
    };
    struct SizeOverLifetime {
        bool enabled = false;
        float start = 1.f;  // multiplies startSize at birth ...
        float end = 0.f;    // ... and at death
    };

    float duration = 5.f;
    bool loop = true;
    bool playOnAwake = true;
    MinMaxCurve startLifetime{5.f};
    MinMaxCurve startSpeed{5.f};
    MinMaxCurve startSize{1.f};
    MinMaxCurve startRotation{0.f};
    Color startColor{1.f, 1.f, 1.f, 1.f};
    float gravityModifier = 0.f;  // multiplies the world gravity of -9.81
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool useUnscaledTime = false;
    float rateOverTime = 10.f;
    std::vector<Burst> bursts;
    int maxParticles = 1000;
    Shape shape;
    ColorOverLifetime colorOverLifetime;
    SizeOverLifetime sizeOverLifetime;
    Sprite sprite;  // drawn per particle; none: a backend draws a soft dot

    void Play();
    void Stop();
    void Pause();
    void Clear();
    // Emits `count` particles at once, whatever the state.
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    // Stopped and every particle gone.
    bool isStopped() const { return state_ == State::Stopped && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances by `dt` seconds (called by the RenderSystem with game or real time).
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;

  private:
    enum class State { Stopped, Playing, Paused };
    void EmitDuring(float from, float to);
    void EmitOne();
    float Scale() const;

    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0.f;
    float rateCarry_ = 0.f;
    Vector2 lastEmitterPosition_{};
    std::vector<Particle> particles_;
    Random random_;
};

VS_ENUM_NAMES(ParticleSystem::ShapeType, {{"Point", ParticleSystem::ShapeType::Point},
                                          {"Circle", ParticleSystem::ShapeType::Circle},
                                          {"Cone", ParticleSystem::ShapeType::Cone}});
VS_ENUM_NAMES(ParticleSystem::SimulationSpace, {{"Local", ParticleSystem::SimulationSpace::Local},
                                                {"World", ParticleSystem::SimulationSpace::World}});

// {"time": 0, "count": 30, "cycles": 1, "interval": 0.01}
template <>
struct FieldCodec<ParticleSystem::Burst> {
    static bool Read(const nlohmann::json& j, ParticleSystem::Burst& out, LoadContext& ctx);
};
// {"type": "Circle", "radius": 0.5, "angle": 25, "arc": 360}
template <>
struct FieldCodec<ParticleSystem::Shape> {
    static bool Read(const nlohmann::json& j, ParticleSystem::Shape& out, LoadContext& ctx);
};
// {"start": [r, g, b, a], "end": [r, g, b, a]} (either may be left out); writing it enables the module.
template <>
struct FieldCodec<ParticleSystem::ColorOverLifetime> {
    static bool Read(const nlohmann::json& j, ParticleSystem::ColorOverLifetime& out, LoadContext& ctx);
};
// {"start": 1, "end": 0}; writing it enables the module.
template <>
struct FieldCodec<ParticleSystem::SizeOverLifetime> {
    static bool Read(const nlohmann::json& j, ParticleSystem::SizeOverLifetime& out, LoadContext& ctx);
};

}  // namespace vs
