#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vs {

class World;
class Scene;

// The ordered scene list of build.json and scene loading. Owned by the World. LoadScene requests are
// applied at the end of the frame; the last request of a frame wins.
class SceneManager final {
public:
    explicit SceneManager(World& world) : world_(world) {}

    // Reads <assets>/build.json: {"scenes": [names...], "layers": [names...]}.
    bool LoadBuildList(std::string* error = nullptr);
    int sceneCountInBuildSettings() const { return static_cast<int>(names_.size()); }
    const std::vector<std::string>& sceneNames() const { return names_; }
    int BuildIndexOf(const std::string& name) const;  // -1 when not in the list
    std::string NameOf(int buildIndex) const;          // empty when out of range
    std::string PathOf(const std::string& name) const;

    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    bool HasPendingLoad() const { return pending_.has_value(); }

    // Loads at once: builds the new scene (rejecting a bad file with its message and keeping the current
    // scene), then unloads the old objects and wakes the new ones. Scenes outside the build list load by
    // file name with build index -1.
    bool LoadSceneNow(const std::string& name, std::string* error = nullptr);

    // Same, from a document given as text (tests, tools); `name` becomes the scene's name.
    bool LoadSceneFromText(const std::string& name, const std::string& text, std::string* error = nullptr);
    // A scene from text at the end of the frame, like LoadScene; one that fails falls back to the first scene.
    void LoadSceneFromTextLater(const std::string& name, std::string text);

    const Scene& GetActiveScene() const;
    int activeBuildIndex() const;
    const std::string& activeName() const;
    // The scene that was active before the current one replaced it; empty for the first.
    const std::string& previousName() const { return previousName_; }

    // Frame step 10. A scene that fails to load falls back to the first scene of the list.
    void ApplyPendingLoad();

private:
    bool Replace(const std::string& name, const std::string& path, const nlohmann::json& doc, std::string* error);

    World& world_;
    std::vector<std::string> names_;
    std::optional<std::string> pending_;
    std::optional<std::string> pendingText_;  // with pending_: the document to load under that name
    std::string previousName_;
};

}  // namespace vs
