/*
 * Plays the part of both ad networks for runs without the real SDKs: it answers loads, draws test
 * creatives and banners, and reports rewards, earnings and closes. A load takes its outcome from
 * the script or a random draw and sets a timer; when the frame clock reaches it, the action queues
 * the game's callback in an outbox, which OnAnimate posts through the worker. So callbacks do not
 * run inside the network call that caused them. Both networks share the simulator's clock, outbox
 * and single show slot, so one full-screen ad runs at a time, and they must not outlive the
 * simulator they refer to.
 */
#include "engine/ads/AdSimulator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/content/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vs {

namespace {

// The drawn test creative: a full-screen backdrop that takes every press, the creative art, the "Test ad"
// badge, the network's name, a countdown and the skip/close control.
const char* kCreativeTemplate = R"({"name": "Ad Test Creative", "components": [
  {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5, "sortingOrder": 1000}],
 "children": [
  {"name": "Backdrop", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
     "sizeDelta": [0, 0]}, {"type": "Image", "sprite": null, "color": "#141a26"}]},
  {"name": "Art", "components": [{"type": "RectTransform", "anchorMin": [0.06, 0.16], "anchorMax": [0.94, 0.8],
     "sizeDelta": [0, 0]}, {"type": "Image", "sprite": "sprites/ad_test_creative.svg", "preserveAspect": true},
     {"type": "Button"}]},
  {"name": "Badge", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
     "pivot": [0, 1], "anchoredPosition": [48, -36], "sizeDelta": [520, 90]},
     {"type": "Text", "text": "Test ad", "fontSize": 64, "fontStyle": "Bold", "alignment": "MiddleLeft",
      "color": "#ffd23a"}]},
  {"name": "Network", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
     "pivot": [0, 1], "anchoredPosition": [48, -124], "sizeDelta": [900, 60]},
     {"type": "Text", "text": "", "fontSize": 36, "alignment": "MiddleLeft", "color": "#c9d3e6"}]},
  {"name": "Countdown", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
     "pivot": [0.5, 0], "anchoredPosition": [0, 40], "sizeDelta": [1200, 90]},
     {"type": "Text", "text": "", "fontSize": 52, "fontStyle": "Bold", "alignment": "MiddleCenter",
      "color": "#fff8e6"}]},
  {"name": "CloseButton", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
     "pivot": [1, 1], "anchoredPosition": [-40, -36], "sizeDelta": [240, 100]},
     {"type": "Image", "sprite": null, "color": "#fff8e6e0"}, {"type": "Button"}],
   "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
     "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Text", "text": "Skip", "fontSize": 44,
     "fontStyle": "Bold", "alignment": "MiddleCenter", "color": "#141a26"}]}]}
 ]})";

// A standard banner (320 x 50 in phone points) at the top or bottom centre.
const char* kBannerTemplate = R"({"name": "Ad Test Banner", "components": [
  {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5, "sortingOrder": 999}],
 "children": [
  {"name": "Banner", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
     "pivot": [0.5, 0], "anchoredPosition": [0, 0], "sizeDelta": [640, 100]},
     {"type": "Image", "sprite": "sprites/ad_test_banner.svg"}, {"type": "Button"}],
   "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0.3, 0],
     "anchorMax": [1, 1], "sizeDelta": [-24, 0], "anchoredPosition": [-12, 0]}, {"type": "Text", "text": "",
     "fontSize": 28, "fontStyle": "Bold", "alignment": "MiddleCenter", "color": "#2b2118"}]}]}
 ]})";

Text* TextAt(GameObject* root, const char* path) {
    Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

Button* ButtonAt(GameObject* root, const char* path) {
    Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<Button>() : nullptr;
}

bool IsUnder(const GameObject* object, const GameObject* root) {
    if (!object || !root) return false;
    for (Transform* t = object->transform(); t; t = t->parent()) {
        if (t == root->transform()) return true;
    }
    return false;
}

// A scripted timeout differs from a failure only in the error it gives; the wait before it is
// still the entry's own latency. The caller handles Fill before coming here, so default stands for
// Fail.
AdErrorA LoadErrorA(AdScript::Load load) {
    switch (load) {
        case AdScript::Load::NoFill: return {AdErrorCodeA::kNoFill, "com.google.android.gms.ads", "No fill."};
        case AdScript::Load::Timeout:
            return {AdErrorCodeA::kNetworkError, "com.google.android.gms.ads", "Network error: the request timed out."};
        default: return {AdErrorCodeA::kInternalError, "com.google.android.gms.ads", "Internal error."};
    }
}

}  // namespace

