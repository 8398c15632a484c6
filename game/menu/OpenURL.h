#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace vs {

// A button that opens a web address through the device service (http and https only). `url` left empty
// opens the game's configured address: "url" in the asset folder's links.json. Main thread only.
class OpenURL final : public Behaviour {
  public:
    std::string url;

    void Start() override;
    void Open();

    // The configured address, or "" (with one warning) when links.json is missing or malformed.
    static std::string ConfiguredURL(const std::string& assetRoot);
};

}  // namespace vs
