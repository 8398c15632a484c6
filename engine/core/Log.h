#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vs {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Process-wide log, written from any thread.
class Log final {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Console sink: "[info] text" lines on stdout (errors too, so a headless log is one stream).
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
};

// Collects every line its own thread writes while it lives; tests assert on exact lines through it.
class LogCapture final {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    int CountLevel(LogLevel level) const;
    std::string Joined() const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::thread::id thread_;
    std::vector<LogLine> lines_;
};

const char* LogLevelName(LogLevel level);

}  // namespace vs
