#include "engine/platform/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/save/SaveStore.h"

namespace {

// The file the player last chose: filled by the page, then handed over whole (main thread only).
std::string pickBuffer;
std::optional<std::string> picked;

// web/pre.js mounts the folder and owns the flushing, so overlapping flushes queue there.
void Flush() { EM_ASM(if (Module.vsFlushSaves) Module.vsFlushSaves();); }

}  // namespace

// Called by the page when the tab goes to the background.
extern "C" EMSCRIPTEN_KEEPALIVE void vs_web_page_hidden() {
    vs::SaveStore::Instance().Save();
    Flush();
}

// The page's way of handing over a chosen file (WebPage::PickFile): room for its bytes, then the word that
// they are there.
extern "C" EMSCRIPTEN_KEEPALIVE char* vs_web_file_buffer(int size) {
    pickBuffer.assign(size > 0 ? static_cast<size_t>(size) : 0u, '\0');
    return pickBuffer.data();
}
extern "C" EMSCRIPTEN_KEEPALIVE void vs_web_file_picked() { picked = std::move(pickBuffer); }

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
    const char* href = emscripten_run_script_string("String(window.location.href)");
    return href ? std::string(href) : std::string();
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

void WebPage::OfferDownload(const std::string& fileName, const std::string& text) {
    EM_ASM({
        var blob = new Blob([UTF8ToString($1)], {type: "application/json"});
        var a = document.createElement("a");
        a.href = URL.createObjectURL(blob);
        a.download = UTF8ToString($0);
        document.body.appendChild(a);
        a.click();
        setTimeout(function () { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
    }, fileName.c_str(), text.c_str());
}

void WebPage::PickFile() {
    EM_ASM({
        var input = document.createElement("input");
        input.type = "file";
        input.accept = ".json,application/json";
        input.onchange = function () {
            var file = input.files && input.files[0];
            if (!file) return;
            file.arrayBuffer().then(function (buffer) {
                var bytes = new Uint8Array(buffer);
                // A level file is small; anything far larger is not read into the game at all.
                if (bytes.length > 4194304) return;
                var at = Module._vs_web_file_buffer(bytes.length);
                HEAPU8.set(bytes, at);
                Module._vs_web_file_picked();
            });
        };
        input.click();
    });
}
#pragma clang diagnostic pop

std::optional<std::string> WebPage::TakePickedFile(size_t maxBytes) {
    std::optional<std::string> out = std::move(picked);
    picked.reset();
    if (out && out->size() > maxBytes) return std::nullopt;
    return out;
}

}  // namespace vs

#else

namespace vs {

void WebPage::Install() {}
void WebPage::SceneShown(const std::string&) {}
bool WebPage::InBrowser() { return false; }
std::string WebPage::Address() { return {}; }
void WebPage::ClearFragment() {}
void WebPage::ShowLink(const std::string&) {}
void WebPage::OfferDownload(const std::string&, const std::string&) {}
void WebPage::PickFile() {}
std::optional<std::string> WebPage::TakePickedFile(size_t) { return std::nullopt; }

}  // namespace vs

#endif
