#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vs::test {

// A fresh folder under the system's temp folder, removed with everything in it at the end of the test.
class TempFolder {
  public:
    explicit TempFolder(const std::string& name) {
        static int made = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("vs-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& relative) const { return (path_ / relative).string(); }

    std::string Write(const std::string& relative, const std::string& text) const {
        std::filesystem::path p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // An SVG document of `w` x `h` user units filled with one colour ("#ff0000").
    std::string WriteSolidSvg(const std::string& relative, int w, int h, const std::string& colour) const {
        std::string sw = std::to_string(w), sh = std::to_string(h);
        return Write(relative, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + sw + "\" height=\"" +
                                   sh + "\" viewBox=\"0 0 " + sw + " " + sh + "\"><rect width=\"" + sw +
                                   "\" height=\"" + sh + "\" fill=\"" + colour + "\"/></svg>");
    }
    // A PNG of `w` x `h` pixels of one opaque colour (0xRRGGBB).
    std::string WriteSolidPng(const std::string& relative, int w, int h, Uint32 rgb) const {
        std::filesystem::path p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xFF000000u | rgb);
        IMG_SavePNG(s, p.string().c_str());
        SDL_FreeSurface(s);
        return p.string();
    }

    // 16-bit PCM silence of `frames` sample frames.
    std::string WriteWav(const std::string& relative, int rate, int channels, int frames) const {
        auto le = [](std::string& s, uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        uint32_t block = static_cast<uint32_t>(channels) * 2u;
        uint32_t data = static_cast<uint32_t>(frames) * block;
        std::string wav = "RIFF";
        le(wav, 36 + data, 4);
        wav += "WAVEfmt ";
        le(wav, 16, 4);
        le(wav, 1, 2);
        le(wav, static_cast<uint32_t>(channels), 2);
        le(wav, static_cast<uint32_t>(rate), 4);
        le(wav, static_cast<uint32_t>(rate) * block, 4);
        le(wav, block, 2);
        le(wav, 16, 2);
        wav += "data";
        le(wav, data, 4);
        wav.append(data, '\0');
        return Write(relative, wav);
    }

  private:
    std::filesystem::path path_;
};

// Sets an environment variable for a scope and puts the previous value (or its absence) back.
class EnvScope {
  public:
    EnvScope(const char* name, const std::string& value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvScope() {
        if (had_) {
            ::setenv(name_.c_str(), old_.c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

  private:
    std::string name_;
    std::string old_;
    bool had_ = false;
};

// The pixel at (x, y) of a 32-bit surface as 0xAARRGGBB.
inline Uint32 PixelAt(SDL_Surface* s, int x, int y) {
    Uint32 raw = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(raw, s->format, &r, &g, &b, &a);
    return (Uint32(a) << 24) | (Uint32(r) << 16) | (Uint32(g) << 8) | b;
}

}  // namespace vs::test
