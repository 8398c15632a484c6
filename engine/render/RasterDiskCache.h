#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace vs {

// SVG rasters kept on disk between runs, so a start decodes pixels instead of rasterising the art again.
// A raster is found by the SVG file's content (a 64-bit hash of its bytes) and the requested size, so an
// edited file or another size is simply a miss. A damaged, short or foreign cache file is a miss too, and
// writes go to a temporary file renamed into place, so a crash never leaves half a raster. Failures are
// never errors: the caller rasterises as before. Main thread only.
//
// The folder is kept within a byte budget: a run that stores rasters first drops the least recently used
// ones (a hit counts as a use) once the folder outgrows it, so other window sizes and art replaced by
// updates do not pile up on the player's disk.
class RasterDiskCache final {
  public:
    static constexpr std::uintmax_t kDefaultBudgetBytes = std::uintmax_t{64} << 20;

    explicit RasterDiskCache(std::filesystem::path folder, std::uintmax_t budgetBytes = kDefaultBudgetBytes)
        : folder_(std::move(folder)), budget_(budgetBytes) {}

    // The stored raster of `svgPath` rasterised for (width, height) (one of them may be 0), or null. The
    // caller owns the surface.
    SDL_Surface* Load(const std::string& svgPath, int width, int height);
    // Stores a 32-bit raster made for that request.
    void Store(const std::string& svgPath, int width, int height, SDL_Surface* surface);

    // The game's default folder: "rasters" in the user's data folder; empty when there is none.
    static std::filesystem::path DefaultFolder();

  private:
    bool FileFor(const std::string& svgPath, int width, int height, std::filesystem::path& out);
    void KeepWithinBudget(const std::filesystem::path& keep);

    std::filesystem::path folder_;
    std::uintmax_t budget_;
    std::uintmax_t folderBytes_ = 0;  // as counted at the last trim, plus what this run stored since
    bool counted_ = false;
    std::unordered_map<std::string, uint64_t> hashes_;  // the files do not change while the game runs
    bool writeFailed_ = false;
};

}  // namespace vs
