#include "engine/platform/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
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

// For the browser test: where a world point is on the page, in the canvas's CSS pixels from its top left
// (nothing when no camera shows the scene). The answer lands in window.vsPoint.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
extern "C" EMSCRIPTEN_KEEPALIVE void vs_web_locate(float x, float y) {
    vs::Camera* camera = vs::Camera::main();
    if (!camera || vs::Screen::width() <= 0) {
        EM_ASM(window.vsPoint = null;);
        return;
    }
    vs::Vector3 s = camera->WorldToScreenPoint({x, y, 0.f});
    EM_ASM({
        var c = Module.canvas, r = c.getBoundingClientRect();
        window.vsPoint = [$0 * r.width / $2, ($3 - $1) * r.height / $3];
    }, s.x, s.y, vs::Screen::width(), vs::Screen::height());
}
#pragma clang diagnostic pop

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
