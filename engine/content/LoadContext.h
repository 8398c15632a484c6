#pragma once

#include <string>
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

    // Position of the value being read, for messages.
    void SetLocation(std::string object, std::string component, std::string field) {
        object_ = std::move(object);
        component_ = std::move(component);
        field_ = std::move(field);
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
