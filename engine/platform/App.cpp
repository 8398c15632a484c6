#include "engine/platform/App.h"

#include <cstdio>
#include <string>

#include "engine/platform/AppOptions.h"
#include "engine/platform/HeadlessApp.h"
#include "engine/platform/SdlApp.h"
#include "engine/platform/WebPage.h"
#include "engine/save/SaveStore.h"

namespace vs {

int RunApp(int argc, char** argv, void (*registerGame)()) {
    AppOptions options;
    std::string error;
    if (!ParseAppOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), AppUsage());
        return 64;
    }
    if (options.help) {
        std::printf("%s", AppUsage());
        return 0;
    }
    if (options.version) {
        std::printf("veggie-sling %s\n", VS_VERSION);
        return 0;
    }
    if (registerGame) registerGame();
    if (options.validate) return RunValidate(options);
    if (options.headless) return RunHeadless(options);
#ifdef __EMSCRIPTEN__
    static SdlApp app;  // the browser runs the frames after main has returned
    WebPage::Install();
#else
    SdlApp app;
#endif
    // Progress must survive the app being sent to the background (and killed there) or closed.
    app.SetOnSuspend([] { SaveStore::Instance().Save(); });
    return app.Run(options);
}

}  // namespace vs
