#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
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

// The folder stays within its budget by dropping what was used longest ago, a hit counting as a use; files
// that are not the cache's own are left alone.
TEST(RasterDiskCacheTest, AFolderOverItsBudgetLosesItsLeastRecentlyUsedRasters) {
    fs::path dir = fs::path(::testing::TempDir()) / "vs-raster-cache-budget-test";
    fs::remove_all(dir);
    fs::create_directories(dir / "rasters");
    std::ofstream(dir / "rasters" / "notes.txt") << "not a raster";
    SDL_Surface* raster = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ABGR8888);
    const std::uintmax_t budget = 3 * (40 + 3 * 2 * 4);  // three rasters: header and pixels each
    std::string art[4];
    for (int i = 0; i < 4; ++i) {
        art[i] = (dir / ("art" + std::to_string(i) + ".svg")).string();
        std::ofstream(art[i]) << "<svg width='3' height='2' id='" << i << "'/>";
    }
    auto rasters = [&] {
        std::set<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir / "rasters"))
            if (entry.path().extension() == ".raster") files.insert(entry.path());
        return files;
    };

    // Three rasters stored an hour apart, the first one oldest.
    RasterDiskCache first(dir / "rasters", budget);
    const auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < 3; ++i) {
        std::set<fs::path> before = rasters();
        first.Store(art[i], 3, 0, raster);
        for (const fs::path& file : rasters())
            if (!before.count(file)) fs::last_write_time(file, now - std::chrono::hours(3 - i));
    }
    ASSERT_EQ(rasters().size(), 3u);

    RasterDiskCache later(dir / "rasters", budget);  // a new run uses the oldest, then stores a fourth
    SDL_Surface* used = later.Load(art[0], 3, 0);
    ASSERT_NE(used, nullptr);
    SDL_FreeSurface(used);
    later.Store(art[3], 3, 0, raster);

    RasterDiskCache check(dir / "rasters", budget);
    for (int i = 0; i < 4; ++i) {
        SDL_Surface* back = check.Load(art[i], 3, 0);
        EXPECT_EQ(back != nullptr, i == 0 || i == 3) << "art" << i;
        SDL_FreeSurface(back);
    }
    EXPECT_TRUE(fs::exists(dir / "rasters" / "notes.txt"));
    SDL_FreeSurface(raster);
    fs::remove_all(dir);
}

// Only a regular file whose header names this very request (size asked for, art, pixel format) is a hit:
// a pipe in the folder once hung the start, and a raster of the right byte count but another shape, format
// or art was shown.
TEST(RasterDiskCacheTest, OnlyAFileMadeForThisRequestIsAHit) {
    fs::path dir = fs::path(::testing::TempDir()) / "vs-raster-cache-entry-test";
    fs::remove_all(dir);
    fs::create_directories(dir / "rasters");
    const std::string art = (dir / "art.svg").string(), other = (dir / "other.svg").string();
    std::ofstream(art) << "<svg width='3' height='2'/>";
    std::ofstream(other) << "<svg width='3' height='2' id='other'/>";
    SDL_Surface* raster = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ABGR8888);
    const auto storedFor = [&](const std::string& svg) {
        std::set<fs::path> before;
        for (const auto& e : fs::directory_iterator(dir / "rasters")) before.insert(e.path());
        RasterDiskCache(dir / "rasters").Store(svg, 3, 0, raster);
        for (const auto& e : fs::directory_iterator(dir / "rasters"))
            if (!before.count(e.path())) return e.path();
        return fs::path();
    };
    const fs::path good = storedFor(art);
    const fs::path otherFile = storedFor(other);
    ASSERT_FALSE(good.empty());
    ASSERT_FALSE(otherFile.empty());
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Header words: width at byte 8, height at 12, format at 16, requested width at 20.
    const auto patched = [&](std::initializer_list<std::pair<size_t, uint32_t>> words) {
        std::string b = bytes;
        for (const auto& [offset, value] : words) std::memcpy(b.data() + offset, &value, sizeof value);
        return b;
    };
    const struct {
        const char* name;
        std::string content;  // empty: a FIFO
    } cases[] = {
        {"width and height swapped", patched({{8, 2}, {12, 3}})},
        {"a 32-bit format of another layout", patched({{16, SDL_PIXELFORMAT_ARGB2101010}})},
        {"made for another requested size", patched({{20, 6}})},
        {"the raster of other art", ""},
        {"a named pipe", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(good);
        if (std::string(c.name) == "a named pipe") {
            ASSERT_EQ(mkfifo(good.c_str(), 0600), 0);
        } else if (std::string(c.name) == "the raster of other art") {
            fs::copy_file(otherFile, good);
        } else {
            std::ofstream(good, std::ios::binary) << c.content;
            ASSERT_EQ(fs::file_size(good), bytes.size());
        }
        SDL_Surface* back = RasterDiskCache(dir / "rasters").Load(art, 3, 0);
        EXPECT_EQ(back, nullptr);
        SDL_FreeSurface(back);
    }
    fs::remove(good);
    std::ofstream(good, std::ios::binary) << bytes;
    SDL_Surface* back = RasterDiskCache(dir / "rasters").Load(art, 3, 0);
    EXPECT_NE(back, nullptr) << "the untouched file is a hit";
    SDL_FreeSurface(back);
    SDL_FreeSurface(raster);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vs
