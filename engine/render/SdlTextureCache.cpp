#include "engine/render/SdlTextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/SdlCompanions.h"
#include "engine/render/RasterDiskCache.h"
#include "engine/render/Sprite.h"

namespace vs {

namespace {

constexpr int kMaxRasterSide = 4096;
constexpr float kMinScale = 1.f / 64.f;
constexpr float kMaxScale = 64.f;
constexpr size_t kSvgHeaderBytes = 16384;  // the root element is always within the first lines

bool EndsWithNoCase(const std::string& text, const char* suffix) {
    size_t n = std::strlen(suffix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = text[text.size() - n + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

SDL_Surface* LoadSvg(const std::string& path, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* surface = SdlCompanions::image().LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

bool ReadSvgSize(const std::string& path, Vector2& size, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot open the file";
        return false;
    }
    std::string head(kSvgHeaderBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    if (!Sprite::SvgHeaderSize(head, size) || size.x <= 0.f || size.y <= 0.f) {
        problem = "not an SVG document with a width and height";
        return false;
    }
    return true;
}

// The texture's own pixels as a surface that borrows them (freeing it leaves them alone), or null. SDL's
// software renderer keeps a streaming texture of its own format as a plain surface and locks it in place,
// so the drawer can read the one copy there is; whatever else locking hands out (a staging buffer) is
// refused by comparing it with what was uploaded.
SDL_Surface* BorrowPixels(SDL_Texture* texture, const SDL_Surface* uploaded, Uint32 format) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
    SDL_UnlockTexture(texture);
    const size_t row = static_cast<size_t>(uploaded->w) * 4;
    bool same = pixels && pitch >= static_cast<int>(row);
    for (int y = 0; same && y < uploaded->h; y += std::max(1, uploaded->h - 1)) {
        same = std::memcmp(static_cast<const Uint8*>(pixels) + static_cast<size_t>(y) * static_cast<size_t>(pitch),
                           static_cast<const Uint8*>(uploaded->pixels) +
                               static_cast<size_t>(y) * static_cast<size_t>(uploaded->pitch),
                           row) == 0;
    }
    if (!same) return nullptr;
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels, uploaded->w, uploaded->h, 32, pitch, format);
}

// nanosvg's ABGR turned into the screen's ARGB where it lies, or the other way round: the same bytes a
// conversion would write, without a second copy of a raster that may be a screen wide. `surface` then holds
// the new order; the result only borrows its pixels. Null for any other pair of formats.
SDL_Surface* SwapRedAndBlue(SDL_Surface* surface, Uint32 format) {
    const Uint32 from = surface->format->format;
    const bool pair = (from == SDL_PIXELFORMAT_ABGR8888 && format == SDL_PIXELFORMAT_ARGB8888) ||
                      (from == SDL_PIXELFORMAT_ARGB8888 && format == SDL_PIXELFORMAT_ABGR8888);
    if (!pair || SDL_MUSTLOCK(surface)) return nullptr;
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, surface->w, surface->h, 32, surface->pitch, format);
    if (!view) return nullptr;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 p = row[x];
            row[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
        }
    }
    return view;
}

// A texture in the renderer's own pixel order: the software renderer blends a matching format on its fast
// path and converts any other pixel by pixel (nanosvg writes ABGR, the screen is ARGB).
// With `keep`, also hands back the pixels in the texture's format for drawing straight into a software
// target (owned by the caller; null on failure): the texture's own where they can be borrowed, else a copy.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Surface** keep = nullptr) {
    SDL_RendererInfo info{};
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0)
        format = info.texture_formats[0];
    SDL_Surface* swapped = surface->format->format == format ? nullptr : SwapRedAndBlue(surface, format);
    SDL_Surface* converted = surface->format->format == format ? surface
                             : swapped                          ? swapped
                                                                : SDL_ConvertSurfaceFormat(surface, format, 0);
    SDL_Texture* texture = nullptr;
    if (keep) {
        *keep = nullptr;
        if (converted) {
            texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, converted->w, converted->h);
            if (texture && SDL_UpdateTexture(texture, nullptr, converted->pixels, converted->pitch) != 0) {
                SDL_DestroyTexture(texture);
                texture = nullptr;
            }
            if (texture) *keep = BorrowPixels(texture, converted, format);
            // A kept copy must own its pixels: the caller frees `surface`, which a swapped view borrows from.
            if (texture && !*keep && converted != surface && converted != swapped) *keep = converted;
            else {
                if (texture && !*keep) *keep = SDL_DuplicateSurface(converted);
                if (converted != surface) SDL_FreeSurface(converted);
            }
        }
    } else {
        texture = SDL_CreateTextureFromSurface(renderer, converted ? converted : surface);
        if (converted && converted != surface) SDL_FreeSurface(converted);
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

SdlTextureCache::~SdlTextureCache() { Clear(); }

void SdlTextureCache::SetDiskCache(const std::filesystem::path& folder) {
    disk_ = folder.empty() ? nullptr : std::make_unique<RasterDiskCache>(folder);
}

// Drops every raster but keeps what was learnt about the files.
void SdlTextureCache::Clear() {
    for (auto& [path, entry] : files_) {
        for (Raster& r : entry.rasters) Destroy(r);
        entry.rasters.clear();
    }
    bytes_ = 0;
}

void SdlTextureCache::Destroy(Raster& raster) {
    if (raster.image.texture) {
        if (auto it = pixels_.find(raster.image.texture); it != pixels_.end()) {
            SDL_FreeSurface(it->second);
            pixels_.erase(it);
        }
        SDL_DestroyTexture(raster.image.texture);
    }
    bytes_ -=
        static_cast<std::size_t>(raster.image.width) * static_cast<std::size_t>(raster.image.height) * 4;
    raster.image = {};
}

const SDL_Surface* SdlTextureCache::PixelsOf(SDL_Texture* texture) const {
    auto it = pixels_.find(texture);
    return it == pixels_.end() ? nullptr : it->second;
}

std::size_t SdlTextureCache::textureCount() const {
    std::size_t n = 0;
    for (const auto& [path, entry] : files_) n += entry.rasters.size();
    return n;
}

float SdlTextureCache::BucketScale(float scale) {
    if (!(scale > kMinScale)) return kMinScale;
    if (scale >= kMaxScale) return kMaxScale;
    float k = std::ceil(std::log2(scale) * 4.f - 1e-4f);
    return std::exp2(k / 4.f);
}

// Learns the file's kind and natural size once; an unreadable file stays unreadable for this cache.
SdlTextureCache::FileEntry& SdlTextureCache::Probe(const std::string& path) {
    FileEntry& entry = files_[path];
    if (entry.probed) return entry;
    entry.probed = true;
    entry.vector = EndsWithNoCase(path, ".svg");
    if (entry.vector) {
        // The size comes from the document's root element, as the headless build reads it. A document
        // without one never reaches nanosvg, which leaks on documents it cannot parse.
        Vector2 size;
        std::string problem;
        if (!ReadSvgSize(path, size, problem)) {
            Log::Error("Cannot load image " + path + ": " + problem);
            return entry;
        }
        entry.readable = true;
        entry.naturalWidth = std::max(1, static_cast<int>(std::lround(size.x)));
        entry.naturalHeight = std::max(1, static_cast<int>(std::lround(size.y)));
        return entry;
    }
    SDL_Surface* surface = SdlCompanions::image().Load(path.c_str());
    if (!surface) {
        Log::Error("Cannot load image " + path + ": " + IMG_GetError());
        return entry;
    }
    entry.readable = true;
    entry.naturalWidth = surface->w;
    entry.naturalHeight = surface->h;
    // A bitmap has only one raster: keep it now rather than decode the file twice.
    SDL_Surface* pixels = nullptr;
    if (SDL_Texture* texture = MakeTexture(renderer_, surface, keepPixels_ ? &pixels : nullptr)) {
        if (pixels) pixels_[texture] = pixels;
        entry.rasters.push_back({0.f, {texture, surface->w, surface->h}, frame_});
        bytes_ += static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    }
    SDL_FreeSurface(surface);
    return entry;
}

bool SdlTextureCache::NaturalSize(const std::string& path, int& width, int& height) {
    FileEntry& entry = Probe(path);
    if (!entry.readable) return false;
    width = entry.naturalWidth;
    height = entry.naturalHeight;
    return true;
}

SdlTexture SdlTextureCache::Get(const std::string& path, float drawnWidth, float drawnHeight) {
    FileEntry& entry = Probe(path);
    if (!entry.readable) return {};
    if (!entry.vector) {
        if (entry.rasters.empty()) return {};
        entry.rasters.front().lastUsed = frame_;
        return entry.rasters.front().image;
    }
    float need = std::max(std::fabs(drawnWidth) / static_cast<float>(entry.naturalWidth),
                          std::fabs(drawnHeight) / static_cast<float>(entry.naturalHeight));
    float longer = static_cast<float>(std::max(entry.naturalWidth, entry.naturalHeight));
    float scale = std::min(BucketScale(need), static_cast<float>(kMaxRasterSide) / longer);
    for (Raster& r : entry.rasters) {
        if (r.scale == scale) {
            r.lastUsed = frame_;
            return r.image;
        }
    }
    return Rasterise(path, entry, scale);
}

SdlTexture SdlTextureCache::Rasterise(const std::string& path, FileEntry& entry, float scale) {
    // nanosvg scales uniformly from one side; give it the longer one so rounding loses the least.
    bool wide = entry.naturalWidth >= entry.naturalHeight;
    int side = std::max(1, static_cast<int>(std::lround(
                               static_cast<float>(wide ? entry.naturalWidth : entry.naturalHeight) * scale)));
    int requestW = wide ? side : 0, requestH = wide ? 0 : side;
    SDL_Surface* surface = disk_ ? disk_->Load(path, requestW, requestH) : nullptr;
    if (!surface) {
        surface = LoadSvg(path, requestW, requestH);
        if (surface && disk_) disk_->Store(path, requestW, requestH, surface);
    }
    if (!surface) {
        Log::Error("Cannot rasterise " + path + ": " + IMG_GetError());
        entry.readable = false;
        return {};
    }
    SDL_Surface* pixels = nullptr;
    SDL_Texture* texture = MakeTexture(renderer_, surface, keepPixels_ ? &pixels : nullptr);
    if (pixels) pixels_[texture] = pixels;
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error("Cannot make a texture of " + path + ": " + SDL_GetError());
        return {};
    }
    bytes_ += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    entry.rasters.push_back({scale, {texture, w, h}, frame_});
    if (bytes_ > budget_) EvictOverBudget();  // never this frame's rasters, so not the new one
    return {texture, w, h};
}

// Drops least recently used rasters of earlier frames until the budget holds (or only this frame's remain).
void SdlTextureCache::EvictOverBudget() {
    while (bytes_ > budget_) {
        FileEntry* oldestFile = nullptr;
        size_t oldestIndex = 0;
        uint64_t oldest = frame_;
        for (auto& [path, entry] : files_) {
            for (size_t i = 0; i < entry.rasters.size(); ++i) {
                if (entry.rasters[i].lastUsed < oldest) {
                    oldest = entry.rasters[i].lastUsed;
                    oldestFile = &entry;
                    oldestIndex = i;
                }
            }
        }
        if (!oldestFile) return;
        Destroy(oldestFile->rasters[oldestIndex]);
        oldestFile->rasters.erase(oldestFile->rasters.begin() + static_cast<std::ptrdiff_t>(oldestIndex));
    }
}

}  // namespace vs