// ---------------------------------------------------------------- network A

class SimulatedAdA final : public FullScreenAdA, public std::enable_shared_from_this<SimulatedAdA> {
  public:
    SimulatedAdA(AdSimulator& sim, AdFormatA format, std::string unit, AdScript::Outcome outcome, int serial)
        : sim_(sim), format_(format), unit_(std::move(unit)), outcome_(outcome), serial_(serial) {}

    AdFormatA format() const override { return format_; }
    bool CanShowAd() const override { return state_ == State::Ready; }
    void SetEvents(FullScreenEventsA events) override {
        std::lock_guard lock(mutex_);
        events_ = std::move(events);
    }
    void Show(std::function<void(AdRewardA)> onReward) override;
    void Destroy() override {
        // A running show is not cut short: the state stays Showing, and destroyed_ is remembered
        // until the closed handler turns it into Destroyed. From other states the ad can no longer
        // be shown.
        if (state_ != State::Showing) state_ = State::Destroyed;
        destroyed_ = true;
    }
    std::string GetResponseInfo() const override {
        return "{ \"ResponseId\": \"test-" + std::to_string(serial_) + "\", \"Adapter\": \"test network A\", \"Unit\": \"" +
               unit_ + "\" }";
    }

  private:
    // Ready is the one state from which Show goes on. It leads to Used when the script makes the
    // show fail, stays Ready when another ad holds the screen, and becomes Showing once the
    // creative is accepted; closing ends in Used or Destroyed.
    enum class State { Ready, Showing, Used, Destroyed };
    FullScreenEventsA Events() const {
        // Copies the handlers under the lock, so they can be called without holding it and a
        // SetEvents in between cannot change them midway.
        std::lock_guard lock(mutex_);
        return events_;
    }
    void FailToShow(AdErrorA error) {
        auto failed = Events().failedToShow;
        if (failed) sim_.Deliver([failed, error] { failed(error); });
    }

    AdSimulator& sim_;
    AdFormatA format_;
    std::string unit_;
    AdScript::Outcome outcome_;
    int serial_;
    State state_ = State::Ready;
    bool destroyed_ = false;
    mutable std::mutex mutex_;
    FullScreenEventsA events_;
};

void SimulatedAdA::Show(std::function<void(AdRewardA)> onReward) {
    if (state_ != State::Ready) {
        FailToShow({AdErrorCodeA::kAdAlreadyUsed, "com.google.android.gms.ads",
                    destroyed_ ? "The ad has been destroyed." : "The ad has already been shown."});
        return;
    }
    // Set before the outcome is looked at, so an ad that fails to show is spent too and a second
    // Show gets the already-used error.
    state_ = State::Used;
    if (outcome_.show == AdScript::Show::FailToShow) {
        FailToShow({AdErrorCodeA::kInternalError, "com.google.android.gms.ads", "The ad could not be shown."});
        return;
    }
    bool rewarded = format_ == AdFormatA::Rewarded || format_ == AdFormatA::RewardedInterstitial;
    const auto& s = sim_.settings();
    AdSimulator::ShowRequest request;
    request.name = std::string("Network A ") +
                   (format_ == AdFormatA::Rewarded               ? "rewarded"
                    : format_ == AdFormatA::RewardedInterstitial ? "rewarded interstitial"
                                                                 : "interstitial");
    request.rewarded = rewarded;
    request.seconds = rewarded ? s.rewardedSeconds : s.interstitialSeconds;
    request.outcome = outcome_;
    // The handlers in the request hold this shared pointer, which keeps the ad alive until the
    // show ends even if the game drops its own. shared_from_this needs an ad owned by a
    // shared_ptr, as the one Load makes.
    std::shared_ptr<SimulatedAdA> self = shared_from_this();
    // The script's amount wins over the settings: an entry with "reward": 3 pays 3, one without it
    // pays rewardAmount, 10 by default. The type comes from the settings in both cases.
    AdRewardA reward{outcome_.reward.value_or(s.rewardAmount), s.rewardType};
    request.earned = [this, self, onReward, reward] {
        if (onReward) sim_.Deliver([onReward, reward] { onReward(reward); });
    };
    // The bool, whether the ad ran its full length, is ignored: the reward goes through its own
    // callback here, and closed says only that the ad is gone.
    request.closed = [this, self](bool) {
        state_ = destroyed_ ? State::Destroyed : State::Used;
        auto closed = Events().closed;
        if (closed) sim_.Deliver(closed);
    };
    // BeginShow refuses while another show is running, whichever network it belongs to. The ad was
    // not used then, so it goes back to Ready and can be shown later.
    if (!sim_.BeginShow(std::move(request))) {
        state_ = State::Ready;
        FailToShow({AdErrorCodeA::kAdAlreadyUsed, "com.google.android.gms.ads", "Another ad is showing."});
        return;
    }
    state_ = State::Showing;
    // Earnings are reported when the impression is recorded, as the start of the show.
    auto paid = Events().paid;
    AdValueA value{s.paidMicros, s.currency};
    if (paid) sim_.Deliver([paid, value] { paid(value); });
}

