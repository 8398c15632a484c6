#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

// Frame overhead of the object loop: 500 plain objects, no services.
void BM_EmptyFrame500Objects(benchmark::State& state) {
    vs::World world;
    for (int i = 0; i < 500; ++i) world.CreateGameObject("o" + std::to_string(i));
    for (auto _ : state) world.Frame(1.f / 60.f);
}
BENCHMARK(BM_EmptyFrame500Objects);

}  // namespace
