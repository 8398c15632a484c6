/*
 * Reads a JSON list of input events and plays it into an InputService frame by frame. LoadFile and
 * ParseText produce a JSON document and hand it to Parse, which checks events one by one with
 * ReadEntry, gives up at the first bad one and otherwise sorts the entries by frame. Emit then
 * walks that sorted list with a cursor that moves only forward, so one object plays its timeline
 * once. World positions stay unmapped until Emit, because the mapping depends on the camera of
 * that frame.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/content/LoadContext.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"

namespace vs {

namespace {

// ReadEntry derives the permitted and required fields from these flags, so a new kind starts as a
// row in kKinds. The kinds listed in its "unknown kind" message are written out by hand and must
// be kept in step.
struct KindInfo {
    const char* name;
    InputEvent::Kind kind;
    bool touch;          // takes a finger "id"
    bool needsPosition;  // false: position optional (releases) or not allowed (back)
    bool takesPosition;
};

const KindInfo kKinds[] = {
    {"press", InputEvent::Kind::PointerDown, false, true, true},
    {"move", InputEvent::Kind::PointerMove, false, true, true},
    {"release", InputEvent::Kind::PointerUp, false, false, true},
    {"touch-begin", InputEvent::Kind::TouchBegin, true, true, true},
    {"touch-move", InputEvent::Kind::TouchMove, true, true, true},
    {"touch-end", InputEvent::Kind::TouchEnd, true, false, true},
    {"touch-cancel", InputEvent::Kind::TouchCancel, true, false, true},
    {"back", InputEvent::Kind::Back, false, false, false},
    {"wheel", InputEvent::Kind::Wheel, false, false, false},
};

const KindInfo* FindKind(const std::string& name) {
    for (const auto& k : kKinds) {
        if (name == k.name) return &k;
    }
    return nullptr;
}

// Reads one event; returns an error text without the "event N" prefix, or "" when it is fine.
std::string ReadEntry(const nlohmann::json& j, ScriptedInput::Entry& out) {
    if (!j.is_object()) return "expected an object, got " + DescribeJson(j);
    // contains() has to come first: operator[] on a const JSON object is undefined for a missing
    // key. The checks below keep the same order.
    if (!j.contains("kind") || !j["kind"].is_string()) return "needs a \"kind\" string";
    std::string kindName = j["kind"].get<std::string>();
    const KindInfo* kind = FindKind(kindName);
    if (!kind) {
        return "unknown kind \"" + kindName +
               "\" (press, move, release, touch-begin, touch-move, touch-end, touch-cancel, back, wheel)";
    }
    // An "id" on "press" or an "x" on "back" is an error, not ignored. Later steps rely on this:
    // past the loop, "button" can be present only on press and release.
    std::set<std::string> allowed = {"frame", "kind"};
    if (kind->kind == InputEvent::Kind::Wheel) allowed.insert("steps");
    if (kind->takesPosition) allowed.insert({"x", "y", "wx", "wy"});
    if (kind->touch) allowed.insert("id");
    if (kind->kind == InputEvent::Kind::PointerDown || kind->kind == InputEvent::Kind::PointerUp) {
        allowed.insert("button");
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!allowed.count(it.key()))
            return "unknown field \"" + it.key() + "\" for kind \"" + kindName + "\"";
    }
    if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<long long>() < 0) {
        return "needs a \"frame\" that is a whole number >= 0";
    }
    out.frame = j["frame"].get<int>();
    out.event.kind = kind->kind;

    if (kind->touch) {
        if (!j.contains("id") || !j["id"].is_number_integer() || j["id"].get<long long>() < 0) {
            return "kind \"" + kindName + "\" needs a finger \"id\" that is a whole number >= 0";
        }
        out.event.id = j["id"].get<int>();
    }
    // The button shares event.id with the finger id. The two cannot collide, since touch kinds do
    // not allow "button".
    if (j.contains("button")) {
        const auto& b = j["button"];
        if (!b.is_number_integer() || b.get<long long>() < 0 ||
            b.get<long long>() >= InputState::kMouseButtons) {
            return "\"button\" must be 0, 1 or 2";
        }
        out.event.id = b.get<int>();
    }

    // Wheel steps travel in position.y with hasPosition false, so they are not taken for a place
    // on the screen. Returning here skips the coordinate checks.
    if (kind->kind == InputEvent::Kind::Wheel) {
        if (!j.contains("steps") || !j["steps"].is_number() || !std::isfinite(j["steps"].get<double>()) ||
            std::fabs(j["steps"].get<double>()) > 1000.0) {
            return "kind \"wheel\" needs \"steps\", a number between -1000 and 1000";
        }
        out.event.position = {0.f, j["steps"].get<float>()};
        out.event.hasPosition = false;
        return "";
    }

    // One coordinate is enough to choose the unit, so a lone "x" is caught below as a missing "y",
    // and "x" with "wy" counts as mixing both.
    bool screen = j.contains("x") || j.contains("y");
    bool world = j.contains("wx") || j.contains("wy");
    if (screen && world) return "give either \"x\"/\"y\" or \"wx\"/\"wy\", not both";
    out.event.hasPosition = screen || world;
    if (!out.event.hasPosition) {
        if (kind->needsPosition)
            return "kind \"" + kindName + "\" needs a position (\"x\", \"y\" or \"wx\", \"wy\")";
        return "";
    }
    const char* xKey = screen ? "x" : "wx";
    const char* yKey = screen ? "y" : "wy";
    // With only "wx" given, the second pass finds "wy" missing and reports: needs "wy" with "wx".
    for (const char* key : {xKey, yKey}) {
        if (!j.contains(key))
            return std::string("needs \"") + key + "\" with \"" + (key == xKey ? yKey : xKey) + "\"";
        if (!j[key].is_number())
            return std::string("\"") + key + "\" must be a number, got " + DescribeJson(j[key]);
    }
    out.event.position = {j[xKey].get<float>(), j[yKey].get<float>()};
    out.worldUnits = world;
    return "";
}

}  // namespace

// Accepts a bare list or an object whose single field is "events". On failure the result is null
// and no partly filled timeline gets out.
std::unique_ptr<ScriptedInput> ScriptedInput::Parse(const nlohmann::json& doc, const std::string& label,
                                                    std::string& error) {
    const nlohmann::json* list = &doc;
    if (doc.is_object()) {
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() != "events") {
                error =
                    label + ": unknown field \"" + it.key() + "\" (an input timeline holds only \"events\")";
                return nullptr;
            }
        }
        if (!doc.contains("events")) {
            error = label + ": an input timeline needs \"events\"";
            return nullptr;
        }
        list = &doc["events"];
    }
    if (!list->is_array()) {
        error = label + ": an input timeline is a list of events, got " + DescribeJson(*list);
        return nullptr;
    }
    auto script = std::make_unique<ScriptedInput>();
    script->label_ = label;
    for (size_t i = 0; i < list->size(); ++i) {
        Entry entry;
        // Taken before sorting, so that messages from Emit still point to the place in the
        // document.
        entry.index = static_cast<int>(i);
        std::string problem = ReadEntry((*list)[i], entry);
        if (!problem.empty()) {
            error = label + ": event " + std::to_string(i) + ": " + problem;
            return nullptr;
        }
        script->entries_.push_back(entry);
    }
    // Emit stops at the first later frame and therefore needs this order. The sort must be stable:
    // events 0, 1, 2 at frames 5, 2, 5 become 1, 0, 2, which keeps a press ahead of its release
    // within a frame.
    std::stable_sort(script->entries_.begin(), script->entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    return script;
}

std::unique_ptr<ScriptedInput> ScriptedInput::ParseText(const std::string& text, const std::string& label,
                                                        std::string& error) {
    nlohmann::json doc;
    if (!SceneLoader::ParseText(text, label, doc, error)) return nullptr;
    return Parse(doc, label, error);
}

std::unique_ptr<ScriptedInput> ScriptedInput::LoadFile(const std::string& path, std::string& error) {
    nlohmann::json doc;
    if (!SceneLoader::ParseFile(path, doc, error)) return nullptr;
    return Parse(doc, path, error);
}

// Queues this frame's events; world positions use the camera as it stands now, at the start of the frame.
void ScriptedInput::Emit(int frame, InputService& input) {
    // Using <= also delivers events of frames that were skipped: a first call with frame 3 queues
    // everything from 0 to 3.
    while (next_ < entries_.size() && entries_[next_].frame <= frame) {
        const Entry& entry = entries_[next_++];
        InputEvent event = entry.event;
        // Screen events keep the copied position. For world events the mapping reads from the
        // entry and writes to the copy, which leaves the timeline unchanged.
        if (entry.worldUnits && !input.WorldToScreen(entry.event.position, event.position)) {
            Log::Error(label_ + ": event " + std::to_string(entry.index) +
                       ": no main camera to map world units; the event is dropped");
            // next_ has already advanced, so a dropped event is not tried again in a later frame.
            continue;
        }
        input.Inject(event);
    }
}

}  // namespace vs
