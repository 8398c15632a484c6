#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/EngineServices.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlOffscreen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SdlTextMeasurer.h"

namespace {

// A fixed pseudo-random sequence, so every run draws the same frame.
struct Lcg {
    uint32_t state = 12345u;
    float Next(float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

std::string F(float v) { return std::to_string(v); }

// 300 sprites of the game's art over a 19.2 x 10.8 unit view (turned at random, or all upright), 2 lines of
// 24 points, an effect holding 100 particles and a canvas with 10 labels in Latin, Cyrillic and Chinese.
std::string BenchScene(bool rotated) {
    const char* sprites[] = {"tomato", "pig",      "brick_wood", "brick_stone", "coin",
                             "crate",  "cucumber", "pepper",     "potato",      "star_full"};
    Lcg rng;
    std::string objects = R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "orthographicSize": 5.4}]},
        {"name": "Sky", "components": [{"type": "SpriteRenderer", "sprite": "sprites/sky.svg",
        "sortingLayerName": "Background"}]})";
    for (int i = 0; i < 299; ++i) {
        float turn = rng.Next(0.f, 360.f);  // drawn either way, so both variants place the sprites alike
        objects += R"(, {"name": "S)" + std::to_string(i) + R"(", "position": [)" + F(rng.Next(-9.f, 9.f)) +
                   ", " + F(rng.Next(-5.f, 5.f)) + R"(], "rotation": )" + F(rotated ? turn : 0.f) +
                   R"(, "scale": )" + F(rng.Next(0.3f, 0.8f)) +
                   R"(, "components": [{"type": "SpriteRenderer", "sprite": "sprites/)" + sprites[i % 10] +
                   R"(.svg", "sortingOrder": )" + std::to_string(i % 7) + "}]}";
    }
    for (int l = 0; l < 2; ++l) {
        std::string points;
        for (int p = 0; p < 24; ++p) {
            points += std::string(p ? ", " : "") + "[" + F(-9.f + 0.75f * static_cast<float>(p)) + ", " +
                      F(rng.Next(-3.f, 3.f)) + "]";
        }
        objects +=
            R"(, {"name": "Line", "components": [{"type": "LineRenderer", "sortingLayerName": "Foreground",
            "positions": [)" +
            points + R"(], "startWidth": 0.15, "endWidth": 0.05, "startColor": "#ffffff",
            "endColor": "#ff880080"}]})";
    }
    objects +=
        R"(, {"name": "Effect", "components": [{"type": "ParticleSystem", "sortingLayerName": "Foreground",
        "rateOverTime": 0, "bursts": [{"time": 0, "count": 100}], "startLifetime": 1000, "startSpeed": 0,
        "startSize": [0.2, 0.6], "startRotation": [0, 360], "shape": {"type": "Circle", "radius": 4},
        "sprite": "sprites/particle_star.svg"}]})";
    const char* labels[] = {"Score: 12500", "Рекорд: 40000", "得分：12500", "Level 7", "Монеты: 35",
                            "下一关",       "Tap to play",   "Пауза",       "设置",    "Bonus +2000"};
    objects +=
        R"(, {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080]}],
        "children": [)";
    for (int i = 0; i < 10; ++i) {
        objects += std::string(i ? ", " : "") + R"({"name": "L)" + std::to_string(i) + R"(", "components": [
            {"type": "RectTransform", "anchoredPosition": [)" +
                   F(-700.f + 150.f * static_cast<float>(i)) + ", " +
                   F(-400.f + 80.f * static_cast<float>(i)) + R"(], "sizeDelta": [420, 80]},
            {"type": "Text", "text": ")" +
                   labels[i] + R"(", "fontSize": 44, "alignment": "MiddleCenter"}]})";
    }
    objects += "]}";
    return R"({"objects": [)" + objects + "]}";
}

// Draw cost of that frame in the software renderer at 1280 x 720 (the headless screenshot path), the world's
// own frame excluded; the median of the repetitions is the figure. Arg 1: sprites turned at random (their
// rows walk across the texture's rows), 0: all upright (each row reads one texture row).
void BM_SoftwareFrame300Sprites(benchmark::State& state) {
    vs::Log::SetConsoleEnabled(false);
    vs::Screen::SetSize(1280, 720);
    vs::AppOptions options;
    options.headless = true;
    auto world = std::make_unique<vs::World>(vs::WorldOptions{});
    vs::InstallEngineServices(*world, options);
    vs::SdlOffscreen target(1280, 720);
    vs::SdlRenderer renderer(target.renderer(), target.surface());
    world->GetService<vs::EventSystem>()->SetTextMeasurer(
        std::make_unique<vs::SdlTextMeasurer>(renderer.fonts()));
    std::string error;
    if (!world->scenes().LoadSceneFromText("Bench", BenchScene(state.range(0) != 0), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    world->Frame(1.f / 60.f);
    renderer.Draw(*world);  // rasterises the art and the labels once
    SDL_RenderFlush(target.renderer());
    uint64_t frames = 0;
    uint64_t allocationsBefore = vs::bench::Allocations();
    for (auto _ : state) {
        renderer.Draw(*world);
        SDL_RenderFlush(target.renderer());
        ++frames;
    }
    state.counters["allocsPerFrame"] =
        frames ? static_cast<double>(vs::bench::Allocations() - allocationsBefore) / static_cast<double>(frames) : 0.0;
    state.counters["sprites"] = 300;
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["uiItems"] = renderer.stats().uiItems;
    vs::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_SoftwareFrame300Sprites)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
