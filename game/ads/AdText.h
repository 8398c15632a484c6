#pragma once

#include <string>

#include "engine/ads/AdService.h"
#include "engine/ads/AdSettings.h"

namespace vs::adtext {

// A reported amount the way the networks' own logs print a double: "10", "2.5".
std::string Amount(double value);
// At least two digits: 5 -> "05".
std::string TwoDigits(int value);
// The ad settings of the current world (empty ones when there is no ad service).
const AdSettings& Settings();

}  // namespace vs::adtext
