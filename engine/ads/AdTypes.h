#pragma once

#include <cstdint>
#include <string>

namespace vs {

// The formats of ad network A.
enum class AdFormatA { Rewarded, RewardedInterstitial, Interstitial, Banner };
const char* AdFormatAName(AdFormatA format);

// An error of ad network A: a code in a domain with a message; ToString is the full text its SDK prints.
struct AdErrorA {
    int code = 0;
    std::string domain = "com.google.android.gms.ads";
    std::string message;

    const std::string& GetMessage() const { return message; }
    std::string ToString() const;
};

// The codes ad network A reports.
namespace AdErrorCodeA {
constexpr int kInternalError = 0;
constexpr int kInvalidRequest = 1;
constexpr int kNetworkError = 2;
constexpr int kNoFill = 3;
constexpr int kAdAlreadyUsed = 4;  // show: the ad was already shown
constexpr int kNotReady = 5;       // show: the ad is not ready (or was destroyed)
}  // namespace AdErrorCodeA

// What a rewarded view pays in the network's own terms (the game pays its own amount).
struct AdRewardA {
    double amount = 0.0;
    std::string type;
};

// Estimated earnings of one impression, in micro-units of the currency.
struct AdValueA {
    int64_t value = 0;
    std::string currencyCode;
};

enum class BannerSizeA { Banner };  // the standard 320x50 banner
enum class BannerPositionA { Top, Bottom };

// The error kinds of ad network B, named as its SDK names them.
enum class InitializationErrorB { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class LoadErrorB { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class ShowErrorB { Unknown, NotInitialized, NotReady, VideoPlayerError, InvalidArgument, NoConnection,
                        AlreadyShowing, InternalError };
enum class ShowCompletionStateB { Skipped, Completed, Unknown };
enum class BannerPositionB { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

const char* ErrorName(InitializationErrorB error);
const char* ErrorName(LoadErrorB error);
const char* ErrorName(ShowErrorB error);
const char* StateName(ShowCompletionStateB state);

}  // namespace vs
