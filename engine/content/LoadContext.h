#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace vs {

class GameObject;
class TemplateLibrary;
struct Template;

// What a field reader needs while a scene or template document is built: the ids of this document, the
// templates, and where to report a problem. One error is enough: the first one wins and the build stops.
class LoadContext final {
public:
    LoadContext(std::string file, TemplateLibrary& templates) : file_(std::move(file)), templates_(templates) {}

    // "#id" or "#id/Child/Grandchild"; null (and an error) when it does not resolve.
    GameObject* ResolveObject(const std::string& ref);
    // "@Name"; sets an error when no such template exists.
    bool ResolveTemplate(const std::string& ref, Template& out);

    void Fail(const std::string& message);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // Position of the value being read, for messages. Set before every field a scene holds: copied into the
    // strings already there, which rarely need to grow.
    void SetLocation(std::string_view object, std::string_view component, std::string_view field) {
        object_.assign(object);
        component_.assign(component);
        field_.assign(field);
    }
    const std::string& file() const { return file_; }
    std::unordered_map<std::string, GameObject*>& ids() { return ids_; }
    TemplateLibrary& templates() { return templates_; }
    std::string Where() const;

private:
    std::string file_;
    TemplateLibrary& templates_;
    std::unordered_map<std::string, GameObject*> ids_;
    std::string object_, component_, field_;
    std::string error_;
};

std::string DescribeJson(const nlohmann::json& value);

}  // namespace vs
