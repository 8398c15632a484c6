/*
 * Supplies a component for the core tests whose life can be followed in the log and whose fields
 * can be filled from scene files. Registration ties the JSON names to its members and methods,
 * after which the loader can build it like any other component.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vs::test {

// Logs every hook it receives, prefixed with its object's name; the fields exercise every codec.
class Probe final : public Behaviour {
public:
    // The plain values have fixed defaults, so a test can tell a field that was read from one that
    // was left out.
    int count = 0;
    float speed = 0.f;
    bool flag = false;
    std::string label;
    Vector2 offset;
    Color tint;
    Ref<GameObject> other;
    Ref<Probe> peer;
    Template spawn;
    std::vector<int> numbers;

    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override {
        if (logUpdates) Say("Update");
    }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
    void Ping() { Say("Ping"); }
    void Add(int n) {
        count += n;
        Say("Add " + std::to_string(n));
    }

    // Shared by all probes and kept between tests, so a test that turns it on should turn it off
    // again. It is off by default because Update would add a line every frame.
    static inline bool logUpdates = false;

private:
    // Gives lines such as "A.Add 3". The name is read at the time of the call, so the owning
    // object must still exist, even in OnDestroy.
    void Say(const std::string& what) { Log::Info(gameObject()->name + "." + what); }
};

inline void RegisterCoreTestTypes() {
    // A static in an inline function is one variable for the whole program, so the type is
    // registered once however many test files or fixtures call this.
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry::Instance()
        .Register<Probe>("Probe")
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("flag", &Probe::flag)
        .Field("label", &Probe::label)
        .Field("offset", &Probe::offset)
        .Field("tint", &Probe::tint)
        .Field("other", &Probe::other)
        .Field("peer", &Probe::peer)
        .Field("spawn", &Probe::spawn)
        .Field("numbers", &Probe::numbers)
        .Op("Ping", &Probe::Ping)
        .Op("Add", &Probe::Add);
}

}  // namespace vs::test
