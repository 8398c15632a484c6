/*
 * Keeps one state record per thread: the vibration count, the accepted web addresses, the platform
 * override and the haptic handle. Vibrate and OpenURL write to that record first and turn to SDL
 * only when record-only mode is off. An address goes through IsAllowedURL, which checks length and
 * characters, then scheme, host, port and the remainder, and stops at the first rule broken. The
 * haptic device is opened by the first vibration that really plays and given back by Shutdown.
 */
#include "engine/device/Device.h"

#include <SDL.h>

#include <cstdio>
#include <optional>

#include "engine/core/Log.h"

namespace vs {

namespace {

struct DeviceState {
    bool recordOnly = true;
    int vibrations = 0;
    std::vector<std::string> openedUrls;
    // Empty means that Platform reports what the build was compiled for.
    std::optional<DevicePlatform> platformOverride;
    // Set before the first attempt, so a machine without a device is probed once and not at every
    // vibration.
    bool hapticTried = false;
    // True while a reference on SDL's haptic subsystem is held. Shutdown must return it even when
    // no device could be opened.
    bool hapticSubsystem = false;
    SDL_Haptic* haptic = nullptr;
};

DeviceState& State() {
    // Thread-local: a call from another thread gets its own record, which starts in record-only
    // mode.
    static thread_local DeviceState state;
    return state;
}

constexpr std::size_t kMaxUrlLength = 2048;
constexpr float kRumbleStrength = 0.75f;
constexpr Uint32 kRumbleMilliseconds = 250;

DevicePlatform BuildPlatform() {
#if defined(__ANDROID__)
    return DevicePlatform::Android;
#elif defined(__IPHONEOS__)
    return DevicePlatform::IPhonePlayer;
#else
    return DevicePlatform::Desktop;
#endif
}

// Plain ranges rather than std::isalnum, which depends on the locale and is undefined for negative
// char values.
bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string Lowercase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Dot-separated labels of letters, digits and inner hyphens; also admits dotted IPv4.
bool IsSaneHost(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = host.find('.', start);
        const std::string_view label = host.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // Two dots in a row, or one at either end, give an empty label: "a..b" splits into "a", ""
        // and "b" and is refused.
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (char c : label) {
            if (!IsAsciiAlnum(c) && c != '-') return false;
        }
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

bool IsSanePort(std::string_view port) {
    // Five digits keep the sum at 99999 or below, so it cannot overflow an int; "70000" passes
    // here and fails the range test at the end.
    if (port.empty() || port.size() > 5) return false;
    int value = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

// Path, query and fragment characters. Shell metacharacters (; | $ ` quotes) are left out on purpose:
// no shell is involved, but the opener on some desktops is itself a script, so they are not worth the risk.
// '&' stays allowed: a query with more than one parameter needs it.
bool IsAllowedTailChar(char c) {
    constexpr std::string_view kPunctuation = "-._~/?#@!()*+,=:%&";
    return IsAsciiAlnum(c) || kPunctuation.find(c) != std::string_view::npos;
}

// Control characters and newlines would forge extra log lines; show them as escapes instead.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters below. As unsigned they pass unchanged, while a newline becomes \x0a.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

// Always false, so a caller can set the reason and refuse in one return statement.
bool Refuse(std::string* reason, const char* why) {
    if (reason != nullptr) *reason = why;
    return false;
}

void RumbleFirstHaptic(DeviceState& state) {
    if (!state.hapticTried) {
        state.hapticTried = true;
        state.hapticSubsystem = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
        if (state.hapticSubsystem && SDL_NumHaptics() > 0) {
            state.haptic = SDL_HapticOpen(0);
            // A device that opens but cannot rumble is closed at once, so a non-null handle means
            // it is ready to play.
            if (state.haptic != nullptr && SDL_HapticRumbleInit(state.haptic) != 0) {
                SDL_HapticClose(state.haptic);
                state.haptic = nullptr;
            }
        }
        if (state.haptic == nullptr) Log::Info("No vibration device; vibration is only counted");
    }
    if (state.haptic != nullptr) SDL_HapticRumblePlay(state.haptic, kRumbleStrength, kRumbleMilliseconds);
}

}  // namespace

const char* DevicePlatformName(DevicePlatform platform) {
    switch (platform) {
        case DevicePlatform::Android:
            return "Android";
        case DevicePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case DevicePlatform::Desktop:
            return "Desktop";
    }
    return "Desktop";
}

void Device::Vibrate() {
    DeviceState& state = State();
    ++state.vibrations;
    if (!state.recordOnly) RumbleFirstHaptic(state);
}

int Device::VibrationCount() { return State().vibrations; }

bool Device::IsAllowedURL(std::string_view url, std::string* reason) {
    if (url.size() > kMaxUrlLength) return Refuse(reason, "too long");
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // Leaves just printable ASCII, so an international host name has to arrive in its punycode
        // form.
        if (byte <= 0x20 || byte >= 0x7f)
            return Refuse(reason, "contains a space, control or non-ASCII character");
    }
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos)
        return Refuse(reason, "only http and https addresses are opened");
    const std::string scheme = Lowercase(url.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https")
        return Refuse(reason, "only http and https addresses are opened");

    const std::string_view rest = url.substr(schemeEnd + 3);
    const std::size_t authorityEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, authorityEnd);
    const std::string_view tail = authorityEnd == std::string_view::npos ? "" : rest.substr(authorityEnd);

