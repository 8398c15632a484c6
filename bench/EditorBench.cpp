#include <benchmark/benchmark.h>

#include <string>

#include <filesystem>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/EngineServices.h"
#include "engine/save/SaveStore.h"
#include "game/RegisterGame.h"
#include "game/editor/EditorLevel.h"
#include "game/editor/MyLevels.h"
#include "game/editor/ShareLink.h"

namespace {

// A level of `pieces` crates, planks and pigs in rows, as a player might stack them: the share link's size
// and speed for a typical level and for the largest the editor allows.
vs::EditorLevel LevelOf(int pieces) {
    vs::Log::SetConsoleEnabled(false);
    vs::World world;
    const std::string root = world.assetRoot();
    vs::EditorLevel level;
    level.SetName("Bench");
    const char* kinds[] = {"FarmitemCrate", "BrickWood", "Pig", "BrickStone", "Bucket"};
    for (int i = 0; i < pieces; ++i) {
        const float x = -2.f + 0.83f * static_cast<float>(i % 38);
        const float y = -3.585f + 0.815f * static_cast<float>(i / 38);
        level.Add(root, kinds[i % 5], {x, y});
    }
    return level;
}

std::string SceneOf(int pieces) {
    vs::World world;
    return LevelOf(pieces).ToSceneText(world.assetRoot());
}

// The whole scene in the link.
void BM_ShareLinkEncode(benchmark::State& state) {
    const std::string text = SceneOf(static_cast<int>(state.range(0)));
    std::string link;
    for (auto _ : state) {
        link = vs::ShareLink::Encode(text);
        benchmark::DoNotOptimize(link);
    }
    state.counters["textBytes"] = static_cast<double>(text.size());
    state.counters["linkChars"] = static_cast<double>(link.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ShareLinkEncode)->Arg(30)->Arg(400)->Unit(benchmark::kMillisecond);

// The document alone in the link, as the editor shares a level.
void BM_ShareLinkEncodeLevel(benchmark::State& state) {
    const vs::EditorLevel level = LevelOf(static_cast<int>(state.range(0)));
    std::string link;
    for (auto _ : state) {
        link = vs::ShareLink::EncodeLevel(level.document());
        benchmark::DoNotOptimize(link);
    }
    state.counters["docBytes"] = static_cast<double>(vs::EditorLevel::ToDocumentText(level.document()).size());
    state.counters["linkChars"] = static_cast<double>(link.size());
}
BENCHMARK(BM_ShareLinkEncodeLevel)->Arg(30)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_ShareLinkDecode(benchmark::State& state) {
    const std::string link = vs::ShareLink::Encode(SceneOf(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(vs::ShareLink::Decode(link));
}
BENCHMARK(BM_ShareLinkDecode)->Arg(30)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Opening the page of the player's levels: each file read back through the strict loader.
void BM_MyLevelsList(benchmark::State& state) {
    vs::Log::SetConsoleEnabled(false);
    vs::RegisterGameTypes();
    vs::SaveStore::Open({});
    vs::World world;
    vs::AppOptions options;
    options.headless = true;
    vs::InstallEngineServices(world, options);
    world.scenes().LoadBuildList();
    vs::MyLevels levels{std::filesystem::path()};
    const std::string text = SceneOf(30);
    for (int64_t i = 0; i < state.range(0); ++i) levels.Save(world, "level" + std::to_string(i), text);
    const bool firstVisit = state.range(1) != 0;
    for (auto _ : state) {
        if (firstVisit) {
            vs::MyLevels fresh = levels;  // nothing checked yet
            benchmark::DoNotOptimize(fresh.List(world));
        } else {
            benchmark::DoNotOptimize(levels.List(world));
        }
    }
    state.counters["levels"] = static_cast<double>(state.range(0));
}
// {levels, first visit}: the first visit checks every file; later ones only what changed.
BENCHMARK(BM_MyLevelsList)->Args({20, 1})->Args({20, 0})->Unit(benchmark::kMillisecond);

}  // namespace
