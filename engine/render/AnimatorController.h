#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace vs {

// An animation controller asset (assets/animations/<name>.json): parameters, layers of states and the
// transitions between them. Immutable once loaded and shared by every Animator that uses it.
//
// File format (strict: unknown keys are errors, except "about" for a note):
// {
//   "parameters": {"idle_anim": "trigger", "isThrown": "bool", "speed": {"type": "float", "default": 1}},
//       types: "trigger", "bool", "float", "int"; defaults are false / 0
//   "layers": [{
//     "name": "Base Layer", "defaultState": "idle",            (default: the first state)
//     "states": [{
//       "name": "idle", "length": 1.2, "loop": true,           (length default: from frames or keys, else 1)
//       "frames": ["sprites/a.svg", {"path": "sprites/b.svg", "pixelsPerUnit": 50}], "frameRate": 8,
//                 sprite frames, shown by the first SpriteFrameTarget (SpriteRenderer) of the object
//       "tracks": [{"property": "scale", "target": "sprite", "path": "Child",
//                   "keys": [[0, [1, 1]], [0.6, [1.05, 0.95]], [1.2, [1, 1]]]}]
//                 properties: "position" [x, y], "scale" [x, y] or s, "rotation" degrees, "alpha" 0..1;
//                 target "transform" (default: the local transform) or "sprite" (the SpriteRenderer's
//                 draw-only pose: no physics or collider change); "path": a child of the animator's
//                 object ("" = the object); keys [time, value] in ascending time, linear in between
//     }],
//     "transitions": [{
//       "from": "idle" or "Any State", "to": "scared",
//       "when": [{"trigger": "scared_anim"}, {"bool": "isDead", "is": true},
//                {"float": "speed", "greater": 0.1}, {"int": "n", "equals": 2}],   (all must hold)
//       "exitTime": 1.0,              optional: also wait until the state's normalised time reaches it
//       "canTransitionToSelf": false  for "Any State" transitions, default false
//     }]
//   }]
// }
// Transitions are instant (no cross-fade). Each update a layer takes at most one transition: the
// "Any State" ones first, then those of its current state, in file order. A trigger stays set until a
// transition that tests it is taken, or until it is reset.
class AnimatorController final {
  public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Trigger;
        float defaultFloat = 0.f;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
    struct Condition {
        int parameter = -1;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.f;
    };
    static constexpr int kAnyState = -1;
    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 0.f;
        bool canTransitionToSelf = false;
    };
    enum class Property { Position, Scale, Rotation, Alpha };
    enum class Target { Transform, Sprite };
    struct Key {
        float time;
        Vector2 value;  // rotation and alpha use x
    };
    struct Track {
        Property property = Property::Position;
        Target target = Target::Transform;
        std::string path;
        std::vector<Key> keys;
        Vector2 Evaluate(float time) const;
    };
    struct State {
        std::string name;
        int32_t nameHash = 0;
        float length = 1.f;
        bool loop = true;
        std::vector<Sprite> frames;
        float frameRate = 12.f;
        std::vector<Track> tracks;
    };
    struct Layer {
        std::string name;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> transitions;
        int FindState(const std::string& name) const;  // -1 when absent
    };

    std::string path;  // as loaded, e.g. "animations/pig.json"
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;

    int FindParameter(const std::string& name) const;  // -1 when absent

    // Loads `root`/`path`, cached per file for the process; null with the problem in `error`. Main thread only.
    static std::shared_ptr<const AnimatorController> Load(const std::string& root, const std::string& path,
                                                          std::string& error);
    // From the current world's asset folder; "pig" means "animations/pig.json". Logs and returns null on
    // error.
    static std::shared_ptr<const AnimatorController> Load(const std::string& nameOrPath);
    // Parses a document; sprite frames are looked up in `root`.
    static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& doc, const std::string& path,
                                                           const std::string& root, std::string& error);
    // "pig" -> "animations/pig.json"; paths with a '/' or ending in ".json" are kept.
    static std::string PathFor(const std::string& nameOrPath);
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

// Scene files name a controller by path ("animations/pig.json") or by name ("pig"), or null for none.
template <>
struct FieldCodec<AnimatorControllerPtr> {
    static bool Read(const nlohmann::json& j, AnimatorControllerPtr& out, LoadContext& ctx);
};

}  // namespace vs
