#include "game/editor/LevelFiles.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "game/editor/MyLevels.h"
#include "game/editor/ShareLink.h"

namespace vs {

namespace {

std::filesystem::path Beside(const char* name) {
    const std::filesystem::path& levels = MyLevels::ForGame().folder();
    return levels.empty() ? std::filesystem::path() : levels.parent_path() / name;
}

}  // namespace

std::filesystem::path ExportFolder() { return Beside("exports"); }
std::filesystem::path ImportFolder() { return Beside("imports"); }

int ImportWaitingLevels(World& world, std::string* lastId) {
    const std::filesystem::path folder = ImportFolder();
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return 0;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        // Only plain files: a link could lead anywhere on the machine.
        if (e.is_regular_file(ec) && !e.is_symlink(ec) && e.path().extension() == ".json") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    int taken = 0;
    for (const auto& file : files) {
        std::string error;
        auto id = MyLevels::ForGame().Import(world, file, &error);
        if (!id) {
            Log::Warning("Not a level, left where it is: " + file.filename().string() + ": " + error);
            continue;
        }
        ++taken;
        if (lastId) *lastId = *id;
        std::filesystem::rename(file, file.string() + ".imported", ec);
        if (ec) Log::Warning("Imported, but could not be marked as taken: " + file.filename().string());
    }
    return taken;
}

std::optional<EditorDocument> SharedLevelFromAddress(World& world, std::string_view address, std::string* error) {
    const size_t at = address.find(kShareLinkKey);
    if (at == std::string_view::npos) {
        if (error) *error = "the address carries no level";
        return std::nullopt;
    }
    std::string_view link = address.substr(at + kShareLinkKey.size());
    // Anything the page added after the link (another fragment part) is not the level's.
    link = link.substr(0, std::min(link.find('&'), link.size()));
    return ShareLink::DecodeLevel(world, link, error);
}

}  // namespace vs
