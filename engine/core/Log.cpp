/*
 * Sends each log line to stdout while the console is on, and to each live LogCapture created on
 * the writing thread. Captures enter a shared list when constructed and leave it when destroyed,
 * both under the lock that Write holds while it walks the list. Reading or clearing a capture's
 * lines takes no lock, so do that only on the thread that created it.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace vs {

namespace {
std::atomic<bool> gConsole{true};  // read by every thread that logs
// Worlds on other threads (the solver's, a level being proved) log too: the list is guarded, and a capture
// takes only its own thread's lines, so its lines are never written while its thread reads them.
std::mutex gCapturesLock;
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    if (gConsole) {
        // A string_view need not end in a null, so the length goes in as the precision, which
        // printf takes as an int.
        std::fprintf(stdout, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
        std::fflush(stdout);
    }
    std::lock_guard guard(gCapturesLock);
    for (LogCapture* capture : Captures()) {
        // The text is copied because the caller's view may not outlive this call.
        if (capture->thread_ == std::this_thread::get_id()) capture->lines_.push_back({level, std::string(text)});
    }
}

void Log::SetConsoleEnabled(bool enabled) { gConsole = enabled; }
bool Log::ConsoleEnabled() { return gConsole; }

LogCapture::LogCapture() : thread_(std::this_thread::get_id()) {
    std::lock_guard guard(gCapturesLock);
    Captures().push_back(this);
}
// Write holds the same lock for its whole walk, so once this returns no thread can still reach the
// capture.
LogCapture::~LogCapture() {
    std::lock_guard guard(gCapturesLock);
    auto& captures = Captures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Compares whole lines, not parts: "door" does not count a line "door open". Contains follows the
// same rule.
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

int LogCapture::CountLevel(LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

std::string LogCapture::Joined() const {
    std::string out;
    for (const auto& l : lines_) {
        out += '[';
        out += LogLevelName(l.level);
        out += "] ";
        out += l.text;
        out += '\n';
    }
    return out;
}

}  // namespace vs
