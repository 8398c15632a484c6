#include "engine/platform/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/save/SaveStore.h"

namespace {

// web/pre.js mounts the folder and owns the flushing, so overlapping flushes queue there.
void Flush() { EM_ASM(if (Module.vsFlushSaves) Module.vsFlushSaves();); }

}  // namespace

// Called by the page when the tab goes to the background.
extern "C" EMSCRIPTEN_KEEPALIVE void vs_web_page_hidden() {
    vs::SaveStore::Instance().Save();
    Flush();
}

namespace vs {

void WebPage::Install() { SaveStore::SetAfterWrite(&Flush); }

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"  // EM_ASM's arguments are $0, $1...
void WebPage::SceneShown(const std::string& scene) {
    EM_ASM({ if (Module.vsSceneShown) Module.vsSceneShown(UTF8ToString($0)); }, scene.c_str());
}
#pragma clang diagnostic pop

}  // namespace vs

#else

namespace vs {

void WebPage::Install() {}
void WebPage::SceneShown(const std::string&) {}

}  // namespace vs

#endif
