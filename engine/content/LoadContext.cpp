/*
 * Turns the "#id" and "@Name" strings of a document into game objects and template names, and
 * keeps the message of the first problem. Callers set a location before reading a value; Fail
 * joins it to the message at that moment, so the text names the place being read. The resolvers
 * return null or false after recording the error, so a caller can simply stop.
 */
#include "engine/content/LoadContext.h"

#include "engine/content/JsonFile.h"
#include "engine/content/Template.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/GameObject.h"

namespace vs {

std::string LoadContext::Where() const {
    std::string where = file_;
    // The object label brings its own quotes, unlike component and field, and an empty part is
    // left out.
    if (!object_.empty()) where += ": object " + object_;
    if (!component_.empty()) where += ", component '" + component_ + "'";
    if (!field_.empty()) where += ", field '" + field_ + "'";
    return where;
}

void LoadContext::Fail(const std::string& message) {
    if (error_.empty()) error_ = Where() + ": " + message;
}

GameObject* LoadContext::ResolveObject(const std::string& ref) {
    if (ref.size() < 2 || ref[0] != '#') {
        Fail("expected an object reference \"#id\", got \"" + ClipForMessage(ref) + "\"");
        return nullptr;
    }
    size_t slash = ref.find('/');
    // For "#door/Hinge/Pin" the slash is at 5, so 4 characters from index 1 give "door"; the rest,
    // "Hinge/Pin", is looked up below that object.
    std::string id = ref.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    auto it = ids_.find(id);
    if (it == ids_.end()) {
        Fail("dangling reference \"#" + ClipForMessage(id) + "\": no object with that id in this file");
        return nullptr;
    }
    GameObject* go = it->second;
    if (slash != std::string::npos) {
        Transform* child = go->transform()->Find(ref.substr(slash + 1));
        if (!child) {
            Fail("dangling reference \"" + ClipForMessage(ref) + "\": no such child");
            return nullptr;
        }
        go = child->gameObject();
    }
    return go;
}

bool LoadContext::ResolveTemplate(const std::string& ref, Template& out) {
    if (ref.size() < 2 || ref[0] != '@') {
        Fail("expected a template reference \"@Name\", got \"" + ClipForMessage(ref) + "\"");
        return false;
    }
    std::string name = ref.substr(1);
    std::string problem;
    if (!templates_.Exists(name, &problem)) {
        Fail("dangling template \"@" + ClipForMessage(name) + "\"" + (problem.empty() ? "" : ": " + problem));
        return false;
    }
    out.name = name;
    return true;
}

bool FieldCodec<Template>::Read(const nlohmann::json& j, Template& out, LoadContext& ctx) {
    if (j.is_null()) {
        // Null is a valid value meaning no template: it clears the field instead of failing.
        out = {};
        return true;
    }
    if (!j.is_string()) {
        ctx.Fail("expected a template reference \"@Name\", got " + DescribeJson(j));
        return false;
    }
    return ctx.ResolveTemplate(j.get<std::string>(), out);
}

}  // namespace vs
