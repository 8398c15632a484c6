#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/RasterDiskCache.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

// A raster found again must be the one stored; anything else (an edited file, another size, a damaged cache
// file) must be a miss, never wrong pixels.
TEST(RasterDiskCacheTest, ARasterComesBackOnlyForTheSameFileAndSize) {
    fs::path dir = fs::path(::testing::TempDir()) / "vs-raster-cache-test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string svg = (dir / "art.svg").string();
    std::ofstream(svg) << "<svg width='3' height='2'/>";

    SDL_Surface* raster = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int i = 0; i < 6; ++i) static_cast<uint32_t*>(raster->pixels)[i] = 0x11223300u + static_cast<uint32_t>(i);
    RasterDiskCache cache(dir / "rasters");
    EXPECT_EQ(cache.Load(svg, 3, 0), nullptr);
    cache.Store(svg, 3, 0, raster);

    RasterDiskCache later(dir / "rasters");  // a new run
    SDL_Surface* back = later.Load(svg, 3, 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 3);
    EXPECT_EQ(back->h, 2);
    EXPECT_EQ(back->format->format, static_cast<uint32_t>(SDL_PIXELFORMAT_ABGR8888));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(back->pixels) + y * back->pitch)[x],
                      static_cast<uint32_t*>(raster->pixels)[y * 3 + x]);
        }
    }
    SDL_FreeSurface(back);
    EXPECT_EQ(later.Load(svg, 6, 0), nullptr);  // another size

    std::ofstream(svg) << "<svg width='3' height='2'><rect/></svg>";
    EXPECT_EQ(RasterDiskCache(dir / "rasters").Load(svg, 3, 0), nullptr);  // the art changed

    // Cut every stored file short: a miss, not a crash or half a picture.
    std::ofstream(svg, std::ios::trunc) << "<svg width='3' height='2'/>";
    for (const auto& entry : fs::directory_iterator(dir / "rasters")) fs::resize_file(entry.path(), 20);
    EXPECT_EQ(RasterDiskCache(dir / "rasters").Load(svg, 3, 0), nullptr);

    SDL_FreeSurface(raster);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vs
