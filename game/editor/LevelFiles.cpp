/*
 * Moves level scenes between MyLevels and the outside, with separate paths for desktop and
 * browser. On the desktop, export and import work on two folders next to the levels folder, and an
 * import reads the folder at once. In the browser, export becomes a download, while import only
 * opens a chooser whose file a later poll collects. Both imports end in MyLevels::Import, but a
 * level from an address is only decoded and returned, not stored.
 */
#include "game/editor/LevelFiles.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/WebPage.h"
#include "game/editor/MyLevels.h"
#include "game/editor/ShareLink.h"

namespace vs {

namespace {

// With levels in "data/levels", "exports" gives "data/exports". An empty folder means levels are
// kept in memory, and the empty path passes that on to callers.
std::filesystem::path Beside(const char* name) {
    const std::filesystem::path& levels = MyLevels::ForGame().folder();
    return levels.empty() ? std::filesystem::path() : levels.parent_path() / name;
}

// A failed open or write leaves the stream in a failed state, so testing it after the flush covers
// all three steps.
bool WriteWholeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace

std::filesystem::path ExportFolder() { return Beside("exports"); }
std::filesystem::path ImportFolder() { return Beside("imports"); }

// `lastId` keeps its old value when nothing is taken, so go by the returned count.
int ImportWaitingLevels(World& world, std::string* lastId) {
    const std::filesystem::path folder = ImportFolder();
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return 0;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        // Only plain files: a link could lead anywhere on the machine.
        if (e.is_regular_file(ec) && !e.is_symlink(ec) && e.path().extension() == ".json") files.push_back(e.path());
    }
    // Directory order is unspecified; sorting fixes which file gets a contested id first and which
    // one ends up in `lastId`.
    std::sort(files.begin(), files.end());
    int taken = 0;
    for (const auto& file : files) {
        std::string error;
        auto id = MyLevels::ForGame().Import(world, file, &error);
        if (!id) {
            Log::Warning("Not a level, left where it is: " + file.filename().string() + ": " + error);
            continue;
        }
        // Counted before the rename, because the level is already stored by then.
        ++taken;
        if (lastId) *lastId = *id;
        // "a.json" becomes "a.json.imported", whose extension no longer passes the filter above.
        std::filesystem::rename(file, file.string() + ".imported", ec);
        if (ec) Log::Warning("Imported, but could not be marked as taken: " + file.filename().string());
    }
    return taken;
}

std::optional<std::string> ExportLevel(const std::string& id, std::string* error) {
    if (WebPage::InBrowser()) {
        auto text = MyLevels::ForGame().Load(id, error);
        if (!text) return std::nullopt;
        WebPage::OfferDownload(id + ".json", *text);
        return id + ".json";
    }
    const std::filesystem::path folder = ExportFolder();
    if (folder.empty()) {
        if (error) *error = "the levels live in memory only";
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path to = folder / (id + ".json");
    if (!MyLevels::ForGame().Export(id, to, error)) return std::nullopt;
    return to.string();
}

int BeginImport(World& world, std::string* lastId) {
    if (WebPage::InBrowser()) {
        WebPage::PickFile();
        // Distinct from 0, which means the folder was read and gave no level.
        return -1;
    }
    return ImportWaitingLevels(world, lastId);
}

std::optional<std::string> TakePickedLevel(World& world, std::string* error) {
    // Cleared first, so an empty error with no result tells the caller that no file has come yet.
    if (error) error->clear();
    std::optional<std::string> text = WebPage::TakePickedFile(MyLevels::kMaxFileBytes);
    if (!text) return std::nullopt;
    // MyLevels imports from a file: the chosen one goes through a file of the page's own memory.
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec) / "vs-picked-level.json";
    if (ec || !WriteWholeFile(temp, *text)) {
        if (error) *error = "the chosen file could not be taken in";
        return std::nullopt;
    }
    auto id = MyLevels::ForGame().Import(world, temp, error);
    // Runs whether or not the import succeeded; its own error is ignored, so it cannot change the
    // result.
    std::filesystem::remove(temp, ec);
    return id;
}

std::optional<EditorDocument> SharedLevelFromAddress(World& world, std::string_view address, std::string* error) {
    const size_t at = address.find(kShareLinkKey);
    if (at == std::string_view::npos) {
        if (error) *error = "the address carries no level";
        return std::nullopt;
    }
    // "page#level=abc&x=1" leaves "abc&x=1" here and "abc" after the cut below. Without an '&',
    // find gives npos and min keeps the whole rest.
    std::string_view link = address.substr(at + kShareLinkKey.size());
    // Anything the page added after the link (another fragment part) is not the level's.
    link = link.substr(0, std::min(link.find('&'), link.size()));
    return ShareLink::DecodeLevel(world, link, error);
}

}  // namespace vs
