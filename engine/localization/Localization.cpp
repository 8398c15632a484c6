/*
 * Resolves interface texts by table and entry key, and holds the language choice that decides
 * which table file they come from. A lookup goes from Get through the selected language to GetIn,
 * which loads and caches a language's tables on first use, falls back to English and fills in the
 * arguments. The choice is resolved just as lazily: settings file first, then system locales, then
 * English. Changing it writes the settings file before listeners are told. Asset folder and
 * settings file can be set at any time, since each setter drops the state derived from the old
 * value.
 */
#include "engine/localization/Localization.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/content/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/localization/SystemLocales.h"
#include "engine/save/SaveStore.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace vs {

namespace {

// Holds no service until Instance or ResetForTesting fills it. The pointer is returned by
// reference so that both can replace what it owns.
std::unique_ptr<Localization>& Slot() {
    static thread_local std::unique_ptr<Localization> instance;
    return instance;
}

// Process-wide so that an id kept across ResetForTesting can never unsubscribe someone else.
Localization::SubscriptionId NextSubscriptionId() {
    static thread_local Localization::SubscriptionId next = 0;
    // Incremented before it is returned, so the first id is 1 and 0 stays free to mean "no
    // subscription".
    return ++next;
}

// The availability check and the loader both build their path here, so a language reported as
// available is loaded from the very file that was found.
std::filesystem::path TableFile(const std::filesystem::path& assetFolder, LanguageType language) {
    return assetFolder / "localization" / (std::string(LanguageName(language)) + ".json");
}

}  // namespace

Localization::Localization() : assetFolder_(VS_SOURCE_ASSETS) {}

Localization& Localization::Instance() {
    auto& slot = Slot();
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    if (!slot) slot.reset(new Localization());
    return *slot;
}

void Localization::ResetForTesting() {
    // Destroys the old service, so references taken from it earlier, such as the
    // AvailableLanguages list, dangle after this call.
    Slot().reset(new Localization());
    Localization& fresh = *Slot();
    // An empty path is not the same as nullopt: nullopt would be resolved to the default file on
    // first use, while an empty path turns reading and writing off. The empty locale list below
    // works alike, since nullopt would ask the system.
    fresh.settingsFile_ = std::filesystem::path();
    fresh.systemLocalesOverride_ = std::vector<std::string>();
}

void Localization::SetAssetFolder(const std::filesystem::path& folder) {
    Localization& self = Instance();
    self.assetFolder_ = folder;
    // Both caches describe files in the old folder. Clearing them ends the life of references
    // handed out by TablesFor and AvailableLanguages. The selection is kept, even if the new
    // folder has no table for it.
    self.cache_.clear();
    self.available_.reset();
}

const std::filesystem::path& Localization::AssetFolder() { return Instance().assetFolder_; }

void Localization::SetSettingsFile(const std::filesystem::path& file) {
    Localization& self = Instance();
    self.settingsFile_ = file;
    // Only forgets the choice; the new file is read by the next query, and no listener is notified
    // of a difference.
    self.selected_.reset();
}

// Beside the save, in the one user data folder and behind the same checks of XDG_DATA_HOME.
std::filesystem::path Localization::DefaultSettingsFile() {
    const std::filesystem::path folder = UserDataFolder();
    // Appending to an empty folder would give the relative path "language.json" in the working
    // directory, so empty is passed on to mean "no file".
    return folder.empty() ? folder : folder / "language.json";
}

void Localization::SetSystemLocalesForTesting(std::optional<std::vector<std::string>> locales) {
    Localization& self = Instance();
    // Consulted only while the selection is unresolved; one that is already loaded stays until
    // SetSettingsFile drops it.
    self.systemLocalesOverride_ = std::move(locales);
}

const std::vector<LanguageType>& Localization::AvailableLanguages() {
    if (!available_) {
        // Engaged before the scan, so a folder without any table is remembered as an empty list
        // rather than scanned again on each call.
        available_.emplace();
        for (LanguageType language : kAllLanguages) {
            std::error_code ec;
            // The error_code overload does not throw: a path that cannot be examined counts as
            // absent.
            if (std::filesystem::is_regular_file(TableFile(assetFolder_, language), ec)) {
                available_->push_back(language);
            }
        }
    }
    return *available_;
}

LanguageType Localization::SelectedLanguage() {
    EnsureSelectionLoaded();
    return *selected_;
}

void Localization::SetSelectedLanguage(LanguageType language) {
    EnsureSelectionLoaded();
    // Compared before the assignment below, which would make the two equal. Loading first also
    // means that picking the language already in effect notifies nobody.
    const bool changed = *selected_ != language;
    selected_ = language;
    // Written even when unchanged: an explicit pick of the system language must survive a change of it.
    WriteSettingsFile(language);
    if (changed) NotifyLanguageChanged(language);
}