class SimulatedBannerA final : public BannerViewA {
  public:
    SimulatedBannerA(AdSimulator& sim, std::string unit, BannerPositionA position)
        : sim_(sim), unit_(std::move(unit)), position_(position) {}
    void LoadAd() override;
    void Destroy() override {
        destroyed_ = true;
        loaded_ = false;
        // Updates the drawn banner at once instead of leaving it up until the next frame's check.
        sim_.BannerAChanged();
    }
    bool visible() const { return loaded_ && !destroyed_; }
    BannerPositionA position() const { return position_; }
    const std::string& unit() const { return unit_; }

  private:
    AdSimulator& sim_;
    std::string unit_;
    BannerPositionA position_;
    bool loaded_ = false;
    bool destroyed_ = false;
    // Timers hold a weak pointer to this flag. It expires with the view, which tells a late load
    // that its raw `this` is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    friend class SimulatedAdNetworkA;

  public:
    ~SimulatedBannerA() override { *alive_ = false; }
};

class SimulatedAdNetworkA final : public AdNetworkA {
  public:
    explicit SimulatedAdNetworkA(AdSimulator& sim) : sim_(sim) {}

    void Initialize(std::function<void()> onComplete) override {
        // Three cases: a caller after completion is answered with the next delivery, one during
        // initialization joins the waiting list, and the first one also starts the timer. With
        // Never in the script the timer is not set, so the list is kept and nobody is called.
        if (ready_) {
            if (onComplete) sim_.Deliver(onComplete);
            return;
        }
        if (onComplete) waiting_.push_back(std::move(onComplete));
        if (initializing_) return;
        initializing_ = true;
        if (sim_.options().script.initA == AdScript::Init::Never) return;
        sim_.After(sim_.settings().initializeSeconds, [this] {
            ready_ = true;
            for (auto& callback : waiting_) sim_.Deliver(callback);
            waiting_.clear();
        });
    }
    void SetTestDeviceIds(std::vector<std::string> ids) override { testDevices_ = std::move(ids); }

    void Load(AdFormatA format, const std::string& adUnitId, FullScreenLoadResultA result) override {
        // The outcome is taken when the load is called, not when it ends, so script entries follow
        // the order of the calls even if a later load has a shorter latency. An empty unit id uses
        // up an entry as well.
        AdScript::Outcome outcome = sim_.Next(std::string("A:") + AdFormatAName(format));
        if (adUnitId.empty()) outcome.load = AdScript::Load::Fail;
        float seconds = outcome.loadSeconds.value_or(sim_.settings().loadSeconds);
        int serial = ++serial_;
        sim_.After(seconds, [this, format, adUnitId, result, outcome, serial] {
            if (!result) return;
            if (adUnitId.empty()) {
                AdErrorA error{AdErrorCodeA::kInvalidRequest, "com.google.android.gms.ads", "Invalid ad unit id."};
                sim_.Deliver([result, error] { result(nullptr, error); });
            } else if (outcome.load == AdScript::Load::Fill) {
                auto ad = std::make_shared<SimulatedAdA>(sim_, format, adUnitId, outcome, serial);
                sim_.Deliver([result, ad] { result(ad, std::nullopt); });
            } else {
                AdErrorA error = LoadErrorA(outcome.load);
                sim_.Deliver([result, error] { result(nullptr, error); });
            }
        });
    }

