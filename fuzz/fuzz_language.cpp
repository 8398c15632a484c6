// language.json: read any bytes as the saved language choice; then a choice made is the one read back.
#include "engine/localization/LanguageType.h"
#include "fuzz/FuzzSupport.h"

// Feeds the input to the localization as its settings file, then selects a different language and
// traps unless a freshly reset instance reads that same choice back from the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vs::fuzz::Initialise();
    const auto folder = vs::fuzz::ScratchFolder() / "language";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    const auto file = folder / "language.json";
    {
        // The enclosing block closes the stream, so the bytes have left its buffer before the file
        // is read.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    vs::Localization::ResetForTesting();
    vs::Localization::SetSettingsFile(file);
    vs::Localization& localization = vs::Localization::Instance();
    const vs::LanguageType read = localization.SelectedLanguage();
    const auto& available = localization.AvailableLanguages();
    if (available.empty()) return 0;
    // Takes the next entry and wraps at the end: with 3 languages, a value of 2 gives (2 + 1) % 3
    // = 0.
    const vs::LanguageType other = available[(static_cast<size_t>(read) + 1) % available.size()];
    localization.SetSelectedLanguage(other);

    vs::Localization::ResetForTesting();
    vs::Localization::SetSettingsFile(file);
    if (vs::Localization::Instance().SelectedLanguage() != other) __builtin_trap();
    vs::Localization::ResetForTesting();
    return 0;
}