bool Localization::SelectLanguageByName(std::string_view name) {
    for (LanguageType language : AvailableLanguages()) {
        if (LanguageName(language) == name) {
            SetSelectedLanguage(language);
            // Must leave the loop at once: a listener run by the call above may have changed the
            // asset folder and with it destroyed the list being walked.
            return true;
        }
    }
    return false;
}

Localization::SubscriptionId Localization::SubscribeLanguageChanged(LanguageListener listener) {
    const SubscriptionId id = NextSubscriptionId();
    subscriptions_.push_back({id, std::move(listener)});
    return id;
}

void Localization::Unsubscribe(SubscriptionId id) {
    std::erase_if(subscriptions_, [id](const Subscription& s) { return s.id == id; });
}

std::string Localization::Get(std::string_view table, std::string_view entry,
                              const std::vector<std::string>& arguments) {
    return GetIn(SelectedLanguage(), table, entry, arguments);
}

std::string Localization::GetIn(LanguageType language, std::string_view table, std::string_view entry,
                                const std::vector<std::string>& arguments) {
    const std::string* text = TablesFor(language).Find(table, entry);
    if (text == nullptr && language != LanguageType::English) {
        text = TablesFor(LanguageType::English).Find(table, entry);
    }
    if (text == nullptr) {
        // Once per pair: labels refresh every frame and would otherwise flood the log.
        if (warnedMissing_.emplace(std::string(table), std::string(entry)).second) {
            Log::Warning("Missing localised text \"" + std::string(table) + "/" + std::string(entry) +
                         "\"; showing its key");
        }
        // The key is returned as it is, without Format, so braces in it are never treated as
        // placeholders.
        return std::string(entry);
    }
    return Format(*text, arguments);
}

// Copies the text in one pass and never rescans inserted arguments. With arguments {"5", "{0}"},
// "{0} of {1}" becomes "5 of {0}". Anything that is not a complete placeholder, such as "{}",
// "{x}" or an unclosed "{1", is copied literally, brace first.
std::string Localization::Format(std::string_view text, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            // Nine digits at most keeps the index from overflowing on a garbled placeholder.
            while (j < text.size() && j - i <= 9 && text[j] >= '0' && text[j] <= '9') {
                index = index * 10 + static_cast<std::size_t>(text[j] - '0');
                ++j;
            }
            // Requires at least one digit, a closing brace right after the digits and an argument
            // for that index. For "{12}" at i = 0, j stops at 3 and index is 12, so with two
            // arguments the text stays as written.
            if (j > i + 1 && j < text.size() && text[j] == '}' && index < arguments.size()) {
                out += arguments[index];
                i = j + 1;
                continue;
            }
        }
        out += text[i];
        ++i;
    }
    return out;
}

void Localization::EnsureSelectionLoaded() {
    if (selected_) return;
    std::string problem;
    if (const auto remembered = ReadSettingsFile(problem)) {
        selected_ = remembered;
        return;
    }
    selected_ = SystemLanguage();
    // Empty both when no choice was stored and when the file could not be read; in neither case is
    // the file moved.
    if (problem.empty()) return;
    // Kept aside like a damaged save: the next choice writes a fresh file, and the old one stays for a look.
    std::string moved;
    const std::string using_ = "; using " + std::string(LanguageName(*selected_));
    // settingsFile_ can be dereferenced because ReadSettingsFile has resolved it. `moved` carries
    // the new path on success and the reason on failure, as the two messages show.
    if (MoveBrokenFileAside(*settingsFile_, moved)) {
        Log::Error("Language settings file " + settingsFile_->string() + " is damaged (" + problem + "); moved it to " +
                   moved + using_);
    } else {
        Log::Error("Language settings file " + settingsFile_->string() + " is damaged (" + problem +
                   ") and could not be moved aside (" + moved + ")" + using_);
    }
}

// Returns nullopt both for "no choice made yet" (problem stays empty) and for a damaged file.
std::optional<LanguageType> Localization::ReadSettingsFile(std::string& problem) {
    if (!settingsFile_) settingsFile_ = DefaultSettingsFile();
    if (settingsFile_->empty()) return std::nullopt;
    std::string text, error;
    switch (ReadFileCapped(*settingsFile_, text, error, 64 * 1024)) {
        case FileReadStatus::Missing: return std::nullopt;
        case FileReadStatus::Unreadable:
            // Not known to be broken: left alone, and the choice of this run is not remembered over it.
            Log::Error("Language settings file cannot be read: " + error);
            return std::nullopt;
        case FileReadStatus::TooLarge: problem = "too large"; return std::nullopt;
        case FileReadStatus::Ok: break;
    }
    nlohmann::json root;
    if (!ParseJsonStrict(text, "language.json", root, error) || !root.is_object()) {
        problem = root.is_object() || !error.empty() ? error : "not a JSON object";
        return std::nullopt;
    }
    const auto it = root.find("language");
    // The size check makes an object with any additional key count as damaged too.
    if (it == root.end() || !it->is_string() || root.size() != 1) {
        problem = "expected {\"language\": name}";
        return std::nullopt;
    }
    const auto language = LanguageFromName(it->get<std::string>());
    if (!language) problem = "unknown language \"" + ClipForMessage(it->get<std::string>()) + "\"";
    return language;
}

