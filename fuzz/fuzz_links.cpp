// links.json: read any bytes as the settings' web address; nothing but an address the device would open is
// ever handed on. Record-only device: nothing is opened.
#include "engine/device/Device.h"
#include "fuzz/FuzzSupport.h"
#include "game/menu/OpenURL.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vs::fuzz::Initialise();
    vs::fuzz::WriteScratch("links.json", data, size);
    const std::string url = vs::OpenURL::ConfiguredURL(vs::fuzz::ScratchFolder().string());
    if (url.empty()) return 0;
    const size_t before = vs::Device::OpenedURLs().size();
    const bool accepted = vs::Device::OpenURL(url);
    if (accepted != vs::Device::IsAllowedURL(url)) __builtin_trap();
    if (vs::Device::OpenedURLs().size() != before + (accepted ? 1 : 0)) __builtin_trap();
    if (vs::Device::OpenedURLs().size() > 1000) vs::Device::ResetForTesting();
    return 0;
}