    std::shared_ptr<BannerViewA> CreateBannerView(const std::string& adUnitId, BannerSizeA,
                                                  BannerPositionA position) override {
        auto view = std::make_shared<SimulatedBannerA>(sim_, adUnitId, position);
        banners_.push_back(view);
        ++bannerViews_;
        return view;
    }

    // The newest banner that is loaded and not destroyed.
    std::shared_ptr<SimulatedBannerA> VisibleBanner() {
        // The list holds weak pointers because callers own their views; those the game has dropped
        // are swept here, as nothing else removes them. The search then runs from the back, where
        // the latest views are.
        std::erase_if(banners_, [](const std::weak_ptr<SimulatedBannerA>& w) { return w.expired(); });
        for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
            auto view = it->lock();
            if (view && view->visible()) return view;
        }
        return nullptr;
    }

    int bannerViews_ = 0;
    const std::vector<std::string>& testDevices() const { return testDevices_; }

  private:
    AdSimulator& sim_;
    bool ready_ = false;
    bool initializing_ = false;
    int serial_ = 0;
    std::vector<std::function<void()>> waiting_;
    std::vector<std::string> testDevices_;
    std::vector<std::weak_ptr<SimulatedBannerA>> banners_;
};

void SimulatedBannerA::LoadAd() {
    if (destroyed_) return;
    AdScript::Outcome outcome = sim_.Next("A:banner");
    std::weak_ptr<bool> alive = alive_;
    sim_.After(outcome.loadSeconds.value_or(sim_.settings().loadSeconds), [this, alive, outcome] {
        // Both checks are needed: the view may be gone, or still held but destroyed while the load
        // was under way. alive is tested first because destroyed_ cannot be read from a view that
        // is gone.
        if (alive.expired() || destroyed_) return;
        ++sim_.bannerALoads_;
        // A failed refresh keeps showing the banner that was there.
        if (outcome.load == AdScript::Load::Fill) loaded_ = true;
        sim_.BannerAChanged();
    });
}

// ---------------------------------------------------------------- network B

class SimulatedAdNetworkB final : public AdNetworkB {
  public:
    explicit SimulatedAdNetworkB(AdSimulator& sim) : sim_(sim) {}

    bool IsInitialized() const override { return ready_; }
    bool IsSupported() const override { return sim_.options().script.initB != AdScript::Init::Unsupported; }

    void Initialize(const std::string& gameId, bool, InitializationListenerB listener) override {
        if (ready_ || initializing_) return;  // the SDK starts once per run
        initializing_ = true;
        AdScript::Init how = sim_.options().script.initB;
        if (how == AdScript::Init::Never) return;
        sim_.After(sim_.settings().initializeSeconds, [this, gameId, how, listener] {
            // Cleared for both endings: after a failure the game may call Initialize again, while
            // after success ready_ blocks it. An empty game id is reported as the caller's error,
            // ahead of any scripted failure.
            initializing_ = false;
            if (gameId.empty() || how != AdScript::Init::Completes) {
                auto kind = gameId.empty() ? InitializationErrorB::InvalidArgument : InitializationErrorB::InternalError;
                std::string message = gameId.empty() ? "Game id is empty" : "Initialization failed";
                if (listener.failed) sim_.Deliver([failed = listener.failed, kind, message] { failed(kind, message); });
                return;
            }
            ready_ = true;
            if (listener.completed) sim_.Deliver(listener.completed);
        });
    }

