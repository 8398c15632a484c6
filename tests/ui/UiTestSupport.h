#pragma once

#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/input/InputService.h"
#include "engine/render/Screen.h"
#include "tests/support/TestWorld.h"

namespace vs::test {

// A listener target for scene-file calls: records what it was called with.
class UiProbe final : public Behaviour {
public:
    int hits = 0;
    std::vector<float> floats;
    std::vector<bool> bools;
    void Hit() { ++hits; }
    void Take(float v) { floats.push_back(v); }
    void Flag(bool b) { bools.push_back(b); }
};

inline void RegisterUiTestTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry::Instance()
        .Register<UiProbe>("UiProbe")
        .Op("Hit", &UiProbe::Hit)
        .Op("Take", &UiProbe::Take)
        .Op("Flag", &UiProbe::Flag);
}

// Sets the process-wide screen size for one test and puts the previous one back.
class ScreenSizeScope {
public:
    ScreenSizeScope(int width, int height) : width_(Screen::width()), height_(Screen::height()) {
        Screen::SetSize(width, height);
    }
    ~ScreenSizeScope() { Screen::SetSize(width_, height_); }
    ScreenSizeScope(const ScreenSizeScope&) = delete;
    ScreenSizeScope& operator=(const ScreenSizeScope&) = delete;

private:
    int width_;
    int height_;
};

// A headless world at 1920 x 1080 with the probe type registered.
class UiTest : public ::testing::Test {
protected:
    UiTest() { RegisterUiTestTypes(); }

    InputService& input() { return *tw_->GetService<InputService>(); }
    GameObject* Object(const std::string& name) { return tw_->Find(name); }
    template <class T>
    T* Get(const std::string& name) {
        GameObject* go = Object(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetComponent<T>() : nullptr;
    }
    // A press at `from` and a release at `to`, each in its own frame.
    void Click(Vector2 from, Vector2 to) {
        input().InjectPointerDown(from);
        tw_.Step();
        input().InjectPointerMove(to);
        input().InjectPointerUp(to);
        tw_.Step();
    }
    void Click(Vector2 at) { Click(at, at); }

    ScreenSizeScope screen_{1920, 1080};
    TestWorld tw_;
};

}  // namespace vs::test
