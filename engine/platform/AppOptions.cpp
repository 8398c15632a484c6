#include "engine/platform/AppOptions.h"

#include <cstdlib>
#include <cstring>

#include "engine/localization/LanguageType.h"

namespace vs {

const char* AppUsage() {
    return "Usage: veggie-sling [options]\n"
           "  --scene NAME          open this scene (default: the first of the build list)\n"
           "  --headless            run without a window at a fixed frame time\n"
           "  --frames N            run N frames, then exit (headless default 600)\n"
           "  --seed S              seed of the random generator (default 0)\n"
           "  --input FILE          scripted input timeline (JSON)\n"
           "  --screenshot FILE     write the last frame as a PNG\n"
           "  --assets DIR          asset folder (build.json, scenes/, templates/, ...)\n"
           "  --save-file PATH      saved-progress file\n"
           "  --language NAME       interface language: Turkish, English, Chinese, Spanish, French,\n"
           "                        German, Portuguese or Russian\n"
           "  --window WxH          window size (default 1280x720)\n"
           "  --fullscreen          start in fullscreen\n"
           "  --validate            check every scene and template, print problems, exit\n"
           "  --version             print the version\n"
           "  --help                print this help\n";
}

bool ParseAppOptions(int argc, char** argv, AppOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        auto integer = [&](long long& into, long long min) {
            std::string text;
            if (!value(text)) return false;
            char* end = nullptr;
            into = std::strtoll(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || into < min) {
                error = a + ": not a valid number: " + text;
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
        else if (a == "--screenshot") { if (!value(out.screenshot)) return false; }
        else if (a == "--language") {
            if (!value(out.language)) return false;
            if (!LanguageFromName(out.language)) {
                error = "--language: not one of the eight languages: " + out.language;
                return false;
            }
        }
        else if (a == "--frames") { if (!integer(n, 0)) return false; out.frames = static_cast<int>(n); }
        else if (a == "--seed") { if (!integer(n, 0)) return false; out.seed = static_cast<uint32_t>(n); }
        else if (a == "--window") {
            std::string text;
            if (!value(text)) return false;
            int w = 0, h = 0;
            char extra = 0;
            if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 160 || h < 120) {
                error = "--window: expected WxH, e.g. 1280x720, got " + text;
                return false;
            }
            out.windowWidth = w;
            out.windowHeight = h;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

}  // namespace vs
