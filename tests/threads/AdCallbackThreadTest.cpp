#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/ads/MainThreadCallback.h"
#include "engine/content/TypeRegistry.h"
#include "game/ads/AdmobRewaededAd.h"
#include "game/ads/RewardedAdsButton.h"
#include "tests/support/TestWorld.h"

// Ad networks call back on threads of their own. These tests fire callbacks from several threads at once
// while the game runs frames; built on their own and run under ThreadSanitizer by `scripts/test --tsan`.
namespace vs::test {
namespace {

constexpr int kThreads = 4;
constexpr int kCallsPerThread = 300;

// Records, on the main thread, which producer sent what.
class CallbackProbe final : public Behaviour {
  public:
    std::thread::id mainThread = std::this_thread::get_id();
    std::map<int, std::vector<int>> received;  // producer -> sequence numbers in arrival order
    int offMainThread = 0;
    void Record(int producer, int sequence) {
        if (std::this_thread::get_id() != mainThread) ++offMainThread;
        received[producer].push_back(sequence);
    }
};

// Network B as a recorder: keeps the listeners the behaviours hand over, for the test's threads to call.
class RecordingNetworkB final : public AdNetworkB {
  public:
    bool IsInitialized() const override { return true; }
    bool IsSupported() const override { return true; }
    void Initialize(const std::string&, bool, InitializationListenerB) override {}
    void Load(const std::string&, LoadListenerB listener) override { load = std::move(listener); }
    void Show(const std::string&, ShowListenerB listener) override { show = std::move(listener); }
    void SetBannerPosition(BannerPositionB) override {}
    void LoadBanner(const std::string&, BannerLoadOptionsB) override {}
    void ShowBanner(const std::string&, BannerShowOptionsB) override {}
    void HideBanner() override {}
    bool IsBannerLoaded() const override { return false; }

    LoadListenerB load;
    ShowListenerB show;
};

void RegisterProbe() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry::Instance().Register<CallbackProbe>("TestCallbackProbe");
}

// Runs frames on this thread until every producer has finished, then one more to drain the queue.
template <class Fire>
void FireWhileRunning(TestWorld& tw, Fire fire) {
    std::atomic<int> finished{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < kThreads; ++p) {
        producers.emplace_back([&, p] {
            for (int i = 0; i < kCallsPerThread; ++i) fire(p, i);
            ++finished;
        });
    }
    while (finished.load() < kThreads) tw.Step();
    for (auto& t : producers) t.join();
    tw.Step();
}

TEST(AdCallbackThreads, EveryCallbackRunsOnceOnTheMainThreadInEachSendersOrder) {
    RegisterProbe();
    TestWorld tw;
    ASSERT_TRUE(tw.LoadText(R"({"objects": [{"name": "Probe", "components": [{"type": "TestCallbackProbe"}]}]})"));
    auto* probe = tw->Find("Probe")->GetComponent<CallbackProbe>();
    auto callback = OnMainThread<int, int>(probe, [probe](int producer, int sequence) { probe->Record(producer, sequence); });
    FireWhileRunning(tw, [&](int p, int i) { callback(p, i); });
    EXPECT_EQ(probe->offMainThread, 0);
    ASSERT_EQ(probe->received.size(), static_cast<size_t>(kThreads));
    std::vector<int> expected(kCallsPerThread);
    for (int i = 0; i < kCallsPerThread; ++i) expected[static_cast<size_t>(i)] = i;
    for (const auto& [producer, sequence] : probe->received) EXPECT_EQ(sequence, expected) << "producer " << producer;
}

TEST(AdCallbackThreads, CallbacksForADestroyedBehaviourAreDroppedAtAnyMoment) {
    RegisterProbe();
    TestWorld tw;
    ASSERT_TRUE(tw.LoadText(R"({"objects": [{"name": "Probe", "components": [{"type": "TestCallbackProbe"}]}]})"));
    auto* probe = tw->Find("Probe")->GetComponent<CallbackProbe>();
    std::atomic<int> handled{0};
    auto callback = OnMainThread<int>(probe, [&handled](int) { ++handled; });
    std::atomic<int> finished{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < kThreads; ++p) {
        producers.emplace_back([&] {
            for (int i = 0; i < kCallsPerThread; ++i) callback(i);
            ++finished;
        });
    }
    tw.Step(3);
    tw->Destroy(probe->gameObject());
    tw.Step();  // a destroy is deferred to the end of the frame; callbacks drained before it still count
    while (finished.load() < kThreads) tw.Step();
    for (auto& t : producers) t.join();
    int atDestroy = handled.load();
    tw.Step(2);
    EXPECT_EQ(handled.load(), atDestroy);
    EXPECT_LE(handled.load(), kThreads * kCallsPerThread);
}

// The real behaviour of network B under a storm of load and show callbacks from several threads.
TEST(AdCallbackThreads, RewardedAdsButtonHandlesEveryConcurrentCallbackExactlyOnce) {
    TestWorld tw;
    RecordingNetworkB network;
    AdService* service = tw->GetService<AdService>();
    AdNetworkA* keptA = service->a();
    AdNetworkB* keptB = service->b();
    service->SetNetworks(keptA, &network);
    ASSERT_TRUE(tw.LoadText(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": "Watch", "name": "Watch", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]},
      {"name": "Ads", "components": [{"type": "RewardedAdsButton", "_showAdButton": "#Watch"}]}]})"));
    RewardedAdsButton* ads = RewardedAdsButton::Instance.get();
    ads->LoadAd();
    ads->ShowAd();
    ASSERT_TRUE(network.load.loaded && network.show.completed && network.show.failed);
    LoadListenerB load = network.load;
    ShowListenerB show = network.show;
    FireWhileRunning(tw, [&](int p, int i) {
        if (p % 2 == 0) load.loaded(i % 2 ? "Rewarded_Android" : "Other_Unit");
        else show.completed("Rewarded_Android", ShowCompletionStateB::Skipped);
    });
    int perKind = kThreads / 2 * kCallsPerThread;
    EXPECT_EQ(tw.log().Count("Ad Loaded: Rewarded_Android") + tw.log().Count("Ad Loaded: Other_Unit"), perKind);
    EXPECT_EQ(tw.log().Count("Ad not completed, state: SKIPPED"), perKind);
    EXPECT_EQ(tw->Find("Watch")->GetComponent<Button>()->onClick.listenerCount(), 1);
    service->SetNetworks(keptA, keptB);
}

}  // namespace
}  // namespace vs::test
