// String tables (localization/<Language>.json), and formatting every text they hold.
#include "engine/localization/Localization.h"
#include "engine/localization/StringTables.h"
#include "fuzz/FuzzSupport.h"

// Feeds the fuzzer's bytes to the table parser as text. A rejected input must leave a message of 1
// to 2000 bytes; an accepted one has each entry looked up again and formatted.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto tables = vs::StringTables::Parse(vs::fuzz::AsText(data, size), "Fuzz.json", error);
    if (!tables) {
        if (error.empty() || error.size() > 2000) __builtin_trap();
        return 0;
    }
    const std::vector<std::string> arguments = {"1", "two", ""};
    for (const auto& [table, entries] : tables->Tables()) {
        for (const auto& [key, text] : entries) {
            // Compares addresses: the lookup must return the stored entry itself, not an equal
            // text.
            if (tables->Find(table, key) != &text) __builtin_trap();
            vs::Localization::Format(text, arguments);
        }
    }
    return 0;
}
