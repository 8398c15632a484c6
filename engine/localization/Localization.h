#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/localization/LanguageType.h"
#include "engine/localization/StringTables.h"

namespace vs {

// The process-wide localisation service: the selected language, the string tables of each language and
// the lookup every interface text goes through.
//
// Main thread only, like all game logic; nothing here locks. Reached through Instance(); the service
// owns everything it hands out by value. Tables load lazily from <asset folder>/localization/<Language>.json
// on the first lookup in that language and stay cached until the asset folder changes.
//
// Lookup never fails: a missing entry falls back to English, and when English lacks it too the entry key
// itself is shown and one warning is logged for that (table, entry) pair for the life of the service.
//
// The selected language is remembered across runs in the service's own settings file (not in saved
// progress). With no remembered choice the system's preferred language is used when it is one of ours,
// else English.
class Localization final {
  public:
    using SubscriptionId = std::uint64_t;  // 0 is never handed out
    using LanguageListener = std::function<void(LanguageType)>;

    static Localization& Instance();

    // Replaces the instance with a fresh one that is deterministic for tests: the source asset folder, no
    // settings file and no system locale (so English). Subscriptions of the old instance are dropped.
    static void ResetForTesting();

    // Folder that holds localization/<Language>.json. Set at start (--assets); drops cached tables.
    static void SetAssetFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& AssetFolder();

    // Where the language choice is kept. An empty path keeps it in memory only. Setting it makes the
    // next query read the choice from that file again.
    static void SetSettingsFile(const std::filesystem::path& file);
    // <SDL pref dir>/language.json, or empty when the platform has no such folder.
    static std::filesystem::path DefaultSettingsFile();

    // Stands in for the system's preferred locales ("pt_BR", ...) in tests; nullopt asks the system again.
    static void SetSystemLocalesForTesting(std::optional<std::vector<std::string>> locales);

    // Languages whose table file is present in the asset folder, in LanguageType order.
    const std::vector<LanguageType>& AvailableLanguages();

    LanguageType SelectedLanguage();
    // Remembers the choice in the settings file; listeners run only when the language actually changes.
    void SetSelectedLanguage(LanguageType language);
    // Selects the available language whose name equals `name` exactly; false (and no change) when none does.
    bool SelectLanguageByName(std::string_view name);

    // The listener is stored until Unsubscribe with its id (a behaviour unsubscribes in OnDestroy).
    // Listeners may subscribe or unsubscribe from inside a notification.
    SubscriptionId SubscribeLanguageChanged(LanguageListener listener);
    void Unsubscribe(SubscriptionId id);

    // The text of `entry` in `table` for the selected language, with {0}, {1}, ... replaced by `arguments`.
    std::string Get(std::string_view table, std::string_view entry,
                    const std::vector<std::string>& arguments = {});
    // The same in a given language, without changing the selection.
    std::string GetIn(LanguageType language, std::string_view table, std::string_view entry,
                      const std::vector<std::string>& arguments = {});

    // Replaces {n} by arguments[n]; a placeholder without an argument is left as written.
    static std::string Format(std::string_view text, const std::vector<std::string>& arguments);

  private:
    struct Subscription {
        SubscriptionId id;
        LanguageListener listener;
    };

    Localization();

    void EnsureSelectionLoaded();
    std::optional<LanguageType> ReadSettingsFile(std::string& problem);
    void WriteSettingsFile(LanguageType language);
    LanguageType SystemLanguage() const;
    const StringTables& TablesFor(LanguageType language);
    void NotifyLanguageChanged(LanguageType language);

    std::filesystem::path assetFolder_;
    std::optional<std::filesystem::path> settingsFile_;  // nullopt until resolved to the default
    std::optional<std::vector<std::string>> systemLocalesOverride_;
    std::optional<LanguageType> selected_;
    std::map<LanguageType, StringTables> cache_;
    std::optional<std::vector<LanguageType>> available_;
    std::set<std::pair<std::string, std::string>> warnedMissing_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace vs
