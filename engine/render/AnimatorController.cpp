/*
 * Turns an animation controller's JSON into an immutable AnimatorController that animators share.
 * Loading checks the path, looks in a per-thread cache, reads the file and hands the document to a
 * strict parser. The parser fills the controller in dependency order: parameters first, then each
 * layer's states, then its transitions, so that names can be replaced by indices as they are read.
 * The first problem ends the parse, and its text travels back with the layer, state or parameter
 * it was found in. Track evaluation here relies on the key order and non-empty key lists that the
 * parser enforces.
 */
#include "engine/render/AnimatorController.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "engine/content/JsonFile.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/AssetPath.h"

namespace vs {

namespace {

using json = nlohmann::json;
using C = AnimatorController;

// Walks one document; the first problem wins and is reported with where it was found.
class Parser {
  public:
    // Both references are kept, so the root string and the controller must outlive the parser.
    // Results go straight into the controller, which is left partly filled when Document fails and
    // must then be dropped, as Parse does.
    Parser(const std::string& root, C& out) : root_(root), out_(out) {}

    // Runs the whole parse. Parameters come before layers whatever their order in the file,
    // because a condition is stored as an index into the parameters already read.
    bool Document(const json& doc) {
        if (!Expect(doc.is_object(), "", "expected a JSON object")) return false;
        if (!Keys(doc, "", {"about", "parameters", "layers"})) return false;
        if (doc.contains("parameters") && !Parameters(doc["parameters"])) return false;
        // The contains test has to come first: on a const json object, operator[] with a missing
        // key is undefined behaviour. The same guard precedes the other optional and required
        // fields.
        if (!Expect(doc.contains("layers") && doc["layers"].is_array() && !doc["layers"].empty(), "",
                    "expected \"layers\": a list of at least one layer")) {
            return false;
        }
        for (const json& layer : doc["layers"]) {
            if (!Layer(layer)) return false;
        }
        return true;
    }

    // Stays empty until something fails, which is also how Expect knows whether a problem has been
    // recorded.
    std::string error;

  private:
    // Hands back `ok` so that a check and its report fit in one condition. A later failure never
    // replaces an earlier message, so callers can simply return false on the way out. The message
    // argument is built even when the check passes.
    bool Expect(bool ok, const std::string& where, const std::string& message) {
        if (!ok && error.empty()) error = (where.empty() ? "" : where + ": ") + message;
        return ok;
    }

    // Refuses fields outside the list, so a misspelt optional field such as "looop" is an error
    // and does not quietly leave the default in force.
    bool Keys(const json& obj, const std::string& where, std::initializer_list<const char*> allowed) {
        std::set<std::string> names(allowed.begin(), allowed.end());
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            if (!Expect(names.count(it.key()) > 0, where, "unknown field '" + ClipForMessage(it.key()) + "'"))
                return false;
        }
        return true;
    }

    // A missing key counts as success and leaves `out` as it was, so the caller puts the default
    // there beforehand. A key that is present but null or of the wrong type is an error.
    bool Number(const json& obj, const char* key, float& out, const std::string& where) {
        if (!obj.contains(key)) return true;
        if (!Expect(FitsFloat(obj[key]), where, std::string("'") + key + "' must be a number that fits a float"))
            return false;
        out = obj[key].get<float>();
        return true;
    }

    // Same contract as Number: absent keeps the value already in `out`. Numbers such as 0 or 1 are
    // not accepted as booleans.
    bool Bool(const json& obj, const char* key, bool& out, const std::string& where) {
        if (!obj.contains(key)) return true;
        if (!Expect(obj[key].is_boolean(), where, std::string("'") + key + "' must be true or false"))
            return false;
        out = obj[key].get<bool>();
        return true;
    }

