/*
 * Turns the ad enums and network A's error into text. Each switch names every enumerator and has
 * no default, so a compiler that warns about unhandled enumerators can point out one added later.
 * The names are string literals: callers may keep the pointers and must not free them.
 */
#include "engine/ads/AdTypes.h"

namespace vs {

const char* AdFormatAName(AdFormatA format) {
    switch (format) {
        case AdFormatA::Rewarded: return "rewarded";
        case AdFormatA::RewardedInterstitial: return "rewardedInterstitial";
        case AdFormatA::Interstitial: return "interstitial";
        case AdFormatA::Banner: return "banner";
    }
    // Reached only by a value cast from outside the enum; without it the function would end with
    // no return value, which is undefined behaviour.
    return "?";
}

std::string AdErrorA::ToString() const {
    // Code 3, message "No fill" and domain "ads" give { "Code": 3, "Message": "No fill", "Domain":
    // "ads" }.
    return "{ \"Code\": " + std::to_string(code) + ", \"Message\": \"" + message + "\", \"Domain\": \"" + domain +
           "\" }";
}

const char* ErrorName(InitializationErrorB error) {
    switch (error) {
        case InitializationErrorB::Unknown: return "UNKNOWN";
        case InitializationErrorB::InternalError: return "INTERNAL_ERROR";
        case InitializationErrorB::InvalidArgument: return "INVALID_ARGUMENT";
        case InitializationErrorB::AdBlockerDetected: return "AD_BLOCKER_DETECTED";
    }
    return "UNKNOWN";
}

const char* ErrorName(LoadErrorB error) {
    switch (error) {
        case LoadErrorB::Unknown: return "UNKNOWN";
        case LoadErrorB::InitializeFailed: return "INITIALIZE_FAILED";
        case LoadErrorB::InternalError: return "INTERNAL_ERROR";
        case LoadErrorB::InvalidArgument: return "INVALID_ARGUMENT";
        case LoadErrorB::NoFill: return "NO_FILL";
        case LoadErrorB::Timeout: return "TIMEOUT";
    }
    return "UNKNOWN";
}

const char* ErrorName(ShowErrorB error) {
    switch (error) {
        case ShowErrorB::Unknown: return "UNKNOWN";
        case ShowErrorB::NotInitialized: return "NOT_INITIALIZED";
        case ShowErrorB::NotReady: return "NOT_READY";
        case ShowErrorB::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
        case ShowErrorB::InvalidArgument: return "INVALID_ARGUMENT";
        case ShowErrorB::NoConnection: return "NO_CONNECTION";
        case ShowErrorB::AlreadyShowing: return "ALREADY_SHOWING";
        case ShowErrorB::InternalError: return "INTERNAL_ERROR";
    }
    return "UNKNOWN";
}

const char* StateName(ShowCompletionStateB state) {
    switch (state) {
        case ShowCompletionStateB::Skipped: return "SKIPPED";
        case ShowCompletionStateB::Completed: return "COMPLETED";
        case ShowCompletionStateB::Unknown: return "UNKNOWN";
    }
    // A value outside the enum reads the same as Unknown, so the text alone cannot tell the two
    // apart.
    return "UNKNOWN";
}

}  // namespace vs
