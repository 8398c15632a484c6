#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"

namespace vs {

// A timeline of input events by frame, for headless runs (`--input FILE`), tests and replays.
//
// The document is a list of events (or {"events": [...]}). Each event has
//   "frame": the frame it happens in, counted from 0 = the first frame after the timeline is installed;
//   "kind":  "press", "move", "release" (the pointer; optional "button" 0..2, default 0),
//            "touch-begin", "touch-move", "touch-end", "touch-cancel" (with a finger "id" >= 0),
//            or "back";
//   a position: screen pixels "x", "y" (origin bottom-left) or world units "wx", "wy", mapped through the
//   main camera of the frame the event happens in. Required for press, move, touch-begin and touch-move;
//   a release or touch end without one keeps the last position.
// Parsing is strict: an unknown kind or field, a missing or mistyped value, or both kinds of position are
// errors naming the event's index. A pointer stays held on the frames between its press and its release.
class ScriptedInput final : public InputSource {
public:
    struct Entry {
        int frame = 0;
        InputEvent event;
        bool worldUnits = false;
        int index = 0;  // position in the document, for messages
    };

    // Null with `error` set ("<label>: event 3: unknown field \"z\"") when the document is not a timeline.
    static std::unique_ptr<ScriptedInput> Parse(const nlohmann::json& doc, const std::string& label,
                                                std::string& error);
    static std::unique_ptr<ScriptedInput> ParseText(const std::string& text, const std::string& label,
                                                    std::string& error);
    static std::unique_ptr<ScriptedInput> LoadFile(const std::string& path, std::string& error);

    void Emit(int frame, InputService& input) override;

    const std::vector<Entry>& entries() const { return entries_; }
    // The last frame that holds an event (-1 for an empty timeline).
    int lastFrame() const { return entries_.empty() ? -1 : entries_.back().frame; }

private:
    std::string label_;
    std::vector<Entry> entries_;  // by frame, file order within a frame
    size_t next_ = 0;
};

}  // namespace vs
