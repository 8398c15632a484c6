/*
 * Runs an animator controller's state machines on a game object and writes the resulting sprite
 * frames and poses. Advance moves each layer's clock, takes at most one transition per layer, then
 * applies the state the layer is in. Parameter values are shared by the layers, and values_ and
 * layers_ run parallel to the controller's lists, so Bind has to succeed before either is indexed.
 * Parameter setters only change stored values; transitions react to them in Advance.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteFrameTarget.h"
#include "engine/render/SpriteRenderer.h"

namespace vs {

namespace {
using C = AnimatorController;

const char* TypeName(C::ParameterType type) {
    switch (type) {
        case C::ParameterType::Float:
            return "float";
        case C::ParameterType::Int:
            return "int";
        case C::ParameterType::Bool:
            return "bool";
        case C::ParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

// FNV-1a over the name's bytes: xor first, then multiply, wrapping at 32 bits. Reading the bytes
// as unsigned keeps those above 127 from being sign-extended, and the result may be negative.
int32_t Animator::StringToHash(const std::string& name) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

// Clearing bound_ makes the next Bind reset parameters and states. A first enable skips that, so
// parameters set beforehand survive, while those set during a disabled spell are lost.
void Animator::OnEnable() {
    // Switched back on: start over, as a freshly woken animator would.
    if (wasEnabled_) bound_ = nullptr;
    if (RenderSystem* system = RenderSystem::Of(world())) system->Add(this);
}

void Animator::OnDisable() {
    wasEnabled_ = true;
    if (bound_) {
        for (size_t i = 0; i < layers_.size(); ++i) {
            ClearSpritePose(bound_->layers[i].states[static_cast<size_t>(layers_[i].state)]);
        }
    }
    if (RenderSystem* system = RenderSystem::Of(world())) system->Remove(this);
}

std::string Animator::Label() const { return "Animator on '" + gameObject()->name + "'"; }

void Animator::WarnOnce(const std::string& text) {
    if (warned_.insert(text).second) Log::Warning(text);
}

// Follows the controller field: a new controller (or the first use) starts at its defaults.
bool Animator::Bind() {
    // Runs at each use, so a swapped controller takes effect at the next call that needs it. Once
    // a call has seen a null field, bound_ is null too, and setting the same controller again
    // starts it from its defaults.
    if (bound_ && runtimeAnimatorController == bound_) return true;
    bound_ = runtimeAnimatorController;
    if (!bound_) return false;
    ResetToDefaults();
    return true;
}

// Needs a non-null bound_. Both lists keep the controller's order, since conditions refer to
// parameters by index.
void Animator::ResetToDefaults() {
    values_.clear();
    for (const C::Parameter& p : bound_->parameters)
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    layers_.assign(bound_->layers.size(), LayerState{});
    for (size_t i = 0; i < layers_.size(); ++i) Enter(layers_[i], bound_->layers[i].defaultState, 0.f);
}

// Looks up a parameter and checks its type. -1 means the problem went to WarnOnce, and the callers
// then ignore the write or return a zero value. Binding first lets parameters be set before the
// first Advance.
int Animator::Parameter(const std::string& name, C::ParameterType type, const char* typeName) {
    if (!Bind()) {
        WarnOnce(Label() + " has no animation controller.");
        return -1;
    }
    int index = bound_->FindParameter(name);
    if (index < 0) {
        WarnOnce(Label() + ": parameter '" + name + "' does not exist.");
        return -1;
    }
    C::ParameterType actual = bound_->parameters[static_cast<size_t>(index)].type;
    if (actual != type) {
        WarnOnce(Label() + ": parameter '" + name + "' is a " + TypeName(actual) + ", not a " + typeName +
                 ".");
        return -1;
    }
    return index;
}

// The trigger stays set until Take consumes it or a reset clears it, however many frames that
// takes.
void Animator::SetTrigger(const std::string& name) {
    int i = Parameter(name, C::ParameterType::Trigger, "trigger");
    if (i >= 0) values_[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(const std::string& name) {
    int i = Parameter(name, C::ParameterType::Trigger, "trigger");
    if (i >= 0) values_[static_cast<size_t>(i)].b = false;
}

void Animator::SetBool(const std::string& name, bool value) {
    int i = Parameter(name, C::ParameterType::Bool, "bool");
    if (i >= 0) values_[static_cast<size_t>(i)].b = value;
}

bool Animator::GetBool(const std::string& name) {
    int i = Parameter(name, C::ParameterType::Bool, "bool");
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}

void Animator::SetFloat(const std::string& name, float value) {
    int i = Parameter(name, C::ParameterType::Float, "float");
    if (i >= 0) values_[static_cast<size_t>(i)].f = value;
}

float Animator::GetFloat(const std::string& name) {
    int i = Parameter(name, C::ParameterType::Float, "float");
    return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.f;
}

void Animator::SetInteger(const std::string& name, int value) {
    int i = Parameter(name, C::ParameterType::Int, "int");
    if (i >= 0) values_[static_cast<size_t>(i)].i = value;
}

int Animator::GetInteger(const std::string& name) {
    int i = Parameter(name, C::ParameterType::Int, "int");
    return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}

void Animator::Play(const std::string& stateName) { Play(stateName, -1, 0.f); }

// A negative layer searches them all from 0, and the first one that has the state plays it.
// normalizedTime is a fraction of the state's length: 0.5 in a state 0.8 long starts at 0.4.
void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (!Bind()) {
        WarnOnce(Label() + " has no animation controller.");
        return;
    }
    int first = layer < 0 ? 0 : layer;
    int last = layer < 0 ? layerCount() - 1 : layer;
    for (int i = first; i <= last && i < layerCount(); ++i) {
        const C::Layer& def = bound_->layers[static_cast<size_t>(i)];
        int state = def.FindState(stateName);
        if (state < 0) continue;
        LayerState& now = layers_[static_cast<size_t>(i)];
        // Must come before Enter, which overwrites now.state and with it the record of what to
        // clear.
        ClearSpritePose(def.states[static_cast<size_t>(now.state)]);
        Enter(now, state, normalizedTime * def.states[static_cast<size_t>(state)].length);
        return;
    }
    WarnOnce(Label() + ": state '" + stateName + "' could not be found.");
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    if (!Bind()) {
        WarnOnce(Label() + " has no animation controller.");
        return {};
    }
    if (layer < 0 || layer >= layerCount()) {
        WarnOnce(Label() + ": layer index " + std::to_string(layer) + " does not exist (the controller has " +
                 std::to_string(layerCount()) + ").");
        return {};
    }
    const C::Layer& def = bound_->layers[static_cast<size_t>(layer)];
    const LayerState& now = layers_[static_cast<size_t>(layer)];
    const C::State& state = def.states[static_cast<size_t>(now.state)];
    // The time ratio is not wrapped: 1.2 in a looping state 0.5 long gives 2.4, two full passes
    // and part of a third.
    return {state.name, def.name, state.nameHash, state.length, now.time / state.length, state.loop};
}

int Animator::layerCount() const { return bound_ ? static_cast<int>(bound_->layers.size()) : 0; }

// No real frame index is -1 and the pose counts as unsettled, so the next Apply writes the state's
// frame and tracks even if the layer re-enters the state it was in.
void Animator::Enter(LayerState& layer, int state, float time) {
    layer.state = state;
    layer.time = time;
    layer.appliedFrame = -1;
    layer.poseSettled = false;
}

// True when the exit time, if there is one, has been reached and all conditions hold; a transition
// with neither holds at once. It only reads, so a trigger is not used up by a transition that
// fails.
bool Animator::Holds(const C::Transition& t, const LayerState& layer, const C::Layer& def) const {
    if (t.from == C::kAnyState && t.to == layer.state && !t.canTransitionToSelf) return false;
    if (t.hasExitTime) {
        const C::State& state = def.states[static_cast<size_t>(layer.state)];
        // With length 0.5 and time 1.3, n is 2.6, cut to 0.6 for a loop: an exitTime of 0.5 passes
        // and 0.75 does not. An exitTime of 1 or more counts whole passes, so 2 waits for the end
        // of the second.
        float n = layer.time / state.length;
        // A looping state offers an exit below 1 once per pass.
        if (state.loop && t.exitTime < 1.f) n -= std::floor(n);
        if (n < t.exitTime) return false;
    }
    for (const C::Condition& c : t.conditions) {
        const Value& v = values_[static_cast<size_t>(c.parameter)];
        bool isInt = bound_->parameters[static_cast<size_t>(c.parameter)].type == C::ParameterType::Int;
        float number = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case C::ConditionMode::If:
                ok = v.b;
                break;
            case C::ConditionMode::IfNot:
                ok = !v.b;
                break;
            case C::ConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case C::ConditionMode::Less:
                ok = number < c.threshold;
                break;
            case C::ConditionMode::Equals:
                ok = number == c.threshold;
                break;
            case C::ConditionMode::NotEqual:
                ok = number != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Values are shared, so a trigger consumed here is already false for the layers after this one in
// the same Advance. The new state starts at 0; time beyond the exit point is dropped.
void Animator::Take(const C::Transition& t, LayerState& layer, const C::Layer& def) {
    for (const C::Condition& c : t.conditions) {
        if (bound_->parameters[static_cast<size_t>(c.parameter)].type == C::ParameterType::Trigger) {
            values_[static_cast<size_t>(c.parameter)].b = false;
        }
    }
    ClearSpritePose(def.states[static_cast<size_t>(layer.state)]);
    Enter(layer, t.to, 0.f);
}

// The draw pose is the animator's alone: what a state keyed goes back to rest when the state is left, so a
// shiver cut short does not leave the sprite tilted.
void Animator::ClearSpritePose(const C::State& leaving) {
    for (const C::Track& track : leaving.tracks) {
        if (track.target != C::Target::Sprite) continue;
        Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
        auto* sprite = target ? target->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
        if (!sprite) continue;
        switch (track.property) {
            case C::Property::Position:
                sprite->drawOffset = {};
                break;
            case C::Property::Scale:
                sprite->drawScale = {1.f, 1.f};
                break;
            case C::Property::Rotation:
                sprite->drawRotation = 0.f;
                break;
            // Alpha is written to the sprite's color, not to the draw pose, so it keeps its last
            // value.
            case C::Property::Alpha:
                break;
        }
    }
}

void Animator::Advance(float dt) {
    if (!Bind()) return;
    float step = dt * speed;
    for (size_t i = 0; i < layers_.size(); ++i) {
        const C::Layer& def = bound_->layers[i];
        LayerState& layer = layers_[i];
        layer.time += step;
        // Transitions from any state are tried first, then those of the current state, both in
        // list order. The first that holds wins and the rest wait for the next frame.
        const C::Transition* taken = nullptr;
        for (const C::Transition& t : def.transitions) {
            if (t.from == C::kAnyState && Holds(t, layer, def)) {
                taken = &t;
                break;
            }
        }
        for (size_t k = 0; !taken && k < def.transitions.size(); ++k) {
            const C::Transition& t = def.transitions[k];
            if (t.from == layer.state && Holds(t, layer, def)) taken = &t;
        }
        if (taken) Take(*taken, layer, def);
        // Runs after Take, so a state entered now shows its start in this frame. Layers go in
        // order, so where two write the same property the later one wins.
        Apply(layer, def);
    }
}

void Animator::Apply(LayerState& layer, const C::Layer& def) {
    const C::State& state = def.states[static_cast<size_t>(layer.state)];
    if (!state.frames.empty()) {
        int count = static_cast<int>(state.frames.size());
        // With 3 frames at rate 10, time 0.35 gives frame 3, which loops to 0 or is held at 2. The
        // double modulo keeps a negative time in range: frame -1 of 4 becomes 3.
        int frame = static_cast<int>(std::floor(layer.time * state.frameRate));
        frame = state.loop ? ((frame % count) + count) % count : std::clamp(frame, 0, count - 1);
        // Only on a change of frame, so that code may set the sprite between frames.
        if (frame != layer.appliedFrame) {
            layer.appliedFrame = frame;
            SpriteFrameTarget* target = nullptr;
            for (const auto& c : gameObject()->components()) {
                if ((target = dynamic_cast<SpriteFrameTarget*>(c.get()))) break;
            }
            if (target) {
                target->ShowSpriteFrame(state.frames[static_cast<size_t>(frame)]);
            } else {
                WarnOnce(Label() + ": state '" + state.name +
                         "' has sprite frames but nothing on the object shows sprites.");
            }
        }
    }
    if (state.tracks.empty() || layer.poseSettled) return;
    // Looping time wraps, so 1.3 in a length of 0.5 gives about 0.3; fmod keeps the sign, hence
    // the correction below, which turns -0.1 into 0.4. Otherwise the clamp makes the end pose
    // exact.
    float t = state.loop ? std::fmod(layer.time, state.length) : std::clamp(layer.time, 0.f, state.length);
    if (t < 0.f) t += state.length;
    for (const C::Track& track : state.tracks) ApplyTrack(track, t, state.name);
    // Set only after the end pose was written once; from then on the tracks are skipped and other
    // code may move the target without being overwritten.
    if (!state.loop && layer.time >= state.length) layer.poseSettled = true;
}

void Animator::ApplyTrack(const C::Track& track, float time, const std::string& stateName) {
    Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
    if (!target) {
        WarnOnce(Label() + ": state '" + stateName + "' animates '" + track.path +
                 "', which is not a child of it.");
        return;
    }
    Vector2 v = track.Evaluate(time);
    // Alpha goes to the sprite whatever the track's target says. Rotation and alpha are single
    // values and use x.
    if (track.target == C::Target::Sprite || track.property == C::Property::Alpha) {
        auto* sprite = target->gameObject()->GetComponent<SpriteRenderer>();
        if (!sprite) {
            WarnOnce(Label() + ": state '" + stateName +
                     "' animates a sprite but there is no SpriteRenderer.");
            return;
        }
        switch (track.property) {
            case C::Property::Position:
                sprite->drawOffset = v;
                break;
            case C::Property::Scale:
                sprite->drawScale = v;
                break;
            case C::Property::Rotation:
                sprite->drawRotation = v.x;
                break;
            case C::Property::Alpha:
                sprite->color.a = v.x;
                break;
        }
        return;
    }
    // Unchanged values are not written, so a resting body is not teleported by its transform's version.
    switch (track.property) {
        case C::Property::Position: {
            Vector3 p = target->localPosition();
            if (p.x != v.x || p.y != v.y) target->SetLocalPosition({v.x, v.y, p.z});
            break;
        }
        case C::Property::Scale: {
            Vector3 s = target->localScale();
            if (s.x != v.x || s.y != v.y) target->SetLocalScale({v.x, v.y, s.z});
            break;
        }
        case C::Property::Rotation:
            if (target->localRotation() != v.x) target->SetLocalRotation(v.x);
            break;
        // Not reached: alpha has already returned from the sprite branch above.
        case C::Property::Alpha:
            break;
    }
}

}  // namespace vs
