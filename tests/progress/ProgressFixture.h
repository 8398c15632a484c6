#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace vs::test {

// Counts the coin images of a reward flight: put on the coin template.
class CoinProbe final : public Behaviour {
  public:
    static inline int created = 0;
    static inline int destroyed = 0;
    void Awake() override { ++created; }
    void OnDestroy() override { ++destroyed; }
    static void Reset() { created = destroyed = 0; }
};

inline void RegisterProgressTestTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry::Instance().Register<CoinProbe>("TestCoinProbe");
}

// A TestWorld whose SaveStore is a real file, so tests can tell a saved value from one only in memory:
// `Durable(key)` reads the file as the next run would.
class ProgressWorld {
  public:
    explicit ProgressWorld(std::string assets = {}) : tw(std::move(assets)) {
        RegisterProgressTestTypes();
        CoinProbe::Reset();
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("vs_progress_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        SaveStore::Open(dir_ / "save.json");
        tw->templates().AddFromText("TestCoin", R"({"name": "Coin", "components": [
            {"type": "RectTransform"}, {"type": "Image"}, {"type": "TestCoinProbe"}]})");
    }
    ~ProgressWorld() {
        SaveStore::Open({});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    SaveStore& store() { return SaveStore::Instance(); }
    // The value a fresh run would read from the save file.
    int Durable(const std::string& key, int def = -999) const {
        SaveStore reader(dir_ / "save.json");
        return reader.GetInt(key, def);
    }
    bool DurableHas(const std::string& key) const {
        SaveStore reader(dir_ / "save.json");
        return reader.HasKey(key);
    }

    // The text of the Text component on the active object called `name`.
    std::string TextOf(const std::string& name) {
        GameObject* go = tw->Find(name);
        if (!go) return "<no object " + name + ">";
        Text* t = go->GetComponent<Text>();
        return t ? t->text : "<no text on " + name + ">";
    }
    template <class T>
    T* Get(const std::string& name) {
        GameObject* go = tw->Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    const std::filesystem::path& dir() const { return dir_; }

    TestWorld tw;

  private:
    std::filesystem::path dir_;
};

}  // namespace vs::test
