/*
 * Writes chosen frames of a running world to a file as JSON lines. ParseFrames turns text into
 * ranges, Open keeps them with the file, and AfterFrame checks the frame number and writes what
 * Line builds. A short write is only remembered in failed_, so the run goes on and Close turns it
 * into an error. Close must therefore be called to learn the outcome: the destructor closes the
 * file silently.
 */
#include "engine/platform/StateTrace.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"

namespace vs {

namespace {

bool ParseNumber(const std::string& text, int& out) {
    // Nine digits at most keep the value below the limit of a 32-bit int, so atoi cannot overflow.
    // Signs, spaces and empty text are refused here, and "0" by the last line.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::atoi(text.c_str());
    return out >= 1;
}

}  // namespace

bool StateTrace::ParseFrames(const std::string& text, FrameRanges& out, std::string& error) {
    out.clear();
    size_t start = 0;
    // The test is <= so that a trailing comma is still seen: for "10," start becomes 3, equal to
    // the size, and the empty item is refused. Wholly empty text fails the same way.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t dash = item.find('-');
        int first = 0, last = 0;
        bool ok = dash == std::string::npos ? ParseNumber(item, first) && ParseNumber(item, last)
                                            : ParseNumber(item.substr(0, dash), first) &&
                                                  ParseNumber(item.substr(dash + 1), last) && first <= last;
        if (!ok) {
            error = "--trace-frames: expected frame numbers from 1 and ranges like 10,20-30, got \"" +
                    item.substr(0, 40) + "\"";
            return false;
        }
        out.emplace_back(first, last);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

bool StateTrace::Open(const std::string& path, FrameRanges frames, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "--trace: cannot write " + path;
        return false;
    }
    path_ = path;
    failed_ = false;
    frames_ = std::move(frames);
    return true;
}

bool StateTrace::Close(std::string& error) {
    if (!file_) return true;
    // The stream's error flag is read before fclose, after which the stream may not be touched.
    const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!failed_ && flushed && closed) return true;
    error = "--trace: cannot write " + path_ + ": " + std::strerror(errno);
    return false;
}

StateTrace::~StateTrace() {
    if (file_) std::fclose(file_);
}

bool StateTrace::Wanted(int frame) const {
    if (frames_.empty()) return true;
    for (const auto& [first, last] : frames_) {
        if (frame >= first && frame <= last) return true;
    }
    return false;
}

void StateTrace::AfterFrame(World& world) {
    if (!file_ || !Wanted(world.time().frameCount)) return;
    // Names come from scene files; a broken byte must not end the run.
    std::string text = Line(world).dump(-1, ' ', false, Json::error_handler_t::replace);
    text += '\n';
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
}

StateTrace::Json StateTrace::Line(World& world) {
    Json line = Json::object();
    line["frame"] = world.time().frameCount;
    line["time"] = world.time().frameTime;
    if (frameFields) frameFields(world, line);
    Json objects = Json::array();
    for (GameObject* o : world.objects()) {
        if (o->isDestroying() || !o->activeInHierarchy()) continue;
        Json entry = Json::object();
        auto* body = o->GetComponent<Rigidbody2D>();
        Json extra = Json::object();
        bool asked = objectFields && objectFields(*o, extra);
        if (!body && !asked) continue;
        const Vector3 p = o->transform()->position();
        entry["name"] = o->name;
        entry["tag"] = o->tag;
        entry["position"] = {p.x, p.y};
        entry["rotation"] = o->transform()->rotation();
        const Vector2 v = body ? body->velocity() : Vector2{};
        entry["velocity"] = {v.x, v.y};
        // Merged last, so the game's fields follow the fixed ones, and one with the same key, such
        // as "name", replaces the fixed value.
        for (auto& [key, value] : extra.items()) entry[key] = value;
        objects.push_back(std::move(entry));
    }
    line["objects"] = std::move(objects);
    return line;
}

}  // namespace vs
