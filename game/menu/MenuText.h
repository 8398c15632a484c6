#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/LocalizedString.h"

namespace vs {

// A menu label's text: `localized` in the player's language when the scene set it, else `fallback`, with
// {0}, {1}, ... replaced by `arguments` either way.
std::string LocalizedOr(const LocalizedString& localized, std::string_view fallback,
                        const std::vector<std::string>& arguments);

}  // namespace vs
