#pragma once

namespace vs {

// Registers the ad behaviours of both networks.
void RegisterAdsTypes();

}  // namespace vs
