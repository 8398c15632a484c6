#pragma once

#include <string>

namespace vs {

// A loaded scene: the objects that came from one scene file (or were created while it was active).
// Owned by the World; replaced when another scene loads.
class Scene final {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool IsValid() const { return buildIndex_ >= 0 || !name_.empty(); }

private:
    std::string name_;
    int buildIndex_;
};

}  // namespace vs
