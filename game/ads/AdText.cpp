#include "game/ads/AdText.h"

#include <cstdio>

namespace vs::adtext {

std::string Amount(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

std::string TwoDigits(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", value);
    return buf;
}

const AdSettings& Settings() {
    static const AdSettings kNone;
    AdService* service = AdService::Current();
    return service ? service->settings() : kNone;
}

}  // namespace vs::adtext
