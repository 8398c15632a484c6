/*
 * Gives behaviours one place to reach both ad networks, and passes the world's frame hooks on to
 * the driver that runs them. The static getters go through the current world's service and yield
 * null when there is no world or no service. InstallAdServices builds the simulator, binds its two
 * networks and hands its ownership to the service.
 */
#include "engine/ads/AdService.h"

#include "engine/ads/AdSimulator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppOptions.h"

namespace vs {

AdService::~AdService() {
    // The networks may belong to the driver; nothing may reach them once it is gone.
    a_ = nullptr;
    b_ = nullptr;
    driver_.reset();
}

AdService* AdService::Current() {
    World* world = World::Current();
    return world ? world->GetService<AdService>() : nullptr;
}

AdNetworkA* AdService::NetworkA() {
    AdService* service = Current();
    return service ? service->a() : nullptr;
}

AdNetworkB* AdService::NetworkB() {
    AdService* service = Current();
    return service ? service->b() : nullptr;
}

void AdService::OnInput(World& world) {
    if (driver_) driver_->OnInput(world);
}
void AdService::OnAnimate(World& world, float dt, float unscaledDt) {
    if (driver_) driver_->OnAnimate(world, dt, unscaledDt);
}
void AdService::OnEndOfFrame(World& world) {
    if (driver_) driver_->OnEndOfFrame(world);
}
void AdService::OnSceneUnloaded(World& world) {
    if (driver_) driver_->OnSceneUnloaded(world);
}

void AdService::OnForkedChild(World& world) {
    if (driver_) driver_->OnForkedChild(world);
}

bool InstallAdServices(World& world, const AppOptions& options) {
    AdSettings settings;
    std::string error;
    std::string path = world.assetRoot() + "/ads.json";
    if (!AdSettings::Load(path, settings, error)) Log::Warning("Ad settings not loaded (" + error + "); ads use no units");
    // Headless runs and scripted runs both close shows by themselves, since neither can count on a
    // player to do it.
    AdSimulator::Options sim;
    sim.autoClose = options.headless;
    sim.seed = options.seed;
    bool scriptOk = true;
    if (!options.adsFile.empty()) {
        if (AdScript::FromFile(options.adsFile, sim.script, error)) {
            sim.scripted = true;
            sim.autoClose = true;
        } else {
            Log::Error("Ad script not loaded: " + error);
            // Installation still goes on, with unscripted outcomes, so both networks exist; only
            // the returned false tells the caller.
            scriptOk = false;
        }
    }
    auto& service = world.AddService<AdService>(settings);
    auto simulator = std::make_unique<AdSimulator>(world, settings.simulator, std::move(sim));
    // Must precede the move below, which empties `simulator`. The networks stay valid afterwards
    // because the simulator object itself does not move.
    service.SetNetworks(&simulator->a(), &simulator->b());
    service.SetDriver(std::move(simulator));
    return scriptOk;
}

}  // namespace vs
