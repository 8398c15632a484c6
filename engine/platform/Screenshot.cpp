/*
 * Turns drawn pixels into a PNG on disk in stages: read the renderer back into a 32-bit surface,
 * encode that into a string in memory, then write the string out. SaveRenderer does the first
 * stage and passes its surface to SaveSurface, which does the rest and can also be called alone. A
 * stage that fails logs its own message and ends the call with false.
 */
#include "engine/platform/Screenshot.h"

#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/core/FileWrite.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlCompanions.h"

namespace vs {

namespace {

// The PNG is made in memory and written in one checked go: SDL_image's own file writer lets a failed write or
// close (a full disk) pass as success.
size_t AppendToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    // SDL counts objects here, not bytes: with size 4 and count 10, 40 bytes are appended and 10
    // is returned. A smaller number would read as a short write.
    return count;
}
size_t AppendOnly(SDL_RWops*, void*, size_t, size_t) { return 0; }
Sint64 NoSize(SDL_RWops*) { return -1; }
Sint64 NoSeek(SDL_RWops*, Sint64, int) { return -1; }
// Frees only the stream; the string belongs to EncodePng's caller and outlives it.
int CloseWriter(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

bool EncodePng(SDL_Surface* surface, std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->size = NoSize;
    rw->seek = NoSeek;
    rw->read = AppendOnly;
    rw->write = AppendToString;
    rw->close = CloseWriter;
    rw->hidden.unknown.data1 = &out;
    // The final 1 asks for rw to be closed after the save, which runs CloseWriter, so freeing it
    // here too would be a double free.
    return SdlCompanions::image().SavePNG_RW(surface, rw, 1) == 0 && !out.empty();
}

}  // namespace

bool Screenshot::SaveSurface(SDL_Surface* surface, const std::string& path) {
    if (!surface) {
        Log::Error("Screenshot " + path + ": nothing to write");
        return false;
    }
    std::string png;
    if (!EncodePng(surface, png)) {
        Log::Error("Screenshot " + path + " could not be encoded: " + IMG_GetError());
        return false;
    }
    if (const std::string why = WriteWholeFile(path, png); !why.empty()) {
        Log::Error("Screenshot " + path + " could not be written: " + why);
        return false;
    }
    Log::Info("Screenshot written to " + path);
    return true;
}

bool Screenshot::SaveRenderer(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log::Error("Screenshot " + path + ": no renderer output to read");
        return false;
    }
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!frame) {
        Log::Error(std::string("Screenshot: cannot allocate the frame: ") + SDL_GetError());
        return false;
    }
    bool ok = false;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels, frame->pitch) != 0) {
        Log::Error("Screenshot " + path + ": cannot read the frame back: " + SDL_GetError());
    } else {
        // Read-back alpha is whatever the target held; a screenshot is opaque.
        SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
        auto* px = static_cast<Uint32*>(frame->pixels);
        for (int y = 0; y < h; ++y) {
            // Pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels
            // rather than by w.
            Uint32* row = px + static_cast<ptrdiff_t>(y) * (frame->pitch / 4);
            // Alpha is the top byte of ARGB8888: 0x00336699 becomes 0xFF336699.
            for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
        }
        ok = SaveSurface(frame, path);
    }
    SDL_FreeSurface(frame);
    return ok;
}

std::string Screenshot::NextFreePath(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int n = 1;; ++n) {
        fs::path candidate = fs::path(folder) / ("screenshot-" + std::to_string(n) + ".png");
        // With files 1 and 3 present this returns 2. A failed check also counts as "not there",
        // which ends the loop instead of throwing.
        if (!fs::exists(candidate, ec)) return candidate.string();
    }
}

}  // namespace vs
