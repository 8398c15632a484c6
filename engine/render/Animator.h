#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/AnimatorController.h"

namespace vs {

// What a layer is playing, as GetCurrentAnimatorStateInfo reports it.
struct AnimatorStateInfo {
    std::string name;  // empty when there is no such layer or no controller
    std::string layerName;
    int32_t nameHash = 0;  // Animator::StringToHash(name)
    float length = 0.f;    // seconds of one pass through the state
    float normalizedTime =
        0.f;  // passes so far: 0.5 halfway through the first, 1.5 halfway through the second
    bool loop = false;

    // True for the state's name or "<layer name>.<state name>".
    bool IsName(const std::string& n) const {
        return !name.empty() && (n == name || n == layerName + "." + name);
    }
};

// Plays an AnimatorController on its object: sprite frames go to the object's SpriteFrameTarget (its
// SpriteRenderer), tracks to the transforms or sprite poses they name. Advanced by the RenderSystem once
// per frame, on game time (Normal) or real time (UnscaledTime, for menus that run while the game is
// paused), times `speed`. SetTrigger and the like take effect at that update; Play switches at once.
//
// Parameters and state survive until the animator is switched off; switching it on again starts over at
// the default states with the parameters at their defaults. A name the controller does not know (parameter,
// state, layer index) logs one warning per animator and name and is otherwise ignored.
class Animator final : public Behaviour {
  public:
    enum class UpdateMode { Normal, UnscaledTime };

    AnimatorControllerPtr runtimeAnimatorController;
    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1.f;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name);

    // Switches at once to the state: on `layer`, or on the first layer that has it when layer is -1.
    void Play(const std::string& stateName);
    void Play(const std::string& stateName, int layer, float normalizedTime = 0.f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
    int layerCount() const;

    // Moves time on by `dt` seconds (before `speed`), takes the transitions whose conditions hold and
    // applies the states' frames and tracks.
    void Advance(float dt);

    // A stable 32-bit hash of a state name (FNV-1a).
    static int32_t StringToHash(const std::string& name);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct LayerState {
        int state = 0;
        float time = 0.f;  // seconds in the current state
        int appliedFrame = -1;
        bool poseSettled = false;  // a finished non-looping state has written its last pose
    };
    struct Value {
        float f = 0.f;
        int i = 0;
        bool b = false;
    };

    bool Bind();
    void ResetToDefaults();
    int Parameter(const std::string& name, AnimatorController::ParameterType type, const char* typeName);
    void Enter(LayerState& layer, int state, float time);
    bool Holds(const AnimatorController::Transition& t, const LayerState& layer,
               const AnimatorController::Layer& def) const;
    void Take(const AnimatorController::Transition& t, LayerState& layer,
              const AnimatorController::Layer& def);
    void ClearSpritePose(const AnimatorController::State& leaving);
    void Apply(LayerState& layer, const AnimatorController::Layer& def);
    void ApplyTrack(const AnimatorController::Track& track, float time, const std::string& stateName);
    void WarnOnce(const std::string& text);
    std::string Label() const;

    AnimatorControllerPtr bound_;  // held so that a replaced controller cannot be mistaken for it
    std::vector<LayerState> layers_;
    std::vector<Value> values_;
    std::set<std::string> warned_;
    bool wasEnabled_ = false;
};

VS_ENUM_NAMES(Animator::UpdateMode, {{"Normal", Animator::UpdateMode::Normal},
                                     {"UnscaledTime", Animator::UpdateMode::UnscaledTime}});

}  // namespace vs