    void Load(const std::string& unit, LoadListenerB listener) override {
        AdScript::Outcome outcome = sim_.Next("B:" + unit);
        float seconds = ready_ ? outcome.loadSeconds.value_or(sim_.settings().loadSeconds) : 0.f;
        // Readiness is judged at the call. A load made too early fails without latency, on the
        // next timer run, even if initialization completes in the meantime.
        bool ready = ready_;
        sim_.After(seconds, [this, unit, listener, outcome, ready] {
            if (!ready) return FailLoad(listener, unit, LoadErrorB::InitializeFailed, "Network B is not initialized");
            if (unit.empty()) return FailLoad(listener, unit, LoadErrorB::InvalidArgument, "Placement id is empty");
            switch (outcome.load) {
                case AdScript::Load::Fill:
                    // One filled ad is kept per unit; a second fill before a show replaces the
                    // first.
                    loaded_[unit] = outcome;
                    if (listener.loaded) sim_.Deliver([loaded = listener.loaded, unit] { loaded(unit); });
                    return;
                case AdScript::Load::NoFill:
                    return FailLoad(listener, unit, LoadErrorB::NoFill, "No fill for placement " + unit);
                case AdScript::Load::Timeout:
                    return FailLoad(listener, unit, LoadErrorB::Timeout, "Load request timed out");
                case AdScript::Load::Fail:
                    return FailLoad(listener, unit, LoadErrorB::InternalError, "Internal error");
            }
        });
    }

    void Show(const std::string& unit, ShowListenerB listener) override {
        auto fail = [this, unit, listener](ShowErrorB kind, std::string message) {
            if (listener.failed) {
                sim_.Deliver([failed = listener.failed, unit, kind, message] { failed(unit, kind, message); });
            }
        };
        if (!ready_) return fail(ShowErrorB::NotInitialized, "Network B is not initialized");
        auto it = loaded_.find(unit);
        if (it == loaded_.end()) return fail(ShowErrorB::NotReady, "Placement " + unit + " is not ready");
        // The outcome is copied out before the erase, which invalidates `it`. From here the load
        // is spent, whatever becomes of the show.
        AdScript::Outcome outcome = it->second;
        loaded_.erase(it);  // one show per load
        if (outcome.show == AdScript::Show::FailToShow) return fail(ShowErrorB::VideoPlayerError, "Video player error");
        // The format is told from the unit's name, with case: "Rewarded_Android" runs for
        // rewardedSeconds, "Interstitial_Android" for interstitialSeconds.
        bool rewarded = unit.find("Rewarded") != std::string::npos;
        AdSimulator::ShowRequest request;
        request.name = "Network B " + unit;
        request.rewarded = rewarded;
        request.seconds = rewarded ? sim_.settings().rewardedSeconds : sim_.settings().interstitialSeconds;
        request.outcome = outcome;
        // No `earned` handler is set, because this network has no separate reward callback: the
        // game learns from the completion state whether the creative ran its full length
        // (Completed) or was closed before that (Skipped).
        request.closed = [this, unit, listener](bool completed) {
            auto state = completed ? ShowCompletionStateB::Completed : ShowCompletionStateB::Skipped;
            if (listener.completed) {
                sim_.Deliver([done = listener.completed, unit, state] { done(unit, state); });
            }
        };
        request.clicked = [this, unit, listener] {
            if (listener.clicked) sim_.Deliver([clicked = listener.clicked, unit] { clicked(unit); });
        };
        if (!sim_.BeginShow(std::move(request))) return fail(ShowErrorB::AlreadyShowing, "Another ad is showing");
        if (listener.started) sim_.Deliver([started = listener.started, unit] { started(unit); });
    }

    void SetBannerPosition(BannerPositionB position) override { position_ = position; }

    void LoadBanner(const std::string& unit, BannerLoadOptionsB options) override {
        AdScript::Outcome outcome = sim_.Next("B:banner");
        bool ready = ready_;
        float seconds = ready ? outcome.loadSeconds.value_or(sim_.settings().loadSeconds) : 0.f;
        sim_.After(seconds, [this, unit, options, outcome, ready] {
            ++sim_.bannerBLoads_;
            std::string message;
            // An empty message stands for success. The checks form one chain, so the first cause
            // that applies is the one reported.
            if (!ready) message = "Network B is not initialized";
            else if (unit.empty()) message = "Banner placement id is empty";
            else if (outcome.load == AdScript::Load::NoFill) message = "No fill for banner " + unit;
            else if (outcome.load != AdScript::Load::Fill) message = "Banner load failed: internal error";
            if (!message.empty()) {
                if (options.error) sim_.Deliver([error = options.error, message] { error(message); });
                return;
            }
            bannerUnit_ = unit;
            bannerLoaded_ = true;
            if (options.loaded) sim_.Deliver(options.loaded);
            Announce();
        });
    }

    void ShowBanner(const std::string& unit, BannerShowOptionsB options) override {
        wanted_ = true;
        wantedUnit_ = unit;
        showOptions_ = std::move(options);
        announced_ = false;
        Announce();
    }

