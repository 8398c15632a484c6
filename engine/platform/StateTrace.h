#pragma once

#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace vs {

class GameObject;
class World;

// The headless state trace (`--trace FILE`): one JSON line per traced frame, for tools and tests.
//   {"frame": 12, "time": 0.2, <the game's frame fields>, "objects": [
//     {"name": "Pig", "tag": "Pig", "position": [x, y], "rotation": degrees, "velocity": [x, y],
//      <the game's object fields>}, ...]}
// Objects are every live, active object with a body, plus those the game asks for; in creation order.
// Floats are written so that they read back bit for bit. Main thread only.
class StateTrace final {
  public:
    using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, float>;
    // The game's share of a line: fields of the whole frame (match state, score) ...
    static inline std::function<void(World&, Json&)> frameFields;
    // ... and of an object: adds its fields and returns whether it is traced even without a body.
    static inline std::function<bool(GameObject&, Json&)> objectFields;

    // Which frames to write: empty traces every frame; else inclusive ranges of frame numbers (1 = first).
    using FrameRanges = std::vector<std::pair<int, int>>;
    // "10,20-30" → {{10, 10}, {20, 30}}; false with a message for anything else.
    static bool ParseFrames(const std::string& text, FrameRanges& out, std::string& error);

    // Writes to `path` (created or emptied); false with a message when it cannot be opened.
    bool Open(const std::string& path, FrameRanges frames, std::string& error);
    ~StateTrace();
    // Writes this frame's line when the frame is listed.
    void AfterFrame(World& world);
    // Flushes and closes the file; false with a message when any line, the flush or the close failed (a full
    // disk), so that a run never reports a trace it did not write. True when no trace was opened.
    bool Close(std::string& error);
    static Json Line(World& world);

  private:
    bool Wanted(int frame) const;

    std::FILE* file_ = nullptr;
    std::string path_;
    bool failed_ = false;
    FrameRanges frames_;
};

}  // namespace vs
