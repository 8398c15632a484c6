/*
 * Steps a small world through frames and compares what its hooks logged, which references still
 * hold and which routines remain. Scene text or direct calls set up the objects, tw.Step or
 * tw.StepSeconds moves time on, and the log is read as plain strings. Many checks sit on both
 * sides of a step, because destroying, scene loading and posted work take effect inside a frame
 * and not at the call. Probe::logUpdates and the time scale are static, so a test that changes
 * them puts them back before it ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

#include "engine/core/World.h"
#include "tests/core/CoreTestTypes.h"
#include "tests/support/TestWorld.h"

namespace vs::test {
namespace {

class WorldTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so this registration runs again every time
    // and must tolerate repeats. The member tw is built before this body runs, yet the types are
    // known before a test body loads scene text that names "Probe".
    WorldTest() { RegisterCoreTestTypes(); }
    // Keeps only the text of each log line, in order, so a comparison with a list fails on an
    // extra, missing or reordered line.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const auto& l : tw.log().Lines()) out.push_back(l.text);
        return out;
    }
    TestWorld tw;
};

TEST_F(WorldTest, LifecycleOrderAwakeAtCreationStartBeforeUpdateDestroyAtEndOfFrame) {
    // The flag is static and outlives this test. It is cleared again further down, because other
    // tests compare whole logs that leave no room for Update lines.
    Probe::logUpdates = true;
    GameObject* go = tw->CreateGameObject("A");
    go->AddComponent<Probe>();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    tw.Step();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update"}));
    tw.log().Clear();
    tw->Destroy(go);
    EXPECT_EQ(go->name, "A");  // still readable in the frame of the destroy
    EXPECT_TRUE(go->isDestroying());
    // The destroyed object still gets its Update in this frame. OnDisable and then OnDestroy
    // follow at the end of it.
    tw.Step();
    Probe::logUpdates = false;
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A.Update", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(WorldTest, RefIsEmptyAfterDestroyAndAfterSceneLoad) {
    ASSERT_TRUE(tw.LoadText(R"({"objects": [{"name": "Kept"}, {"name": "Gone"}]})"));
    Ref<GameObject> gone = tw->Find("Gone");
    Ref<GameObject> kept = tw->Find("Kept");
    // A reference to a component has to empty along with the object that owns it, not just
    // references to the object itself.
    Ref<Transform> keptTransform = kept->transform();
    ASSERT_TRUE(gone);
    tw->Destroy(gone.get());
    EXPECT_TRUE(gone);  // not before the end of the frame
    tw.Step();
    EXPECT_FALSE(gone);
    EXPECT_TRUE(kept);
    ASSERT_TRUE(tw.LoadText(R"({"objects": []})", "Other"));
    EXPECT_FALSE(kept);
    EXPECT_FALSE(keptTransform);
}

TEST_F(WorldTest, DontDestroyOnLoadAndStaticsSurviveASceneLoad) {
    static int counter = 0;
    // Set here and not left to the initialiser, since a function static keeps its value if the
    // test runs twice in one process. 41 plus the one increment gives 42.
    counter = 41;
    ASSERT_TRUE(tw.LoadText(R"({"objects": [{"name": "Music", "children": [{"name": "Track"}]}, {"name": "Level"}]})"));
    Ref<GameObject> music = tw->Find("Music");
    tw->DontDestroyOnLoad(tw->Find("Track"));  // a child keeps its whole root alive
    Ref<GameObject> level = tw->Find("Level");
    tw->scenes().LoadScene("Sample");
    EXPECT_TRUE(level);  // applied at the end of the frame
    tw.Step();
    ++counter;
    EXPECT_TRUE(music);
    EXPECT_TRUE(tw->Find("Track"));
    EXPECT_FALSE(level);
    EXPECT_EQ(tw->scenes().activeName(), "Sample");
    EXPECT_EQ(counter, 42);
}

TEST_F(WorldTest, FindByTagReturnsActiveObjectsInFileOrder) {
    ASSERT_TRUE(tw.LoadText(R"({"objects": [
        {"name": "b1", "tag": "Bird"}, {"name": "p", "tag": "Pig"}, {"name": "b2", "tag": "Bird", "active": false},
        {"name": "holder", "children": [{"name": "b3", "tag": "Bird"}]}, {"name": "b4", "tag": "Bird"}]})"));
    std::vector<std::string> names;
    for (GameObject* o : tw->FindGameObjectsWithTag("Bird")) names.push_back(o->name);
    // File order is depth first: b3 inside holder comes before b4, which is written after holder.
    // b2 has the tag but is inactive, so it is passed over, as it is by Find below.
    EXPECT_EQ(names, (std::vector<std::string>{"b1", "b3", "b4"}));
    EXPECT_EQ(tw->FindWithTag("Pig")->name, "p");
    EXPECT_EQ(tw->Find("b2"), nullptr);
}

TEST_F(WorldTest, DeactivationStopsUpdatesAndReactivationWakesLateChildren) {
    ASSERT_TRUE(tw.LoadText(R"({"objects": [{"name": "P", "active": false,
        "children": [{"name": "C", "components": [{"type": "Probe"}]}]}]})"));
    EXPECT_TRUE(tw.log().Lines().empty());  // inactive: not even Awake
    // Taken from the object list because Find skips inactive objects and would not return P.
    GameObject* p = tw->objects().front();
    p->SetActive(true);
    tw.Step();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"C.Awake", "C.OnEnable", "C.Start"}));
    tw.log().Clear();
    p->SetActive(false);
    p->SetActive(true);
    // Awake and Start run once in a component's life, so switching off and on repeats neither.
    // Both lines appear without a step, which shows that SetActive calls these hooks directly.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"C.OnDisable", "C.OnEnable"}));
}

// Each routine notes in events how far it got, so a test can tell which wait has ended. The
// routines use this after they resume, so they must not outlive their component.
class Waiter final : public Behaviour {
public:
    std::vector<std::string> events;
    Routine GameClock() {
        co_await WaitForSeconds(1.f);
        events.push_back("game");
    }
    Routine RealClock() {
        co_await WaitForSecondsRealtime(1.f);
        events.push_back("real");
    }
    Routine Frames() {
        events.push_back("f0");
        co_await NextFrame();
        events.push_back("f1");
        // The condition is asked again as frames pass, so setting ready from outside is enough to
        // let the routine go on in a later frame.
        co_await WaitUntil([this] { return ready; });
        events.push_back("ready");
    }
    bool ready = false;
};

TEST_F(WorldTest, TimeScaleZeroStopsGameTimeWaitsButNotRealTimeWaits) {
    auto* w = tw->CreateGameObject("W")->AddComponent<Waiter>();
    w->StartRoutine(w->GameClock());
    w->StartRoutine(w->RealClock());
    Time::SetTimeScale(0.f);
    // Two seconds of real time pass while game time stands still, so only the real-time wait of
    // one second ends.
    tw.StepSeconds(2.f);
    EXPECT_EQ(w->events, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1.f);
    // With 0.9 s of game time the one-second wait is still open, which proves the frozen two
    // seconds were not counted. The next 0.2 s bring it to 1.1 s.
    tw.StepSeconds(0.9f);
    EXPECT_EQ(w->events.size(), 1u);
    tw.StepSeconds(0.2f);
    EXPECT_EQ(w->events, (std::vector<std::string>{"real", "game"}));
}

TEST_F(WorldTest, RoutinesRunToTheFirstWaitThenResumeFrameByFrame) {
    auto* w = tw->CreateGameObject("W")->AddComponent<Waiter>();
    w->StartRoutine(w->Frames());
    // StartRoutine runs the body at once up to its first wait, so f0 is there before any frame has
    // been stepped.
    EXPECT_EQ(w->events, (std::vector<std::string>{"f0"}));
    tw.Step();
    EXPECT_EQ(w->events, (std::vector<std::string>{"f0", "f1"}));
    tw.Step(3);
    EXPECT_EQ(w->events.size(), 2u);
    w->ready = true;
    tw.Step();
    EXPECT_EQ(w->events.back(), "ready");
    // A routine that reaches its end leaves the count, with no call needed to stop it.
    EXPECT_EQ(tw->routines().Count(), 0u);
}

TEST_F(WorldTest, RoutinesEndWithTheirObjectAndWhenItIsDeactivated) {
    auto* a = tw->CreateGameObject("A")->AddComponent<Waiter>();
    auto* b = tw->CreateGameObject("B")->AddComponent<Waiter>();
    a->StartRoutine(a->GameClock());
    b->StartRoutine(b->GameClock());
    EXPECT_EQ(tw->routines().Count(), 2u);
    tw->Destroy(a->gameObject());
    b->gameObject()->SetActive(false);
    // Two seconds would be enough for both one-second waits, so the empty event list shows that
    // the routine was ended and not just late. Component a goes with its object in this step, so
    // only b may be read afterwards.
    tw.StepSeconds(2.f);
    EXPECT_EQ(tw->routines().Count(), 0u);
    EXPECT_TRUE(b->events.empty());
    LogCapture cap;
    // The routine object is made by the call to GameClock, but its body never starts. The returned
    // handle has a value that tests false.
    EXPECT_FALSE(b->StartRoutine(b->GameClock()).value);
    EXPECT_TRUE(cap.Contains("Coroutine couldn't be started because the game object 'B' is inactive!"));
}

TEST_F(WorldTest, InvokeCallsARegisteredOperationByNameAfterTheDelay) {
    auto* p = tw->CreateGameObject("P")->AddComponent<Probe>();
    tw.log().Clear();
    p->Invoke("Ping", 0.5f);
    EXPECT_TRUE(p->IsInvoking("Ping"));
    // 0.4 s is short of the 0.5 s delay; the next 0.2 s pass it. Counting the lines, not just
    // looking for one, shows that the call is not repeated.
    tw.StepSeconds(0.4f);
    EXPECT_FALSE(tw.log().Contains("P.Ping"));
    tw.StepSeconds(0.2f);
    EXPECT_EQ(tw.log().Count("P.Ping"), 1);
    // An unknown name does not stop the test or the frame; the failed call ends as a log line that
    // names class and method.
    p->Invoke("Missing", 0.f);
    tw.Step();
    EXPECT_TRUE(tw.log().Contains("Trying to Invoke method: Probe.Missing couldn't be called."));
    p->Invoke("Ping", 0.1f);
    p->CancelInvoke("Ping");
    tw.StepSeconds(0.3f);
    EXPECT_EQ(tw.log().Count("P.Ping"), 1);
}

TEST_F(WorldTest, DestroyAfterADelayCountsGameTime) {
    GameObject* go = tw->CreateGameObject("Late");
    // The raw pointer must not be used once the object is gone, so the reference is what gets
    // asked.
    Ref<GameObject> ref = go;
    tw->Destroy(go, 1.f);
    tw.StepSeconds(0.95f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0.f);
    // A second at time scale 0 adds nothing to the delay: it stays at 0.95 s of 1 s until the last
    // 0.1 s take it to 1.05 s.
    tw.StepSeconds(1.f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1.f);
    tw.StepSeconds(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(WorldTest, InstantiateWakesAtOnceAndStartsBeforeTheFirstUpdate) {
    std::string error;
    ASSERT_TRUE(tw->templates().AddFromText("Thing", R"({"name": "Thing", "scale": 0.5,
        "components": [{"type": "Probe", "count": 3}], "children": [{"name": "Eye", "position": [1, 0]}]})", &error))
        << error;
    GameObject* parent = tw->CreateGameObject("Parent");
    parent->transform()->SetPosition({10, 0});
    // Position and angle are meant in world space even though a parent is given. Were {2, 3} taken
    // as local to the parent at x = 10, the eye would be at x = 12 and not 2.
    GameObject* t = tw->Instantiate(tw->templates().Find("Thing"), {2, 3}, 90.f, parent->transform());
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(tw.log().Contains("Thing.Awake"));
    EXPECT_FALSE(tw.log().Contains("Thing.Start"));
    EXPECT_EQ(t->GetComponent<Probe>()->count, 3);
    Vector3 eye = t->transform()->Find("Eye")->position();
    EXPECT_NEAR(eye.x, 2.f, 1e-5f);
    EXPECT_NEAR(eye.y, 3.5f, 1e-5f);  // local (1, 0) scaled 0.5 and turned 90 degrees
    tw.Step();
    EXPECT_TRUE(tw.log().Contains("Thing.Start"));
}

TEST_F(WorldTest, MainThreadQueueRunsPostedWorkAtTheStartOfTheNextFrame) {
    int ran = 0;
    std::thread worker([&] { tw->mainThread().Post([&] { ++ran; }); });
    // Joining first makes sure the work is queued before the step. The zero that follows shows
    // Post did not run it on the worker.
    worker.join();
    EXPECT_EQ(ran, 0);
    tw.Step();
    EXPECT_EQ(ran, 1);
}

// Logs its Update and runs what the test hands it there; between its instances sits a behaviour of a class
// with no Update, which the frame walks learn to pass by.
class Walker final : public Behaviour {
public:
    std::function<void()> action;
    void Update() override {
        Log::Info(gameObject()->name);
        // The action is emptied before it is called, so it runs in one frame only. The name is
        // logged first, so a walker shows up even if its action then switches it off.
        if (action) std::exchange(action, nullptr)();
    }
};
class Idle final : public Behaviour {};

TEST_F(WorldTest, AHookThatChangesTheWorldMidFrameChangesOnlyWhatComesAfterItInThatFrame) {
    std::map<std::string, Walker*> w;
    for (const char* name : {"A", "B", "C", "D"}) {
        GameObject* go = tw->CreateGameObject(name);
        go->AddComponent<Idle>();
        w[name] = go->AddComponent<Walker>();
    }
    // Clearing the log before the step leaves exactly the names that ran in this one frame.
    auto frame = [&] {
        tw.log().Clear();
        tw.Step();
        return Lines();
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(frame(), (Names{"A", "B", "C", "D"}));
    w["D"]->SetEnabled(false);
    EXPECT_EQ(frame(), (Names{"A", "B", "C"}));
    w["A"]->action = [&] {
        w["D"]->SetEnabled(true);
        w["B"]->SetEnabled(false);
    };
    // A acts first in the walk. D, further on, is switched on in time to run in this same frame,
    // and B is switched off before its turn comes.
    EXPECT_EQ(frame(), (Names{"A", "C", "D"}));
    w["C"]->action = [&] {
        w["A"]->gameObject()->SetActive(false);  // already past: it ran this frame
        tw->CreateGameObject("E")->AddComponent<Walker>();
        w["D"]->gameObject()->SetActive(false);
    };
    // E is made in mid-frame and has to wait for the next one, while D loses its turn at once.
    EXPECT_EQ(frame(), (Names{"A", "C"}));
    EXPECT_EQ(frame(), (Names{"C", "E"}));
    w["C"]->action = [&] {
        w["D"]->gameObject()->SetActive(true);
        tw->Destroy(w["C"]->gameObject());  // at the end of the frame
    };
    // D comes back in its old place before E, so the order follows creation and not the time of
    // activation.
    EXPECT_EQ(frame(), (Names{"C", "D", "E"}));
    EXPECT_EQ(frame(), (Names{"D", "E"}));
}

TEST(RandomTest, RangesAreClosedForFloatsAndHalfOpenForIntegers) {
    Random r(7);
    bool sawMax = false;
    for (int i = 0; i < 20000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = r.Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
        // Notes whether 2, the highest integer allowed by Range(0, 3), ever came up; without it a
        // range that stopped at 1 would pass.
        sawMax = sawMax || v == 2;
    }
    EXPECT_TRUE(sawMax);
    // An empty integer range gives its lower bound, although the upper bound is normally left out.
    EXPECT_EQ(r.Range(5, 5), 5);
    // Equal seeds must give equal sequences, so the two are drawn in step and compared exactly,
    // with no tolerance.
    Random a(99), b(99);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0.f, 10.f), b.Range(0.f, 10.f));
}

}  // namespace
}  // namespace vs::test