    void HideBanner() override {
        if (!wanted_) return;
        wanted_ = false;
        // hidden is reported only if shown was, so a banner hidden before its load finished gives
        // neither.
        if (announced_ && showOptions_.hidden) sim_.Deliver(showOptions_.hidden);
        announced_ = false;
    }

    bool IsBannerLoaded() const override { return bannerLoaded_; }

    // The loaded unit has to be the one asked for: if one unit is loaded and another is wanted,
    // nothing is drawn.
    bool bannerVisible() const { return wanted_ && bannerLoaded_ && bannerUnit_ == wantedUnit_; }
    BannerPositionB position() const { return position_; }
    void BannerClicked() {
        if (showOptions_.clicked) sim_.Deliver(showOptions_.clicked);
    }

  private:
    void FailLoad(const LoadListenerB& listener, const std::string& unit, LoadErrorB kind, const std::string& message) {
        if (listener.failed) {
            sim_.Deliver([failed = listener.failed, unit, kind, message] { failed(unit, kind, message); });
        }
    }
    // Reports shown once per ShowBanner call, when wanted and loaded first hold together. Both
    // ShowBanner and LoadBanner call it because either can come last.
    void Announce() {
        if (!bannerVisible() || announced_) return;
        announced_ = true;
        if (showOptions_.shown) sim_.Deliver(showOptions_.shown);
    }

    AdSimulator& sim_;
    bool ready_ = false;
    bool initializing_ = false;
    std::map<std::string, AdScript::Outcome> loaded_;
    BannerPositionB position_ = BannerPositionB::BottomCenter;
    std::string bannerUnit_;
    std::string wantedUnit_;
    bool bannerLoaded_ = false;
    bool wanted_ = false;
    bool announced_ = false;
    BannerShowOptionsB showOptions_;
};

// ---------------------------------------------------------------- the simulator

AdSimulator::AdSimulator(World& world, AdSettings::Simulator settings, Options options)
    : world_(world),
      settings_(std::move(settings)),
      options_(std::move(options)),
      random_(options_.seed),
      a_(std::make_unique<SimulatedAdNetworkA>(*this)),
      b_(std::make_unique<SimulatedAdNetworkB>(*this)) {
    world_.templates().AddFromText("Ad Test Creative", kCreativeTemplate);
    world_.templates().AddFromText("Ad Test Banner", kBannerTemplate);
}

AdSimulator::~AdSimulator() { worker_.Flush(); }

AdNetworkA& AdSimulator::a() { return *a_; }
AdNetworkB& AdSimulator::b() { return *b_; }

void AdSimulator::After(float seconds, std::function<void()> action) {
    // A negative delay counts as 0. Even then the action waits for RunTimers, and timerOrder_
    // keeps actions due at the same moment in the order they were asked for.
    timers_.push_back({clock_ + std::max(0.f, seconds), timerOrder_++, std::move(action)});
}

void AdSimulator::Deliver(std::function<void()> callback) { outbox_.push_back(std::move(callback)); }

AdScript::Outcome AdSimulator::Next(const std::string& key) {
    if (options_.scripted) return options_.script.Next(key);
    AdScript::Outcome outcome;
    // With a fillRate of 0.7 a draw of 0.65 fills and one of 0.85 does not; a rate of 0 never
    // fills, and at 1 no number is drawn. The generator is seeded from the options, so a run with
    // the same seed and the same order of loads gets the same fills.
    if (settings_.fillRate < 1.f) {
        std::uniform_real_distribution<float> draw(0.f, 1.f);
        if (draw(random_) >= settings_.fillRate) outcome.load = AdScript::Load::NoFill;
    }
    return outcome;
}

bool AdSimulator::BeginShow(ShowRequest request) {
    if (show_) return false;
    show_ = std::make_unique<Show>();
    show_->request = std::move(request);
    UpdateCreative();
    return true;
}

std::string AdSimulator::creativeName() const { return show_ ? show_->request.name : std::string(); }

float AdSimulator::creativeSecondsLeft() const {
    return show_ ? std::max(0.f, show_->request.seconds - show_->elapsed) : 0.f;
}

