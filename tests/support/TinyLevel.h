#pragma once

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace vs::test {

// The first level's scaffolding with its structures taken away: one pig on the ground within easy reach,
// three tomatoes, and whatever `extra` adds.
inline std::string TinyLevel(const nlohmann::json& extra = nlohmann::json::array()) {
    std::ifstream in(std::string(VS_SOURCE_ASSETS) + "/scenes/Level 1.json");
    nlohmann::json doc = nlohmann::json::parse(in);
    nlohmann::json kept = nlohmann::json::array();
    bool scaffolding = true;
    for (nlohmann::json& o : doc["objects"]) {
        const std::string name = o.value("name", "");
        if (name.rfind("Tomato ", 0) == 0 && name > "Tomato 3") continue;
        if (name == "LevelManager") o["components"][0]["startingBirds"] = 3;
        if (scaffolding) kept.push_back(o);
        if (name == "BackKey") scaffolding = false;  // the level's own pieces follow
        if (name == "Pig In The Hut") {
            o["position"] = {3.0, -3.6};
            kept.push_back(o);
        }
    }
    for (const nlohmann::json& o : extra) kept.push_back(o);
    doc["objects"] = kept;
    return doc.dump(1);
}

}  // namespace vs::test
