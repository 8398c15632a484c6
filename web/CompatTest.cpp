// The browser build's stand-ins for missing C++20 pieces (web/compat), run under node by scripts/web --test
// (kept out of tests/, whose files make the native test program):
// floats must print so that they read back bit for bit (saves and replays depend on it), and a routine must
// suspend and resume as with the standard coroutines.
#include <bit>
#include <charconv>
#include <coroutine>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int passed = 0;
int failed = 0;

void Check(bool ok, const std::string& what) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAILED: %s\n", what.c_str());
    }
}

std::string Text(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Text9(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9);
    return std::string(buffer, result.ptr);
}

bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

struct Task {
    struct promise_type {
        Task get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::abort(); }
    };
    std::coroutine_handle<promise_type> handle;
};

Task CountTo(int& counter) {
    for (int i = 0; i < 3; ++i) {
        ++counter;
        co_await std::suspend_always{};
    }
}

}  // namespace

int main() {
    const struct {
        float value;
        const char* text;
    } known[] = {{1.f, "1"}, {1.5f, "1.5"}, {2.25f, "2.25"}, {0.1f, "0.1"}, {-0.f, "-0"},
                 {100.f, "100"}, {1000000.f, "1e+06"}, {1500000.f, "1500000"}, {0.001f, "0.001"},
                 {0.0001f, "1e-04"}, {1e-7f, "1e-07"}, {3.4028235e38f, "3.4028235e+38"}};
    for (const auto& k : known) Check(Text(k.value) == k.text, "shortest text of " + Text9(k.value) + " is " + Text(k.value));

    // Random bit patterns over the whole range: both forms read back to the same float.
    uint32_t state = 12345;
    int mismatches = 0;
    for (int i = 0; i < 200000; ++i) {
        state = state * 1664525u + 1013904223u;
        const float value = std::bit_cast<float>(state);
        if (value != value || value - value != 0.f) continue;  // NaN and infinities are never saved
        if (!SameBits(std::strtof(Text(value).c_str(), nullptr), value) ||
            !SameBits(std::strtof(Text9(value).c_str(), nullptr), value)) {
            if (++mismatches <= 5) std::printf("no round trip: %s / %s\n", Text(value).c_str(), Text9(value).c_str());
        }
    }
    Check(mismatches == 0, std::to_string(mismatches) + " floats do not read back");

    char tiny[2];
    Check(std::to_chars(tiny, tiny + sizeof tiny, 123.5f).ec == std::errc::value_too_large, "a short buffer");

    int counter = 0;
    Task task = CountTo(counter);
    Check(counter == 0, "a routine waits for its first resume");
    task.handle.resume();
    task.handle.resume();
    Check(counter == 2 && !task.handle.done(), "a routine suspends at each await");
    task.handle.resume();
    task.handle.resume();
    Check(counter == 3 && task.handle.done(), "a routine ends");
    task.handle.destroy();

    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