// Closing before the full length leaves earned false, so network A sends no reward and network B
// reports Skipped.
void AdSimulator::CloseCreative() {
    if (show_) FinishShow();
}

void AdSimulator::ClickCreative() {
    // Only network B sets a clicked handler; a press on the art of a network A ad does nothing.
    if (show_ && show_->request.clicked) show_->request.clicked();
}

bool AdSimulator::bannerAShown() const { return a_->VisibleBanner() != nullptr; }
bool AdSimulator::bannerBShown() const { return b_->bannerVisible(); }

void AdSimulator::BannerAChanged() { UpdateBanners(); }

void AdSimulator::OnInput(World&) {
    InputService* input = InputService::Current();
    if (!input) return;
    const InputState& in = input->state();
    bool held = in.buttonHeld[0] || !in.touches.empty();
    // A press that starts on a banner is kept from the game until it is released. tapBegan is
    // tested again below because a quick tap may begin and end in one frame, with held already
    // false; the flag then lasts one more frame. Blocking comes before clearing, so the release
    // frame is blocked as well.
    if (in.tapBegan && PointerOnBanner()) swallowing_ = true;
    if (show_ || swallowing_) input->BlockGameInputThisFrame();
    if (swallowing_ && !held && !in.tapBegan) swallowing_ = false;
}

bool AdSimulator::PointerOnBanner() const {
    EventSystem* events = EventSystem::Current();
    InputService* input = InputService::Current();
    if (!events || !input || (!bannerAObject_ && !bannerBObject_)) return false;
    // Takes the topmost hit, so a press on UI drawn above a banner does not count as a press on
    // the banner.
    Graphic* hit = events->RaycastTop(input->state().pointerPosition);
    GameObject* object = hit ? hit->gameObject() : nullptr;
    return IsUnder(object, bannerAObject_.get()) || IsUnder(object, bannerBObject_.get());
}

void AdSimulator::OnAnimate(World&, float, float unscaledDt) {
    // Unscaled time keeps ads running while the game's time is slowed or stopped. Timers go first,
    // then the show, so what both deliver is in the outbox before it is posted below.
    clock_ += unscaledDt;
    RunTimers();
    AdvanceShow(unscaledDt);
    UpdateBanners();
    // Everything that fell due since the last frame step 7 reaches the MainThreadQueue before the next
    // frame drains it, whenever the network was called.
    for (auto& callback : outbox_) worker_.Post(std::move(callback));
    outbox_.clear();
    worker_.Flush();
}

