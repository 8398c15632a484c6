/*
 * Connects the button on the same object to a web address. Start settles the address once, from
 * the scene or from links.json, and subscribes Open to the click; Open then hands the stored
 * address to the device service.
 */
#include "game/menu/OpenURL.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"

namespace vs {

namespace {
constexpr std::uintmax_t kMaxLinksFileBytes = 16 * 1024;
}

std::string OpenURL::ConfiguredURL(const std::string& assetRoot) {
    const std::filesystem::path file = std::filesystem::path(assetRoot) / "links.json";
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // The size check comes before reading, so an oversized file is never parsed; exactly 16384
    // bytes still passes.
    if (ec || size > kMaxLinksFileBytes) {
        Log::Warning(file.string() + ": no configured web address (missing or too large)");
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so ends in
    // the warning below.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("url") || !doc["url"].is_string()) {
        Log::Warning(file.string() + ": expected {\"url\": \"https://...\"}");
        return {};
    }
    return doc["url"].get<std::string>();
}

void OpenURL::Start() {
    if (url.empty()) url = ConfiguredURL(world().assetRoot());
    Button* button = gameObject()->GetComponent<Button>();
    if (!button) return;
    // The listener holds a Ref and tests it at each click, because the button may outlive this
    // behaviour.
    Ref<OpenURL> self = this;
    button->onClick.AddListener([self] {
        if (self) self->Open();
    });
}

// The device service refuses anything but a sane http or https address, so a scene cannot start a
// program or open a local file through this button.
void OpenURL::Open() {
    Device::OpenURL(url);
    Log::Info("URL açılıyor: " + url);
}

}  // namespace vs
