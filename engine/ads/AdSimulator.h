#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/ads/AdNetworkA.h"
#include "engine/ads/AdNetworkB.h"
#include "engine/ads/AdScript.h"
#include "engine/ads/AdSettings.h"
#include "engine/ads/CallbackThread.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldService.h"

namespace vs {

class World;
class SimulatedAdNetworkA;
class SimulatedAdNetworkB;
class SimulatedBannerA;

// The test networks of desktop and web builds, behaving as the real SDKs' test modes do: initialise and
// load answer after a latency (real seconds), loads fill or fail as the settings' fill rate or a script
// says, and every callback is delivered on a worker thread. A shown ad draws a full-screen test creative
// over the game ("Test ad", a countdown, a skip/close control; a rewarded view earns only when its
// countdown has run out) and the game under it gets no input; banners draw at the top or bottom centre
// and a press on one goes to the banner, not the game.
//
// Deliveries are handed to the worker at frame step 7 and waited for before the step ends, so each
// callback is in the MainThreadQueue by the next frame: headless runs stay deterministic, and the
// behaviours still see real cross-thread delivery.
//
// Driven by the AdService (frame steps 2 and 7); owns both networks; main thread only apart from the
// worker. The creatives are interface objects of the active scene, rebuilt after a scene load.
class AdSimulator final : public WorldService {
  public:
    struct Options {
        bool scripted = false;   // outcomes come from `script`, else from the fill rate
        bool autoClose = false;  // shows close by themselves (headless runs, scripts)
        AdScript script;
        uint32_t seed = 0;
    };

    AdSimulator(World& world, AdSettings::Simulator settings, Options options);
    ~AdSimulator() override;

    AdNetworkA& a();
    AdNetworkB& b();

    void OnInput(World& world) override;
    void OnAnimate(World& world, float dt, float unscaledDt) override;

    // --- what a player (or a test) sees and does ---
    bool creativeShown() const { return show_ != nullptr; }
    // "Network A rewarded" and the like; empty when nothing shows.
    std::string creativeName() const;
    float creativeSecondsLeft() const;
    // The creative's skip/close control and a click on its body.
    void CloseCreative();
    void ClickCreative();
    bool bannerAShown() const;
    bool bannerBShown() const;
    int bannerALoads() const { return bannerALoads_; }
    int bannerBLoads() const { return bannerBLoads_; }
    const AdSettings::Simulator& settings() const { return settings_; }

    // --- used by the two networks ---
    struct ShowRequest {
        std::string name;  // "Network A rewarded"
        bool rewarded = false;
        float seconds = 0.f;
        AdScript::Outcome outcome;
        std::function<void()> earned;                // countdown ran out on a view that pays
        std::function<void(bool completed)> closed;  // the creative went away
        std::function<void()> clicked;
    };
    // False when a creative is already showing.
    bool BeginShow(ShowRequest request);
    // Runs `action` on the main thread after `seconds` of real time (0: at the next frame step 7).
    void After(float seconds, std::function<void()> action);
    // Queues a network callback for the worker thread (handed over at the next frame step 7).
    void Deliver(std::function<void()> callback);
    // The next outcome for "A:<format>" or "B:<unit>".
    AdScript::Outcome Next(const std::string& key);
    const Options& options() const { return options_; }
    void BannerAChanged();
    long deliveries() const { return worker_.delivered(); }
    // The worker is idle between frames (every delivery is waited for at step 7).
    void OnForkedChild(World&) override { worker_.RestartInForkedChild(); }

  private:
    struct Timer {
        double due;
        uint64_t order;
        std::function<void()> action;
    };
    struct Show {
        ShowRequest request;
        float elapsed = 0.f;
        bool earned = false;
    };

    void RunTimers();
    void AdvanceShow(float unscaledDt);
    void FinishShow();
    void UpdateCreative();
    void UpdateBanners();
    Ref<GameObject> BuildBanner(bool top, const std::string& label, std::function<void()> onClick);
    bool PointerOnBanner() const;

    World& world_;
    AdSettings::Simulator settings_;
    Options options_;
    std::mt19937 random_;
    double clock_ = 0.0;
    uint64_t timerOrder_ = 0;
    std::vector<Timer> timers_;
    std::vector<std::function<void()>> outbox_;  // callbacks for the worker at the next frame step 7
    std::unique_ptr<Show> show_;
    Ref<GameObject> creative_;
    Ref<GameObject> bannerAObject_;
    Ref<GameObject> bannerBObject_;
    bool swallowing_ = false;
    int bannerALoads_ = 0;
    int bannerBLoads_ = 0;
    std::unique_ptr<SimulatedAdNetworkA> a_;
    std::unique_ptr<SimulatedAdNetworkB> b_;
    CallbackThread worker_;  // last: joined first, while everything its jobs may touch still exists

    friend class SimulatedAdNetworkA;
    friend class SimulatedAdNetworkB;
    friend class SimulatedBannerA;
};

}  // namespace vs