// Temp file, flush, rename: a crash mid-write leaves the previous choice, never half a file.
void Localization::WriteSettingsFile(LanguageType language) {
    if (!settingsFile_) settingsFile_ = DefaultSettingsFile();
    const std::filesystem::path file = *settingsFile_;
    if (file.empty()) return;
    const auto fail = [&](const std::string& why) {
        Log::Warning("Could not save the language choice to " + file.string() + ": " + why);
    };
    std::string unused, unreadable;
    // Checked before anything is created, because the final rename would replace a file that may
    // still hold a good choice. A missing, oversized or readable file does not stop the write.
    if (ReadFileCapped(file, unused, unreadable, 64 * 1024) == FileReadStatus::Unreadable) {
        fail("the file there cannot be read and is left as it is (" + unreadable + ")");
        return;
    }
    std::error_code ec;
    // A failure here is not reported on its own; without the folder, creating the temp file below
    // fails and reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // A temp file of this write's own: two games choosing at once must not rename each other's away.
    std::string pattern = file.string() + ".tmp-XXXXXX";
    // mkstemp creates and opens the file and replaces the X's in `pattern` in place, so the real
    // name is known only after this call. It sits beside the target, which keeps the rename within
    // one folder.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        fail(std::strerror(errno));
        return;
    }
    const std::filesystem::path temp = pattern;
    const std::string body = nlohmann::json{{"language", LanguageName(language)}}.dump(2) + "\n";
    std::FILE* out = ::fdopen(fd, "wb");
    if (out == nullptr) {
        // Called before close, which could overwrite errno. Without a stream nothing else owns the
        // descriptor, so it is closed by hand here; otherwise fclose does it.
        fail(std::strerror(errno));
        ::close(fd);
        std::filesystem::remove(temp, ec);
        return;
    }
    bool ok = std::fwrite(body.data(), 1, body.size(), out) == body.size() && std::fflush(out) == 0;
#ifndef _WIN32
    // fflush only hands the bytes to the system; fsync pushes them to disk, so that the rename
    // does not put a file in place whose contents were never stored.
    ok = ok && fsync(fileno(out)) == 0;
#endif
    // fclose stands first so that it runs even after an earlier failure; with `ok` in front, the
    // short circuit would leak the stream. Its result counts too.
    ok = (std::fclose(out) == 0) && ok;
    if (!ok) {
        fail("write failed");
        std::filesystem::remove(temp, ec);
        return;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        fail(ec.message());
        std::filesystem::remove(temp, ec);
    }
}

LanguageType Localization::SystemLanguage() const {
    const std::vector<std::string> locales =
        systemLocalesOverride_ ? *systemLocalesOverride_ : SystemLocales();
    for (const std::string& locale : locales) {
        // Order is preference: the first locale that maps to one of our languages wins, and others
        // are skipped. For "ja_JP", "pt_BR" the result is Portuguese.
        if (const auto language = LanguageFromLocale(locale)) return *language;
    }
    return LanguageType::English;
}

// A file that cannot be read or parsed is reported once and cached empty, so lookups fall back quietly.
const StringTables& Localization::TablesFor(LanguageType language) {
    auto it = cache_.find(language);
    if (it != cache_.end()) return it->second;
    std::string error;
    std::optional<StringTables> loaded = StringTables::LoadFile(TableFile(assetFolder_, language), error);
    if (!loaded) {
        Log::Error("String tables for " + std::string(LanguageName(language)) + " not loaded: " + error);
        loaded.emplace();
    }
    // A std::map keeps its elements in place as others are added, so the returned reference
    // survives loading further languages and ends only when the cache is cleared.
    return cache_.emplace(language, std::move(*loaded)).first->second;
}

// Walks a snapshot of ids so listeners can unsubscribe themselves or others while being notified.
void Localization::NotifyLanguageChanged(LanguageType language) {
    std::vector<SubscriptionId> ids;
    ids.reserve(subscriptions_.size());
    for (const Subscription& s : subscriptions_) ids.push_back(s.id);
    for (SubscriptionId id : ids) {
        const auto it = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                                     [id](const Subscription& s) { return s.id == id; });
        // Unsubscribed by an earlier listener in this round. Listeners added during the round are
        // not in `ids` and first hear of the next change.
        if (it == subscriptions_.end()) continue;
        const LanguageListener listener = it->listener;  // a copy: the list may grow during the call
        listener(language);
    }
}

}  // namespace vs