    // Accepts a bare type name or an object with a type and a default, for example "speed":
    // "float" or "speed": {"type": "float", "default": 1.5}. Keys of a JSON object are unique, so
    // no check for duplicate names is needed. The position in out_.parameters becomes the index
    // that conditions store.
    bool Parameters(const json& params) {
        if (!Expect(params.is_object(), "parameters", "expected {\"name\": \"trigger\" | \"bool\" | ...}"))
            return false;
        for (auto it = params.begin(); it != params.end(); ++it) {
            std::string where = "parameter '" + ClipForMessage(it.key()) + "'";
            C::Parameter p;
            p.name = it.key();
            const json& def = it.value();
            std::string type;
            if (def.is_string()) {
                type = def.get<std::string>();
            } else if (def.is_object() && def.contains("type") && def["type"].is_string()) {
                if (!Keys(def, where, {"type", "default"})) return false;
                type = def["type"].get<std::string>();
            } else {
                return Expect(false, where, "expected a type name or {\"type\": ..., \"default\": ...}");
            }
            static const std::map<std::string, C::ParameterType> kTypes = {
                {"trigger", C::ParameterType::Trigger},
                {"bool", C::ParameterType::Bool},
                {"float", C::ParameterType::Float},
                {"int", C::ParameterType::Int}};
            auto found = kTypes.find(type);
            if (!Expect(found != kTypes.end(), where, "unknown type \"" + ClipForMessage(type) + "\"")) return false;
            p.type = found->second;
            if (def.is_object() && def.contains("default")) {
                const json& d = def["default"];
                // The limits keep the later cast to int from overflowing. The result is
                // dereferenced only for an Int parameter, after `ok` has required it to hold a
                // value.
                auto integer = IntegerIn(d, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
                // No branch accepts a Trigger, so a trigger that is given a default is refused.
                bool ok = (p.type == C::ParameterType::Bool && d.is_boolean()) ||
                          (p.type == C::ParameterType::Float && FitsFloat(d)) ||
                          (p.type == C::ParameterType::Int && integer);
                if (!Expect(ok, where, "default " + DescribeJson(d) + " does not fit the type")) return false;
                if (p.type == C::ParameterType::Bool) p.defaultBool = d.get<bool>();
                if (p.type == C::ParameterType::Float) p.defaultFloat = d.get<float>();
                if (p.type == C::ParameterType::Int) p.defaultInt = static_cast<int>(*integer);
            }
            out_.parameters.push_back(p);
        }
        return true;
    }

    // Reads states before the default state and the transitions, since both of those are looked up
    // by name among the finished states. The layer is added to the controller only after all of it
    // has parsed.
    bool Layer(const json& def) {
        // Until the name is known, messages identify the layer by its zero-based position; after
        // that they use the name.
        std::string where = "layer " + std::to_string(out_.layers.size());
        if (!Expect(def.is_object(), where, "expected an object")) return false;
        if (!Keys(def, where, {"name", "defaultState", "states", "transitions"})) return false;
        C::Layer layer;
        layer.name =
            def.contains("name") && def["name"].is_string() ? def["name"].get<std::string>() : "Base Layer";
        where = "layer '" + ClipForMessage(layer.name) + "'";
        if (!Expect(def.contains("states") && def["states"].is_array() && !def["states"].empty(), where,
                    "expected \"states\": a list of at least one state")) {
            return false;
        }
        for (const json& s : def["states"]) {
            C::State state;
            if (!State(s, where, state)) return false;
            // Tested before the push, while the layer holds only the earlier states. FindState
            // returns the first match, so a second state of the same name could never be reached
            // by name.
            if (!Expect(layer.FindState(state.name) < 0, where, "two states named '" + ClipForMessage(state.name) + "'"))
                return false;
            layer.states.push_back(std::move(state));
        }
        if (def.contains("defaultState")) {
            const json& d = def["defaultState"];
            // A value that is not a string gives -1 and so falls into the same error as an unknown
            // name. Without the field, the index keeps the initial value from the Layer type.
            layer.defaultState = d.is_string() ? layer.FindState(d.get<std::string>()) : -1;
            if (!Expect(layer.defaultState >= 0, where,
                        "defaultState " + DescribeJson(d) + " is not one of its states")) {
                return false;
            }
        }
        if (def.contains("transitions")) {
            if (!Expect(def["transitions"].is_array(), where, "\"transitions\" must be a list")) return false;
            for (const json& t : def["transitions"]) {
                C::Transition transition;
                if (!Transition(t, layer, where, transition)) return false;
                layer.transitions.push_back(std::move(transition));
            }
        }
        out_.layers.push_back(std::move(layer));
        return true;
    }

    // Fills one state. Failures before the name is known are reported against the layer, later
    // ones against the layer and state together.
    bool State(const json& def, const std::string& layerWhere, C::State& state) {
        if (!Expect(def.is_object() && def.contains("name") && def["name"].is_string(), layerWhere,
                    "a state needs a \"name\"")) {
            return false;
        }
        state.name = def["name"].get<std::string>();
        // Uses the animator's own hash function, so the stored value equals what callers get from
        // hashing the same name.
        state.nameHash = Animator::StringToHash(state.name);
        std::string where = layerWhere + ", state '" + ClipForMessage(state.name) + "'";
        if (!Keys(def, where, {"name", "length", "loop", "frames", "frameRate", "tracks"})) return false;
        if (!Bool(def, "loop", state.loop, where) || !Number(def, "frameRate", state.frameRate, where))
            return false;
        // The frame rate divides the frame count below, so zero has to be refused before the
        // length is worked out.
        if (!Expect(state.frameRate > 0.f, where, "frameRate must be above 0")) return false;
        if (def.contains("frames")) {
            if (!Expect(def["frames"].is_array(), where, "\"frames\" must be a list of sprites"))
                return false;
            for (const json& f : def["frames"]) {
                std::string path;
                // Pixels per unit used for a bare path, and for an object that leaves out
                // "pixelsPerUnit".
                float ppu = 100.f;
                if (f.is_string()) {
                    path = f.get<std::string>();
                } else if (f.is_object() && f.contains("path") && f["path"].is_string()) {
                    if (!Keys(f, where, {"path", "pixelsPerUnit"}) || !Number(f, "pixelsPerUnit", ppu, where))
                        return false;
                    path = f["path"].get<std::string>();
                } else {
                    return Expect(false, where,
                                  "a frame is a sprite path or {\"path\": ...}, got " + DescribeJson(f));
                }
                Sprite sprite;
                std::string problem;
                // Expect takes `problem` by reference and its body runs after Load has returned,
                // so it sees the text Load wrote regardless of the order in which the arguments
                // are evaluated.
                if (!Expect(Sprite::Load(root_, path, ppu, sprite, problem), where, problem)) return false;
                state.frames.push_back(sprite);
            }
        }
        if (def.contains("tracks")) {
            if (!Expect(def["tracks"].is_array(), where, "\"tracks\" must be a list")) return false;
            for (const json& t : def["tracks"]) {
                C::Track track;
                if (!Track(t, where, track)) return false;
                state.tracks.push_back(std::move(track));
            }
        }
        // The length defaults to the longer of the frame sequence and the last track key. Six
        // frames at 12 per second give 0.5 s; a track whose last key is at 0.8 s raises that to
        // 0.8 s. With no frames and no key later than 0 the length becomes 1 s. Calling back() is
        // valid because Track refuses an empty key list.
        float derived = 0.f;
        if (!state.frames.empty()) derived = static_cast<float>(state.frames.size()) / state.frameRate;
        for (const C::Track& t : state.tracks) derived = std::max(derived, t.keys.back().time);
        state.length = derived > 0.f ? derived : 1.f;
        // An explicit length replaces the derived one, even when it is shorter than the frames or
        // tracks; a missing field leaves the derived value.
        if (!Number(def, "length", state.length, where)) return false;
        return Expect(state.length > 0.f, where, "length must be above 0");
    }

    // Reads one animated property. Without "target" or "path" the track keeps the initial values
    // of its type.
    bool Track(const json& def, const std::string& stateWhere, C::Track& track) {
        std::string where = stateWhere + ", track";
        if (!Expect(def.is_object(), where, "expected an object")) return false;
        if (!Keys(def, where, {"property", "target", "path", "keys"})) return false;
        static const std::map<std::string, C::Property> kProperties = {{"position", C::Property::Position},
                                                                       {"scale", C::Property::Scale},
                                                                       {"rotation", C::Property::Rotation},
                                                                       {"alpha", C::Property::Alpha}};
        // A missing or non-string property maps to end(), so it gets the same message as an
        // unknown name.
        auto property = def.contains("property") && def["property"].is_string()
                            ? kProperties.find(def["property"].get<std::string>())
                            : kProperties.end();
        if (!Expect(property != kProperties.end(), where,
                    "\"property\" must be \"position\", \"scale\", \"rotation\" or \"alpha\"")) {
            return false;
        }
        track.property = property->second;
        if (def.contains("target")) {
            const json& t = def["target"];
            bool ok =
                t.is_string() && (t.get<std::string>() == "transform" || t.get<std::string>() == "sprite");
            if (!Expect(ok, where, "\"target\" must be \"transform\" or \"sprite\"")) return false;
            track.target = t.get<std::string>() == "sprite" ? C::Target::Sprite : C::Target::Transform;
        }
        if (def.contains("path")) {
            if (!Expect(def["path"].is_string(), where, "\"path\" must be a child path")) return false;
            track.path = def["path"].get<std::string>();
        }
        if (!Expect(def.contains("keys") && def["keys"].is_array() && !def["keys"].empty(), where,
                    "expected \"keys\": [[time, value], ...]")) {
            return false;
        }
        // Position and scale have two components; rotation and alpha are single numbers. This
        // decides which key shapes are allowed below.
        bool vector = track.property == C::Property::Position || track.property == C::Property::Scale;
        for (const json& k : def["keys"]) {
            bool shape = k.is_array() && k.size() == 2 && FitsFloat(k[0]);
            if (!Expect(shape, where, "a key is [time, value], got " + DescribeJson(k))) return false;
            C::Key key{k[0].get<float>(), {}};
            const json& v = k[1];
            if (v.is_number() && FitsFloat(v)) {
                bool ok = !vector || track.property == C::Property::Scale;
                if (!Expect(ok, where, "a position key needs [x, y]")) return false;
                // A single number is written to both components: a scale key of 2 becomes (2, 2),
                // and rotation and alpha can be read from either one. A position is refused here
                // because one number would not say which axis it means.
                key.value = {v.get<float>(), v.get<float>()};
            } else if (vector && v.is_array() && v.size() == 2 && FitsFloat(v[0]) && FitsFloat(v[1])) {
                key.value = {v[0].get<float>(), v[1].get<float>()};
            } else {
                return Expect(false, where, "bad key value " + DescribeJson(v));
            }
            // Equal times are allowed and make a step. With keys [0, 0], [1, 10], [1, 20], the
            // value climbs towards 10 before 1 s and is 20 from 1 s on.
            bool ordered = track.keys.empty() || key.time >= track.keys.back().time;
            if (!Expect(ordered && key.time >= 0.f, where, "key times must start at 0 or later and ascend"))
                return false;
            track.keys.push_back(key);
        }
        return true;
    }

    // Reads one condition and resolves its parameter to an index. The parameter must be declared,
    // and its declared type must match the field that names it.
    bool Condition(const json& def, const std::string& where, C::Condition& c) {
        if (!Expect(def.is_object(), where, "a condition is an object like {\"trigger\": \"name\"}"))
            return false;
        static const std::map<std::string, C::ParameterType> kKinds = {{"trigger", C::ParameterType::Trigger},
                                                                       {"bool", C::ParameterType::Bool},
                                                                       {"float", C::ParameterType::Float},
                                                                       {"int", C::ParameterType::Int}};
        std::string kind;
        // When several kinds are present, the last in the map's alphabetical order stays in
        // `kind`. Such a condition still fails, because the field checks further down leave no
        // room for the extra name.
        for (const auto& [name, type] : kKinds) {
            if (def.contains(name)) kind = name;
        }
        // The empty test guards the lookup: `kind` is set only when the key exists in the object.
        if (!Expect(!kind.empty() && def[kind].is_string(), where,
                    "a condition names its parameter with \"trigger\", \"bool\", \"float\" or \"int\"")) {
            return false;
        }
        std::string name = def[kind].get<std::string>();
        c.parameter = out_.FindParameter(name);
        if (!Expect(c.parameter >= 0, where, "condition on undeclared parameter '" + ClipForMessage(name) + "'"))
            return false;
        C::ParameterType type = out_.parameters[static_cast<size_t>(c.parameter)].type;
        if (!Expect(type == kKinds.at(kind), where, "parameter '" + ClipForMessage(name) + "' is not a " + kind))
            return false;
        // A trigger has nothing to compare, so no field besides its name is accepted.
        if (type == C::ParameterType::Trigger) {
            c.mode = C::ConditionMode::If;
            return Keys(def, where, {"trigger"});
        }
        if (type == C::ParameterType::Bool) {
            if (!Keys(def, where, {"bool", "is"})) return false;
            // Leaving out "is" means the condition wants the bool to be true.
            bool is = true;
            if (!Bool(def, "is", is, where)) return false;
            c.mode = is ? C::ConditionMode::If : C::ConditionMode::IfNot;
            return true;
        }
        static const std::map<std::string, C::ConditionMode> kCompare = {
            {"greater", C::ConditionMode::Greater},
            {"less", C::ConditionMode::Less},
            {"equals", C::ConditionMode::Equals},
            {"notEqual", C::ConditionMode::NotEqual}};
        int comparisons = 0;
        for (const auto& [key, mode] : kCompare) {
            if (!def.contains(key)) continue;
            ++comparisons;
            c.mode = mode;
            if (!Number(def, key.c_str(), c.threshold, where)) return false;
        }
        // Exactly two fields, the parameter and one comparison, so this also rejects unknown
        // fields without a call to Keys. {"int": "coins", "less": 3} passes; adding "greater": 1
        // makes two comparisons and fails.
        bool ok = comparisons == 1 && def.size() == 2;
        if (type == C::ParameterType::Float) {
            // Float conditions are limited to greater and less; exact equality is kept for ints.
            ok = ok && c.mode != C::ConditionMode::Equals && c.mode != C::ConditionMode::NotEqual;
        }
        return Expect(ok, where,
                      type == C::ParameterType::Float
                          ? "a float condition needs one of \"greater\", \"less\""
                          : "an int condition needs one of \"greater\", \"less\", \"equals\", \"notEqual\"");
    }

    // Reads one transition and turns its state names into indices within the same layer, so a
    // transition cannot lead into another layer. Messages number transitions from zero.
    bool Transition(const json& def, const C::Layer& layer, const std::string& layerWhere, C::Transition& t) {
        std::string where = layerWhere + ", transition " + std::to_string(layer.transitions.size());
        if (!Expect(def.is_object(), where, "expected an object")) return false;
        if (!Keys(def, where, {"from", "to", "when", "exitTime", "canTransitionToSelf"})) return false;
        // Looks up one end of the transition. "Any State" is special only for "from", where it
        // wins over a real state of that name; as "to" it is looked up like an ordinary name.
        auto state = [&](const char* key, int& out, bool anyAllowed) {
            if (!Expect(def.contains(key) && def[key].is_string(), where,
                        std::string("needs \"") + key + "\"")) {
                return false;
            }
            std::string name = def[key].get<std::string>();
            if (anyAllowed && name == "Any State") {
                out = C::kAnyState;
                return true;
            }
            out = layer.FindState(name);
            return Expect(out >= 0, where, "no state '" + ClipForMessage(name) + "' in this layer");
        };
        if (!state("from", t.from, true) || !state("to", t.to, false)) return false;
        if (def.contains("when")) {
            if (!Expect(def["when"].is_array(), where, "\"when\" must be a list of conditions")) return false;
            for (const json& c : def["when"]) {
                C::Condition condition;
                if (!Condition(c, where, condition)) return false;
                t.conditions.push_back(condition);
            }
        }
        if (def.contains("exitTime")) {
            t.hasExitTime = true;
            if (!Number(def, "exitTime", t.exitTime, where)) return false;
        }
        if (!Bool(def, "canTransitionToSelf", t.canTransitionToSelf, where)) return false;
        // An empty "when" list does not count as a condition, so it still needs an exit time
        // beside it.
        return Expect(t.hasExitTime || !t.conditions.empty(), where,
                      "a transition needs conditions (\"when\") or an \"exitTime\"");
    }

    const std::string& root_;
    C& out_;
};

}  // namespace

// Linear search for the first state with this exact name, or -1. The index stays valid only while
// the order of `states` does not change, since defaultState and the transitions store it.
int AnimatorController::Layer::FindState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

// Index of the parameter, or -1 when it is not declared. Conditions keep this index, so the list
// must not be reordered after parsing.
int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Interpolates linearly between the two keys around `time` and holds the first or last value
// outside them. Needs at least one key and ascending times. With keys 0 at 1 s and 10 at 3 s, time
// 1.5 gives t = 0.25 and the value 2.5.
Vector2 AnimatorController::Track::Evaluate(float time) const {
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time < keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            // Cannot divide by zero: the earlier tests leave a.time <= time < b.time, so the two
            // times differ even when the track contains keys with equal times.
            float t = (time - a.time) / (b.time - a.time);
            return Vector2::Lerp(a.value, b.value, t);
        }
    }
    return keys.back().value;
}

