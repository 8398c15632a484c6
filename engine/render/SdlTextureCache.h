#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace vs {

class RasterDiskCache;

// One rasterisation of an image file. `texture` is owned by the cache that handed it out.
struct SdlTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

// Sprite textures of one SDL renderer, by (file, size bucket). SVG art is rasterised at the size it is
// drawn, rounded up to the next quarter octave, so scaling tweens reuse a few rasters instead of making one
// per frame; PNG files have one texture at their own size. Rasters unused for a while are dropped once the
// byte budget is exceeded.
//
// Owned by the renderer's owner and destroyed before the SDL_Renderer. Main thread only. A returned texture
// stays valid for the rest of the frame (rasters used in the current frame are never evicted) or until Clear.
class SdlTextureCache final {
  public:
    explicit SdlTextureCache(SDL_Renderer* renderer, std::size_t budgetBytes = std::size_t{256} << 20);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The image's own size in pixels (an SVG's document size). False (logged once) when it cannot be read.
    bool NaturalSize(const std::string& path, int& width, int& height);

    // A texture at least `drawnWidth` x `drawnHeight` pixels for SVG (aspect kept), the file's own for PNG.
    // Empty (null texture) when the file cannot be read; the failure is logged once per file.
    SdlTexture Get(const std::string& path, float drawnWidth, float drawnHeight);

    // Looks SVG rasters up in (and adds them to) a cache on disk first; an empty folder switches it off.
    void SetDiskCache(const std::filesystem::path& folder);

    // Keeps a copy of each new raster's pixels for drawing straight into a software target (see PixelsOf).
    void KeepPixels(bool keep) { keepPixels_ = keep; }
    // The kept pixels of a texture this cache made (32-bit, the texture's format), or null.
    const SDL_Surface* PixelsOf(SDL_Texture* texture) const;

    // Marks the start of a frame: rasters used in this frame are never evicted during it.
    void BeginFrame() { ++frame_; }
    void Clear();

    // The raster scale for a requested one: 2^(k/4) for the smallest k reaching it, clamped.
    static float BucketScale(float scale);

    std::size_t textureCount() const;
    std::size_t bytes() const { return bytes_; }

  private:
    struct Raster {
        float scale;  // bucket scale; 0 for a bitmap file's only texture
        SdlTexture image;
        uint64_t lastUsed;
    };
    struct FileEntry {
        bool probed = false;
        bool readable = false;
        bool vector = false;
        int naturalWidth = 0;
        int naturalHeight = 0;
        std::vector<Raster> rasters;
    };

    FileEntry& Probe(const std::string& path);
    SdlTexture Rasterise(const std::string& path, FileEntry& entry, float scale);
    void EvictOverBudget();
    void Destroy(Raster& raster);

    SDL_Renderer* renderer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    uint64_t frame_ = 1;
    std::unordered_map<std::string, FileEntry> files_;
    bool keepPixels_ = false;
    std::unique_ptr<RasterDiskCache> disk_;
    std::unordered_map<SDL_Texture*, SDL_Surface*> pixels_;
};

}  // namespace vs