void AdSimulator::RunTimers() {
    // Timers started by a timer wait for the next frame, so the list is taken first.
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        // The small margin lets a timer fire on the frame that reaches it up to rounding;
        // otherwise a sum of frame times that falls just short would cost a whole extra frame.
        if (it->due <= clock_ + 1e-6) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    // Due time first, then order of request: two timers due at 1.2 run in the order they were set,
    // and one due at 1.1 goes before both.
    std::sort(due.begin(), due.end(), [](const Timer& x, const Timer& y) {
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    for (Timer& t : due) t.action();
}

void AdSimulator::AdvanceShow(float unscaledDt) {
    if (!show_) return;
    Show& s = *show_;
    s.elapsed += unscaledDt;
    // A show scripted as ClosedEarly never earns, even if its closeAfter lies past the ad's
    // length.
    bool mayEarn = s.request.outcome.show != AdScript::Show::ClosedEarly;
    // earned also marks the full view of an ad without a reward, since it changes the labels and
    // the state network B reports. It is set before the close check, so when both fall in one
    // frame the reward is delivered ahead of closed.
    if (!s.earned && mayEarn && s.elapsed >= s.request.seconds - 1e-4f) {
        s.earned = true;
        if (s.request.rewarded && s.request.earned) s.request.earned();
    }
    if (options_.autoClose) {
        // A scripted closeAfter wins. Otherwise a completed 5 second ad closes at 5.5 and one
        // closed early at min(1, 2.5) = 1; a 1 second ad closed early ends at 0.5.
        float closeAt = s.request.outcome.closeAfter.value_or(
            mayEarn ? s.request.seconds + 0.5f : std::min(1.f, s.request.seconds * 0.5f));
        if (s.elapsed >= closeAt - 1e-4f) {
            FinishShow();
            // FinishShow has deleted the object `s` refers to, so nothing below may run.
            return;
        }
    }
    UpdateCreative();
}

void AdSimulator::FinishShow() {
    // show_ is emptied first, so the slot is free by the time the closed handler runs, while the
    // local keeps the request alive for it.
    std::unique_ptr<Show> s = std::move(show_);
    // The press that closed the creative belongs to it, not to the game that shows again under it.
    swallowing_ = true;
    if (creative_) world_.Destroy(creative_.get());
    creative_.reset();
    if (s->request.closed) s->request.closed(s->earned);
}

void AdSimulator::UpdateCreative() {
    if (!show_) return;
    if (!creative_) {
        // Built on the first call of a show; later calls only refresh the texts. If the template
        // gives no object, the show's clock still runs on and the next call tries again.
        creative_ = world_.Instantiate(Template{"Ad Test Creative"});
        if (!creative_) return;
        if (Button* close = ButtonAt(creative_.get(), "CloseButton")) close->onClick.AddListener([this] { CloseCreative(); });
        if (Button* art = ButtonAt(creative_.get(), "Art")) art->onClick.AddListener([this] { ClickCreative(); });
        if (Text* network = TextAt(creative_.get(), "Network")) network->text = show_->request.name;
    }
    const Show& s = *show_;
    // Rounds up, so the countdown shows 5 with 4.2 seconds left and reaches 0 only at the end. The
    // margin keeps rounding noise from showing one too many: 3.00005 gives 3, not 4.
    int left = static_cast<int>(std::ceil(std::max(0.f, s.request.seconds - s.elapsed) - 1e-4f));
    std::string countdown;
    if (s.request.rewarded) countdown = s.earned ? "Reward earned - close the ad" : "Reward in " + std::to_string(left) + " s";
    else countdown = s.earned ? "You can close the ad" : "Ad ends in " + std::to_string(left) + " s";
    if (Text* text = TextAt(creative_.get(), "Countdown"); text && text->text != countdown) text->text = countdown;
    const char* label = s.earned ? "Close" : "Skip";
    if (Text* text = TextAt(creative_.get(), "CloseButton/Label"); text && text->text != label) text->text = label;
}

Ref<GameObject> AdSimulator::BuildBanner(bool top, const std::string& label, std::function<void()> onClick) {
    GameObject* root = world_.Instantiate(Template{"Ad Test Banner"});
    if (!root) return {};
    // The template sits at the bottom centre. Anchors and pivot move to the top edge together, so
    // the banner hangs down from that edge instead of reaching past it.
    if (Transform* banner = root->transform()->Find("Banner"); banner && top) {
        if (auto* rect = banner->gameObject()->GetComponent<RectTransform>()) {
            rect->SetAnchorMin({0.5f, 1.f});
            rect->SetAnchorMax({0.5f, 1.f});
            rect->SetPivot({0.5f, 1.f});
        }
    }
    if (Text* text = TextAt(root, "Banner/Label")) text->text = label;
    if (Button* button = ButtonAt(root, "Banner"); button && onClick) button->onClick.AddListener(std::move(onClick));
    return root;
}

// Compares what should be visible with what is drawn and acts only on a difference, so it can run
// each frame and on a change in between. The position is read when the object is built.
void AdSimulator::UpdateBanners() {
    bool showA = a_->VisibleBanner() != nullptr;
    if (showA && !bannerAObject_) {
        bool top = a_->VisibleBanner()->position() == BannerPositionA::Top;
        bannerAObject_ = BuildBanner(top, "Test banner - network A", {});
    } else if (!showA && bannerAObject_) {
        world_.Destroy(bannerAObject_.get());
        bannerAObject_.reset();
    }
    bool showB = b_->bannerVisible();
    if (showB && !bannerBObject_) {
        BannerPositionB p = b_->position();
        bool top = p == BannerPositionB::TopLeft || p == BannerPositionB::TopCenter || p == BannerPositionB::TopRight;
        // Clicks are passed on for network B only; network A's banner is built with an empty
        // handler, which BuildBanner leaves unattached.
        bannerBObject_ = BuildBanner(top, "Test banner - network B", [this] { b_->BannerClicked(); });
    } else if (!showB && bannerBObject_) {
        world_.Destroy(bannerBObject_.get());
        bannerBObject_.reset();
    }
}

}  // namespace vs