    // A user part lets "https://bank.com@evil.example" pass for the bank.
    if (authority.find('@') != std::string_view::npos) return Refuse(reason, "user names are not allowed");
    // Without a colon, npos makes the host the whole authority. A bracketed IPv6 address is
    // refused, since IsSaneHost admits no brackets.
    const std::size_t colon = authority.rfind(':');
    const std::string_view host = authority.substr(0, colon);
    if (!IsSaneHost(host)) return Refuse(reason, "the host name is not valid");
    if (colon != std::string_view::npos && !IsSanePort(authority.substr(colon + 1))) {
        return Refuse(reason, "the port is not valid");
    }

    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (!IsAllowedTailChar(tail[i])) return Refuse(reason, "contains a character that is not allowed");
        // In "/a%2" the percent sign is at index 2 of 4 characters, so 2 + 2 >= 4 refuses it
        // before tail[i + 2] is read.
        if (tail[i] == '%' &&
            (i + 2 >= tail.size() || !IsHexDigit(tail[i + 1]) || !IsHexDigit(tail[i + 2]))) {
            return Refuse(reason, "contains a broken percent escape");
        }
    }
    return true;
}

bool Device::OpenURL(std::string_view url) {
    std::string reason;
    if (!IsAllowedURL(url, &reason)) {
        Log::Warning("Refused to open web address \"" + Printable(url) + "\": " + reason);
        return false;
    }
    DeviceState& state = State();
    // Stored ahead of the mode check, so both modes record it. The copy also supplies the
    // null-terminated text SDL needs, which a string_view does not promise.
    state.openedUrls.emplace_back(url);
    if (state.recordOnly) return true;
    if (SDL_OpenURL(state.openedUrls.back().c_str()) != 0) {
        // A failure here is only logged: the result says that the address was accepted, not that a
        // browser opened.
        Log::Error("Could not open web address \"" + state.openedUrls.back() + "\": " + SDL_GetError());
    }
    return true;
}

const std::vector<std::string>& Device::OpenedURLs() { return State().openedUrls; }

DevicePlatform Device::Platform() {
    const DeviceState& state = State();
    return state.platformOverride.value_or(BuildPlatform());
}

void Device::SetPlatformForTesting(DevicePlatform platform) { State().platformOverride = platform; }

void Device::SetRecordOnly(bool recordOnly) { State().recordOnly = recordOnly; }

bool Device::RecordOnly() { return State().recordOnly; }

void Device::Shutdown() {
    DeviceState& state = State();
    // The device is closed before its subsystem quits. Clearing the fields makes a second call do
    // nothing and lets a later Vibrate open the device again.
    if (state.haptic != nullptr) SDL_HapticClose(state.haptic);
    state.haptic = nullptr;
    if (state.hapticSubsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    state.hapticSubsystem = false;
    state.hapticTried = false;
}

void Device::ResetForTesting() {
    // Has to come first: overwriting the state would lose the open handle and the subsystem
    // reference.
    Shutdown();
    State() = DeviceState{};
}

}  // namespace vs
