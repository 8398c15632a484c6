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
    const float across = s.x / static_cast<float>(vs::Screen::width());
    const float down = 1.f - s.y / static_cast<float>(vs::Screen::height());
    // No commas outside parentheses: the macro would split its code there.
    EM_ASM({
        var r = Module.canvas.getBoundingClientRect();
        window.vsPoint = new Array(2);
        window.vsPoint[0] = $0 * r.width;
        window.vsPoint[1] = $1 * r.height;
    }, across, down);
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
