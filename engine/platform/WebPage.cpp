#include "engine/platform/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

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

bool WebPage::InBrowser() { return true; }

std::string WebPage::Address() {
    // wasm32: a pointer is an int.
    char* href = reinterpret_cast<char*>(EM_ASM_INT({ return allocateUTF8(String(window.location.href)); }));
    if (!href) return {};
    std::string out(href);
    free(href);
    return out;
}

void WebPage::ClearFragment() {
    EM_ASM({ if (window.location.hash) history.replaceState(null, "", window.location.pathname + window.location.search); });
}

void WebPage::ShowLink(const std::string& fragment) {
    EM_ASM({
        var url = window.location.origin + window.location.pathname + window.location.search + UTF8ToString($0);
        history.replaceState(null, "", url);
        if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(url).catch(function () {});
        if (Module.vsLinkShown) Module.vsLinkShown(url);
    }, fragment.c_str());
}
#pragma clang diagnostic pop

}  // namespace vs

#else

namespace vs {

void WebPage::Install() {}
void WebPage::SceneShown(const std::string&) {}
bool WebPage::InBrowser() { return false; }
std::string WebPage::Address() { return {}; }
void WebPage::ClearFragment() {}
void WebPage::ShowLink(const std::string&) {}

}  // namespace vs

#endif