// "pig" becomes "animations/pig.json", while "pig.json" and "ui/pig" are returned unchanged. A
// slash alone marks a path, and no extension is added to it. The size test makes a bare ".json"
// count as a name.
std::string AnimatorController::PathFor(const std::string& nameOrPath) {
    bool isPath = nameOrPath.find('/') != std::string::npos ||
                  (nameOrPath.size() > 5 && nameOrPath.compare(nameOrPath.size() - 5, 5, ".json") == 0);
    return isPath ? nameOrPath : "animations/" + nameOrPath + ".json";
}

// Builds a controller from a document already in memory, without touching the cache. `path` is
// stored in the controller and put in front of the error text; `root` is where the frames' sprites
// are loaded from. On failure the partly filled controller is released and null returned; on
// success `error` is not written.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const nlohmann::json& doc,
                                                                    const std::string& path,
                                                                    const std::string& root,
                                                                    std::string& error) {
    auto controller = std::make_shared<AnimatorController>();
    controller->path = path;
    Parser parser(root, *controller);
    if (!parser.Document(doc)) {
        error = path + ": " + parser.error;
        return nullptr;
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& root,
                                                                   const std::string& path,
                                                                   std::string& error) {
    // Checked before the path is joined to the root, so a refused path never reaches the cache or
    // the disk.
    if (std::string problem = AssetPath::Problem(path); !problem.empty()) {
        error = "animation controller \"" + path + "\" is " + problem;
        return nullptr;
    }
    // Controllers are immutable assets shared by every animator that names them.
    static thread_local std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    std::string file = AssetPath::Join(root, path);
    // The key is the joined path, so the same name under two roots gives two entries. Each thread
    // has its own cache and needs no lock, but threads do not share controllers. Entries are held
    // for the life of the thread, so a file changed after its first load is not read again there.
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    if (!AssetPath::IsFile(root, path)) {
        error = "animation controller \"" + path + "\" not found in the asset folder";
        return nullptr;
    }
    nlohmann::json doc;
    if (!SceneLoader::ParseFile(file, doc, error)) return nullptr;
    auto controller = Parse(doc, path, root, error);
    // Failures are not cached, so a later call tries the file again.
    if (controller) cache.emplace(file, controller);
    return controller;
}

// Convenience form for code that has no error string to fill: uses the current asset root, accepts
// a short name or a path, logs the reason on failure and returns null.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& nameOrPath) {
    std::string error;
    auto controller = Load(AssetPath::CurrentRoot(), PathFor(nameOrPath), error);
    if (!controller) Log::Error(error);
    return controller;
}

// Reads a controller field of a scene. JSON null is valid and clears the field, whereas an empty
// string is an error. Failures are reported through the load context, not the log, and leave `out`
// untouched.
bool FieldCodec<AnimatorControllerPtr>::Read(const nlohmann::json& j, AnimatorControllerPtr& out,
                                             LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string() || j.get<std::string>().empty()) {
        ctx.Fail("expected an animation controller like \"animations/pig.json\" or \"pig\", got " +
                 DescribeJson(j));
        return false;
    }
    std::string error;
    // Takes the root from the load context, not the current one, so the controller comes from the
    // asset folder that belongs to this load.
    auto controller = AnimatorController::Load(AssetPath::RootOf(ctx),
                                               AnimatorController::PathFor(j.get<std::string>()), error);
    if (!controller) {
        ctx.Fail(error);
        return false;
    }
    out = controller;
    return true;
}

}  // namespace vs
