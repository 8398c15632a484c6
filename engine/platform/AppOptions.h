#pragma once

#include <cstdint>
#include <string>

namespace vs {

struct AppOptions {
    bool headless = false;
    bool validate = false;
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    std::string scene;  // empty: the first scene of the build list
    int frames = -1;    // headless: frames to run (default 600); window: quit after N frames when >= 0
    uint32_t seed = 0;
    std::string assets;  // empty: the source tree's assets
    std::string saveFile;
    std::string inputFile;
    std::string adsFile;  // scripted outcomes of the test ad networks (JSON)
    std::string screenshot;
    std::string traceFile;    // headless: one JSON line of state per frame
    std::string traceFrames;  // which frames, e.g. "10,20-30"; empty: every frame
    std::string audioOut;     // the run's mixed sound as a WAV file
    float frameTime = 1.f / 60.f;
    std::string language;  // empty: the remembered or the system's language
    // False for the tools' runs, whose worlds are never drawn: what only shows (particles, trails, the
    // controls' tints) is not worked out. Nothing the game reads depends on it.
    bool cosmetics = true;
};

// Parses the command line; false with a message for an unknown option or a bad value.
// Decimal digits only (no sign, no spaces, no "0x"), within [min, max]: what every numeric option takes.
bool ParseWholeNumber(const std::string& text, long long min, long long max, long long& out);
bool ParseAppOptions(int argc, char** argv, AppOptions& out, std::string& error);
const char* AppUsage();

}  // namespace vs
