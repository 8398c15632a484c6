/*
 * Turns the command line into an AppOptions and holds the help text printed beside it.
 * ParseAppOptions walks the arguments once from left to right and stops at the first problem, with
 * a message in `error` that RunApp prints above the usage. Options with a value take it from the
 * following argument, and whole numbers all pass through ParseWholeNumber. Rules that tie two
 * options together are checked after the loop, so the order of options does not matter to them.
 */
#include "engine/platform/AppOptions.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/localization/LanguageType.h"
#include "engine/platform/StateTrace.h"

namespace vs {

// One string literal, so the pointer stays valid for the whole run and nobody frees it. The
// limits, defaults and language names in it are plain text, not derived from the parser, so a
// change there has to be repeated here.
const char* AppUsage() {
    return "Usage: veggie-sling [options]\n"
           "  --scene NAME          open this scene (default: the first of the build list)\n"
           "  --headless            run without a window at a fixed frame time\n"
           "  --frames N            run N frames, then exit (headless default 600)\n"
           "  --seed S              seed of the random generator (default 0)\n"
           "  --input FILE          scripted input timeline (JSON)\n"
           "  --screenshot FILE     write the last frame as a PNG\n"
           "  --ads FILE            scripted answers of the test ad networks (JSON)\n"
           "  --trace FILE          headless: write one JSON line of state per frame (see below)\n"
           "  --audio-out FILE      write the run's mixed sound as a WAV file (headless: mixed at game time,\n"
           "                        the same file on every run of the same input)\n"
           "  --trace-frames LIST   only these frames, e.g. 10,20-30 (1 is the first frame)\n"
           "  --assets DIR          asset folder (build.json, scenes/, templates/, ...)\n"
           "  --save-file PATH      saved-progress file\n"
           "  --language NAME       interface language: Turkish, English, Chinese, Spanish, French,\n"
           "                        German, Portuguese or Russian\n"
           "  --window WxH          window size (default 1280x720)\n"
           "  --fullscreen          start in fullscreen\n"
           "  --validate            check every scene and template, print problems, exit\n"
           "  --version             print the version\n"
           "  --help                print this help\n"
           "\n"
           "Playing: drag the vegetable back in the slingshot and let go; tap while it flies to use its\n"
           "ability. Esc (or Android's back key) goes back one step: closes a panel, pauses or resumes a\n"
           "level, leaves a screen. F12 saves a screenshot (screenshot-N.png in the current folder).\n"
           "\n"
           "Saves: progress is kept in the user's data folder (~/.local/share/VeggieSling/VeggieSling/ on\n"
           "Linux: save.json, and language.json for the chosen language). --save-file uses another file;\n"
           "headless runs keep progress in memory unless --save-file is given.\n"
           "\n"
           "--input FILE: a JSON list of events, e.g. [{\"frame\": 10, \"kind\": \"press\", \"x\": 300, \"y\": 200}].\n"
           "  frame: counted from 0, the first frame; kind: press, move, release (pointer; optional \"button\"\n"
           "  0-2), touch-begin, touch-move, touch-end, touch-cancel (with a finger \"id\" from 0), or back.\n"
           "  Position: screen pixels \"x\", \"y\" with y counted from the BOTTOM of the window, or world units\n"
           "  \"wx\", \"wy\"; required for press, move, touch-begin and touch-move. The pointer stays held\n"
           "  between its press and its release. veggie-tool script REPLAY OUT.json writes such a file.\n"
           "\n"
           "--trace FILE: one JSON line per frame: frame, time (game seconds), state (match state), score,\n"
           "  and objects: every object with a body or a pig or block behaviour, with name, tag,\n"
           "  position [x, y], rotation (degrees), velocity [x, y] and, for pigs and blocks, health.\n";
}

// Accepts digits only, so a sign, a space or a decimal point fails, while leading zeros pass
// ("007" gives 7). `min` and `max` are both inclusive.
bool ParseWholeNumber(const std::string& text, long long min, long long max, long long& out) {
    // At most 18 digits: 999999999999999999 still fits a long long, so std::stoll below cannot
    // throw for being out of range.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    // Written before the range check, so `out` may hold an out-of-range number when the result is
    // false; use it only on true.
    out = std::stoll(text);
    return out >= min && out <= max;
}

// On failure `out` keeps whatever was parsed before the problem. A repeated option overwrites its
// earlier value. --help does not end the parse: an unknown option after it still makes the call
// fail.
bool ParseAppOptions(int argc, char** argv, AppOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like: "--scene --headless" opens a scene named
        // "--headless" and leaves the headless flag unset.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            // Moving `i` here keeps the loop from reading the value as an option: for "--scene" at
            // 1 the value is 2 and the loop goes on at 3. `a` is a copy, so messages still name
            // the option.
            into = argv[++i];
            return true;
        };
        auto integer = [&](long long& into, long long min, long long max) {
            std::string text;
            if (!value(text)) return false;
            if (!ParseWholeNumber(text, min, max, into)) {
                error = a + ": expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                        ", got " + text;
                return false;
            }
            return true;
        };
        long long n = 0;
        if (a == "--headless") out.headless = true;
        else if (a == "--validate") out.validate = true;
        else if (a == "--help" || a == "-h") out.help = true;
        else if (a == "--version") out.version = true;
        else if (a == "--fullscreen") out.fullscreen = true;
        else if (a == "--scene") { if (!value(out.scene)) return false; }
        else if (a == "--assets") { if (!value(out.assets)) return false; }
        else if (a == "--save-file") { if (!value(out.saveFile)) return false; }
        else if (a == "--input") { if (!value(out.inputFile)) return false; }
        else if (a == "--ads") { if (!value(out.adsFile)) return false; }
        else if (a == "--screenshot") { if (!value(out.screenshot)) return false; }
        else if (a == "--trace") { if (!value(out.traceFile)) return false; }
        else if (a == "--audio-out") { if (!value(out.audioOut)) return false; }
        else if (a == "--trace-frames") {
            if (!value(out.traceFrames)) return false;
            // The parsed ranges are dropped; parsing here only makes a malformed list fail at
            // startup. The options carry the text itself.
            StateTrace::FrameRanges ranges;
            if (!StateTrace::ParseFrames(out.traceFrames, ranges, error)) return false;
        }
        else if (a == "--language") {
            if (!value(out.language)) return false;
            // Checked by lookup but kept as the name that was typed.
            if (!LanguageFromName(out.language)) {
                error = "--language: not one of the eight languages: " + out.language;
                return false;
            }
        }
        else if (a == "--frames") {
            // The upper limit is what makes the narrowing cast below lossless; the seed does the
            // same with the uint32_t maximum, 4294967295.
            if (!integer(n, 0, std::numeric_limits<int>::max())) return false;
            out.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!integer(n, 0, std::numeric_limits<uint32_t>::max())) return false;
            out.seed = static_cast<uint32_t>(n);
        } else if (a == "--window") {
            std::string text;
            if (!value(text)) return false;
            // Splits at the first 'x': "1280x720" gives 4, hence "1280" and "720". In "1280x720x2"
            // the second part is "720x2", which the digit check rejects.
            size_t x = text.find('x');
            long long w = 0, h = 0;
            // The npos test must come first, since npos + 1 wraps to 0 and the whole text would be
            // read as the height. "1280x" is fine to split: the second part is empty and fails.
            if (x == std::string::npos || !ParseWholeNumber(text.substr(0, x), 160, 16384, w) ||
                !ParseWholeNumber(text.substr(x + 1), 120, 16384, h)) {
                error = "--window: expected WxH from 160x120 to 16384x16384, e.g. 1280x720, got " + text;
                return false;
            }
            out.windowWidth = static_cast<int>(w);
            out.windowHeight = static_cast<int>(h);
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // Waits for the end of the loop so that "--trace FILE --headless" works as well as the
    // reverse.
    if ((!out.traceFile.empty() || !out.traceFrames.empty()) && !out.headless) {
        error = "--trace and --trace-frames need --headless";
        return false;
    }
    if (!out.traceFrames.empty() && out.traceFile.empty()) {
        error = "--trace-frames needs --trace FILE";
        return false;
    }
    return true;
}

}  // namespace vs
