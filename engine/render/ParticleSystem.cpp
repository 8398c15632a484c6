/*
 * Runs a particle effect on the CPU and reads its settings from JSON. Each Simulate call moves and
 * ages the live particles, removes the dead ones and only then emits for the time that passed, so
 * new particles appear at age zero. EmitDuring turns a stretch of the cycle into counts, and every
 * particle is born in EmitOne. Playback state governs emission, while live particles keep moving
 * in any state but Paused.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace vs {

namespace {

constexpr float kGravity = -9.81f;
// A cycle shorter than this would spin the emission loop; such effects are treated as this long.
constexpr float kMinDuration = 1e-3f;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Reads a JSON object key by key; `field` returns nullopt for a key it does not know.
template <class F>
bool ReadObject(const nlohmann::json& j, LoadContext& ctx, const char* what, F&& field) {
    // Stops at the first key that is unknown or whose value is rejected. The callers read into a
    // local object and copy it out only on success, so a half-read object never reaches the
    // component.
    if (!j.is_object()) {
        ctx.Fail(std::string("expected ") + what + ", got " + DescribeJson(j));
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::optional<bool> ok = field(it.key(), it.value());
        if (!ok) {
            ctx.Fail("unknown field '" + it.key() + "' in " + what);
            return false;
        }
        if (!*ok) return false;
    }
    return true;
}

}  // namespace

void ParticleSystem::Awake() {
    if (RenderSystem* system = RenderSystem::Of(world())) {
        // Drawing a seed here, once, gives the effect its own sequence. The order of draws in
        // EmitOne is therefore part of the result: reordering them changes the particles that a
        // given seed produces.
        random_.Seed(system->NextParticleSeed(world()));
    } else {
        Random copy = world().random();  // never draws from the game's own sequence
        random_.Seed(static_cast<uint32_t>(copy.Range(0, std::numeric_limits<int>::max())));
    }
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Forgets any movement made while disabled, which would otherwise shift Local particles in the
    // next step. Play cannot be relied on for this, as it returns early when already playing.
    lastEmitterPosition_ = transform()->position();
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    if (state_ == State::Playing) return;
    // Only a start from Stopped rewinds the cycle. Resuming from Paused keeps the time, the rate
    // remainder and the last emitter position, so Local particles catch up with an emitter that
    // moved during the pause.
    if (state_ == State::Stopped) {
        time_ = 0.f;
        rateCarry_ = 0.f;
        emitting_ = true;
        lastEmitterPosition_ = transform()->position();
    }
    state_ = State::Playing;
}

void ParticleSystem::Stop() {
    state_ = State::Stopped;
    emitting_ = false;
    time_ = 0.f;
}

void ParticleSystem::Pause() {
    // Pausing a stopped effect does nothing, so its remaining particles still finish.
    if (state_ == State::Playing) state_ = State::Paused;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

// The absolute value keeps sizes and speeds positive on an object mirrored with a negative x
// scale.
float ParticleSystem::Scale() const { return std::fabs(transform()->lossyScale().x); }

void ParticleSystem::EmitOne() {
    // At the cap a particle is dropped, not queued for later.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    float scale = Scale();
    Vector2 origin = transform()->position();
    float turn = transform()->rotation();
    Vector2 offset{};
    Vector2 direction{0.f, 1.f};
    switch (shape.type) {
        case ShapeType::Point: {
            direction = Rotate({1.f, 0.f}, random_.Range(0.f, shape.arc));
            break;
        }
        case ShapeType::Circle: {
            // The offset below lies along this direction, so particles fly straight outwards from
            // the centre.
            direction = Rotate({1.f, 0.f}, random_.Range(0.f, shape.arc));
            // sqrt keeps the points uniform over the disc instead of crowding the centre.
            offset = direction * (shape.radius * std::sqrt(random_.value()));
            break;
        }
        case ShapeType::Cone: {
            // The base is a line of 2 * radius along the local x axis, and the tilt is picked
            // independently of the place on it: an angle of 25 gives -25 to 25 degrees from up.
            direction = Rotate({0.f, 1.f}, random_.Range(-shape.angle, shape.angle));
            offset = Vector2{1.f, 0.f} * (shape.radius * random_.Range(-1.f, 1.f));
            break;
        }
    }
    Particle p{};
    p.position = origin + Rotate(offset * scale, turn);
    p.velocity = Rotate(direction, turn) * (startSpeed.Evaluate(random_) * scale);
    p.rotation = startRotation.Evaluate(random_);
    // Simulate divides by the lifetime, so a zero or negative pick is raised to a tiny positive
    // one.
    p.lifetime = std::max(startLifetime.Evaluate(random_), 1e-4f);
    p.startSize = startSize.Evaluate(random_) * scale;
    p.startColor = startColor;
    // The birth values are applied here because Simulate has already updated its particles by the
    // time it emits new ones.
    p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.start : 1.f);
    p.color = colorOverLifetime.enabled ? Multiply(startColor, colorOverLifetime.start) : startColor;
    particles_.push_back(p);
}

// Rate and bursts whose moment falls in [from, to) of the current cycle.
void ParticleSystem::EmitDuring(float from, float to) {
    // The half-open range makes a burst on the border of two steps fire once. With time 0, cycles
    // 3 and interval 0.5 it fires at 0, 0.5 and 1; a cycles value below 1 counts as 1.
    for (const Burst& burst : bursts) {
        for (int cycle = 0; cycle < std::max(1, burst.cycles); ++cycle) {
            float at = burst.time + static_cast<float>(cycle) * burst.interval;
            if (at >= from && at < to) Emit(burst.count);
        }
    }
    // Carries the fraction over so that slow rates work at short steps: at rate 10 and steps of
    // 0.25 s, 2.5 emits 2 and keeps 0.5, then 3.0 emits 3.
    rateCarry_ += rateOverTime * (to - from);
    int due = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(due);
    Emit(due);
}

void ParticleSystem::Simulate(float dt) {
    if (state_ == State::Paused || dt < 0.f) return;

    Vector2 here = transform()->position();
    // Local particles are shifted by the emitter's movement since the last step; its rotation and
    // scale affect them only at birth.
    Vector2 carried = simulationSpace == SimulationSpace::Local ? here - lastEmitterPosition_ : Vector2{};
    lastEmitterPosition_ = here;
    float fall = kGravity * gravityModifier * dt;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position: with gravityModifier 1 and dt 0.1, a resting particle
        // reaches -0.981 and moves by -0.0981 in the same step.
        p.velocity.y += fall;
        p.position += p.velocity * dt + carried;
        float t = Mathf::Clamp01(p.age / p.lifetime);
        if (sizeOverLifetime.enabled) {
            p.size = p.startSize * Mathf::LerpUnclamped(sizeOverLifetime.start, sizeOverLifetime.end, t);
        }
        if (colorOverLifetime.enabled) {
            p.color = Multiply(p.startColor, Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, t));
        }
    }
    // Removing before emitting frees places under maxParticles for this step's new particles.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    float cycle = std::max(duration, kMinDuration);
    float left = dt;
    // Splits a long step at the cycle's end: with duration 5, time 4.5 and dt 1, a looping effect
    // emits for 4.5 to 5 and then for 0 to 0.5. A non-looping one drops the rest.
    while (left > 0.f && state_ == State::Playing && emitting_) {
        bool reachesEnd = left >= cycle - time_;
        float step = reachesEnd ? cycle - time_ : left;
        EmitDuring(time_, time_ + step);
        left -= step;
        // Assigning the cycle length itself makes the test below hold regardless of rounding.
        time_ = reachesEnd ? cycle : time_ + step;
        if (time_ >= cycle) {
            if (loop)
                time_ = 0.f;
            else
                emitting_ = false;
        }
    }
    // Until the last particle dies, a finished one-shot effect still counts as playing and Play
    // does nothing; after this Stop it can start again.
    if (state_ == State::Playing && !emitting_ && particles_.empty()) Stop();
}

bool FieldCodec<ParticleSystem::Burst>::Read(const nlohmann::json& j, ParticleSystem::Burst& out,
                                             LoadContext& ctx) {
    ParticleSystem::Burst burst;
    bool ok = ReadObject(j, ctx, "a burst {\"time\": ..., \"count\": ...}",
                         [&](const std::string& key, const nlohmann::json& v) -> std::optional<bool> {
                             if (key == "time") return FieldCodec<float>::Read(v, burst.time, ctx);
                             if (key == "count") return FieldCodec<int>::Read(v, burst.count, ctx);
                             if (key == "cycles") return FieldCodec<int>::Read(v, burst.cycles, ctx);
                             if (key == "interval") return FieldCodec<float>::Read(v, burst.interval, ctx);
                             return std::nullopt;
                         });
    if (ok) out = burst;
    return ok;
}

bool FieldCodec<ParticleSystem::Shape>::Read(const nlohmann::json& j, ParticleSystem::Shape& out,
                                             LoadContext& ctx) {
    // Starts from the present shape, so keys left out keep their values; the other readers here
    // start from the defaults.
    ParticleSystem::Shape shape = out;
    bool ok = ReadObject(j, ctx, "a shape {\"type\": ..., \"radius\": ...}",
                         [&](const std::string& key, const nlohmann::json& v) -> std::optional<bool> {
                             if (key == "type")
                                 return FieldCodec<ParticleSystem::ShapeType>::Read(v, shape.type, ctx);
                             if (key == "radius") return FieldCodec<float>::Read(v, shape.radius, ctx);
                             if (key == "angle") return FieldCodec<float>::Read(v, shape.angle, ctx);
                             if (key == "arc") return FieldCodec<float>::Read(v, shape.arc, ctx);
                             return std::nullopt;
                         });
    if (ok) out = shape;
    return ok;
}

bool FieldCodec<ParticleSystem::ColorOverLifetime>::Read(const nlohmann::json& j,
                                                         ParticleSystem::ColorOverLifetime& out,
                                                         LoadContext& ctx) {
    ParticleSystem::ColorOverLifetime module;
    // Set before reading, so an explicit "enabled": false still wins. An empty object enables the
    // default fade to transparent.
    module.enabled = true;
    bool ok = ReadObject(j, ctx, "{\"start\": colour, \"end\": colour}",
                         [&](const std::string& key, const nlohmann::json& v) -> std::optional<bool> {
                             if (key == "start") return FieldCodec<Color>::Read(v, module.start, ctx);
                             if (key == "end") return FieldCodec<Color>::Read(v, module.end, ctx);
                             if (key == "enabled") return FieldCodec<bool>::Read(v, module.enabled, ctx);
                             return std::nullopt;
                         });
    if (ok) out = module;
    return ok;
}

bool FieldCodec<ParticleSystem::SizeOverLifetime>::Read(const nlohmann::json& j,
                                                        ParticleSystem::SizeOverLifetime& out,
                                                        LoadContext& ctx) {
    ParticleSystem::SizeOverLifetime module;
    // As for colour, {"start": 0.5} alone enables the module and shrinks particles from half their
    // size to nothing.
    module.enabled = true;
    bool ok = ReadObject(j, ctx, "{\"start\": number, \"end\": number}",
                         [&](const std::string& key, const nlohmann::json& v) -> std::optional<bool> {
                             if (key == "start") return FieldCodec<float>::Read(v, module.start, ctx);
                             if (key == "end") return FieldCodec<float>::Read(v, module.end, ctx);
                             if (key == "enabled") return FieldCodec<bool>::Read(v, module.enabled, ctx);
                             return std::nullopt;
                         });
    if (ok) out = module;
    return ok;
}

}  // namespace vs
