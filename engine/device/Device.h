#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vs {

// Names follow the platform names the ad settings are keyed by (an iOS device is an "iPhone player").
enum class DevicePlatform { Android, IPhonePlayer, Desktop };

const char* DevicePlatformName(DevicePlatform platform);

// Device services: vibration, opening a web address, the platform. Process-wide, main thread only.
//
// Starts in record-only mode, so tests and headless runs never rumble a pad or start a browser; the
// windowed app switches it off at start. Every call is recorded in either mode, so tests can assert on it.
class Device final {
  public:
    Device() = delete;

    // Rumbles the first haptic device when there is one; always counted.
    static void Vibrate();
    static int VibrationCount();

    // Opens an http:// or https:// address with a sane host through SDL (never a shell). Anything else is
    // refused with a warning naming the address. Returns whether the address was accepted.
    static bool OpenURL(std::string_view url);
    // Accepted addresses in call order, whether opened or only recorded.
    static const std::vector<std::string>& OpenedURLs();
    // The rule OpenURL applies; `reason` (if given) says why an address is refused.
    static bool IsAllowedURL(std::string_view url, std::string* reason = nullptr);

    static DevicePlatform Platform();
    static void SetPlatformForTesting(DevicePlatform platform);

    static void SetRecordOnly(bool recordOnly);
    static bool RecordOnly();

    // Closes the haptic device; call before SDL_Quit.
    static void Shutdown();
    // Back to the start state: record-only, counters empty, the build's own platform.
    static void ResetForTesting();
};

}  // namespace vs
