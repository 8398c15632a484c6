/*
 * Vets asset paths as text, joins them to a root folder and finds that root. Problem looks only at
 * the string and IsFile asks the disk; neither Join nor IsFile calls Problem, so vetting a path is
 * a separate step for the caller.
 */
#include "engine/render/AssetPath.h"

#include <filesystem>

#include "engine/content/LoadContext.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/World.h"

namespace vs {

std::string AssetPath::Problem(const std::string& relative) {
    if (relative.empty()) return "an empty path";
    if (relative[0] == '/' || relative[0] == '\\' || relative.find(':') != std::string::npos) {
        return "an absolute path; asset paths are relative to the asset folder";
    }
    // Component-wise so that a name like "a..b.svg" stays legal.
    size_t start = 0;
    // "a/../b" is refused at its second component, although it would resolve inside the folder. A
    // trailing slash just adds an empty last component.
    while (start <= relative.size()) {
        size_t end = relative.find_first_of("/\\", start);
        if (end == std::string::npos) end = relative.size();
        if (relative.compare(start, end - start, "..") == 0)
            return "a path that leaves the asset folder (\"..\")";
        start = end + 1;
    }
    return {};
}

std::string AssetPath::Join(const std::string& root, const std::string& relative) {
    return root + "/" + relative;
}

bool AssetPath::IsFile(const std::string& root, const std::string& relative) {
    // With an error code the query does not throw; a failed lookup gives false.
    std::error_code ec;
    return std::filesystem::is_regular_file(Join(root, relative), ec);
}

const std::string& AssetPath::RootOf(LoadContext& ctx) { return ctx.templates().world().assetRoot(); }

std::string AssetPath::CurrentRoot() {
    World* world = World::Current();
    return world ? world->assetRoot() : std::string(VS_SOURCE_ASSETS);
}

}  // namespace vs
