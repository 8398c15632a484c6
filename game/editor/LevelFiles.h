#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/editor/EditorLevel.h"

namespace vs {

class World;

// Where a level travels outside the game: files beside the player's levels folder on the desktop, the
// address of the page in the browser.

// What follows the page address in a share link: "<page>#level=vs1.…".
inline constexpr std::string_view kShareLinkKey = "#level=";

// "<data folder>/exports" and "<data folder>/imports"; empty while the player's levels live in memory.
std::filesystem::path ExportFolder();
std::filesystem::path ImportFolder();

// Brings every "*.json" file of ImportFolder() into "My levels" (through the strict loader), renaming each
// one it took to "<file>.imported" so it is not taken twice. Returns how many it took, with the last new
// level's id in `lastId`; files that are no level stay where they are, with a warning.
int ImportWaitingLevels(World& world, std::string* lastId);

// Sends a saved level out: on the desktop its file into ExportFolder(), in the browser a download. Where it
// went, for the player to read, or nothing with the reason.
std::optional<std::string> ExportLevel(const std::string& id, std::string* error = nullptr);
// Brings levels in: on the desktop ImportWaitingLevels (its count); in the browser it opens the file chooser
// and returns -1, the file arriving later through TakePickedLevel.
int BeginImport(World& world, std::string* lastId);
// A file chosen in the browser's chooser, brought into "My levels": its new id; nothing (with the reason in
// `error`, empty when no file came) otherwise. Call once a frame while an import may be under way.
std::optional<std::string> TakePickedLevel(World& world, std::string* error = nullptr);

// The level a page address carries after kShareLinkKey, checked as an imported file is; nothing (with the
// reason) for an address without one or with a damaged one.
std::optional<EditorDocument> SharedLevelFromAddress(World& world, std::string_view address,
                                                     std::string* error = nullptr);

}  // namespace vs
