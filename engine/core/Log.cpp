/*
 * Prints log lines to stdout while the console is on and copies each one into every registered
 * LogCapture. A capture registers itself when constructed and leaves when destroyed, so it sees
 * only what is written in between, whether or not the console is on. The capture list and the
 * console flag are shared by the whole process and take no lock.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace vs {

namespace {
bool gConsole = true;
// A function-local static is built on first use, so logging or capturing during static
// initialisation still finds a list.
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
        // A string_view need not end in a null character, so the precision limits how much is
        // read.
        std::fprintf(stdout, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
        std::fflush(stdout);
    }
    for (LogCapture* capture : Captures()) capture->lines_.push_back({level, std::string(text)});
}

void Log::SetConsoleEnabled(bool enabled) { gConsole = enabled; }
bool Log::ConsoleEnabled() { return gConsole; }

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& captures = Captures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Compares the whole text without the level prefix: "coin" does not count a line reading "coin
// added".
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
