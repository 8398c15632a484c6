#pragma once

#include <memory>

#include "engine/ads/AdNetworkA.h"
#include "engine/ads/AdNetworkB.h"
#include "engine/ads/AdSettings.h"
#include "engine/core/WorldService.h"

namespace vs {

class World;
struct AppOptions;

// Where behaviours find the two ad networks and the ad settings. Owned by the World. The networks are
// bound by whoever installs the service: the test networks (AdSimulator) on desktop and web, the real SDKs
// on a phone, doubles in tests. A driver, when given, gets this service's frame hooks. Main thread only.
class AdService final : public WorldService {
  public:
    explicit AdService(AdSettings settings) : settings_(std::move(settings)) {}
    ~AdService() override;

    // The ad service of the current world, or null.
    static AdService* Current();
    static AdNetworkA* NetworkA();
    static AdNetworkB* NetworkB();

    const AdSettings& settings() const { return settings_; }
    AdSettings& settings() { return settings_; }
    AdNetworkA* a() const { return a_; }
    AdNetworkB* b() const { return b_; }

    // The networks are not owned; they must live as long as this service or until replaced.
    void SetNetworks(AdNetworkA* a, AdNetworkB* b) {
        a_ = a;
        b_ = b;
    }
    // Takes the object that runs the networks (and owns them, if it does).
    void SetDriver(std::unique_ptr<WorldService> driver) { driver_ = std::move(driver); }
    WorldService* driver() const { return driver_.get(); }

    void OnInput(World& world) override;
    void OnAnimate(World& world, float dt, float unscaledDt) override;
    void OnEndOfFrame(World& world) override;
    void OnSceneUnloaded(World& world) override;
    void OnForkedChild(World& world) override;

  private:
    AdSettings settings_;
    std::unique_ptr<WorldService> driver_;
    AdNetworkA* a_ = nullptr;
    AdNetworkB* b_ = nullptr;
};

// Adds the ad service with the test networks: settings from the asset folder's ads.json, and the outcome
// script of `--ads FILE` when given. False when that script cannot be used (logged): a run asked to script
// the networks must not go on with other outcomes, so the caller refuses it as it does a bad --input.
bool InstallAdServices(World& world, const AppOptions& options);

}  // namespace vs
