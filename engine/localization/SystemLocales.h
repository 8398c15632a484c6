#pragma once

#include <string>
#include <vector>

namespace vs {

// The user's preferred locales, best first ("de_DE", "en", ...): what SDL_GetPreferredLocales reports.
// On desktop Linux SDL reads them from the environment, and so does this, so that asking for them does not
// open libSDL2 (and its fifty libraries) in a run that otherwise never calls SDL.
std::vector<std::string> SystemLocales();

}  // namespace vs
