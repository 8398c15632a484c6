/*
 * Builds detached game objects from a JSON document in two passes. The first walks the objects
 * recursively, creating them, placing templates, registering ids and attaching components, and
 * queues each component description. The second goes through that queue and reads the component
 * fields. Each placed template gets its own load context, so ids and error messages belong to the
 * file they were written in. If either pass fails, the objects made so far are discarded and the
 * caller gets one message.
 */
#include "engine/content/SceneLoader.h"

#include <memory>
#include <set>

#include "engine/content/JsonFile.h"
#include "engine/content/Layers.h"
#include "engine/content/LoadContext.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace vs {

namespace {

const std::set<std::string> kObjectKeys = {"id",    "name",       "tag",      "layer",    "active",   "position",
                                           "rotation", "scale", "components", "children", "template", "overrides"};
// What an override of a placed template's descendant may change.
const std::set<std::string> kOverrideKeys = {"id", "name", "tag", "layer", "active", "position", "rotation", "scale",
                                             "components"};
// Counts template steps only, not the depth of children: an object at depth 15 may still place a
// template, one at depth 16 may not. A template that places itself is stopped by this limit.
constexpr int kMaxTemplateDepth = 16;
// The 20000th description passes and the next fails. A placement counts once for itself and once
// for the template's root, so 10000 placements of a one-object template use up the limit.
constexpr int kMaxObjectsPerBuild = 20000;

// Takes any JSON value, because it is called before the shape is checked. A name "Door" with id
// "d1" gives 'Door' (#d1); a missing or non-string name falls back to the given one.
std::string Label(const nlohmann::json& def, const std::string& fallbackName) {
    if (!def.is_object()) return "'" + fallbackName + "'";
    auto name = def.find("name");
    auto id = def.find("id");
    std::string label =
        "'" + (name != def.end() && name->is_string() ? ClipForMessage(name->get_ref<const std::string&>()) : fallbackName) + "'";
    if (id != def.end() && id->is_string()) label += " (#" + ClipForMessage(id->get_ref<const std::string&>()) + ")";
    return label;
}

// Builds one document instance at a time; fields are applied after every object of the build exists, so a
// reference may point forward in the file.
class Builder {
public:
    Builder(World& world) : world_(world) {}

    // Builds one description and its subtree, or returns null with the reason in ctx. The order
    // matters: the template comes first so that the keys here change what it made, and overrides
    // run before children so that their paths reach only the template's own descendants.
    GameObject* Object(const nlohmann::json& def, LoadContext& ctx, int depth) {
        std::string label = Label(def, "GameObject");
        ctx.SetLocation(label, "", "");
        if (!def.is_object()) {
            ctx.Fail("expected an object description, got " + DescribeJson(def));
            return nullptr;
        }
        for (auto it = def.begin(); it != def.end(); ++it) {
            if (!kObjectKeys.count(it.key())) {
                ctx.SetLocation(label, "", ClipForMessage(it.key()));
                ctx.Fail("unknown field");
                return nullptr;
            }
        }
        // Templates placed inside templates multiply: a small file must not build billions of objects.
        if (++objectCount_ > kMaxObjectsPerBuild) {
            ctx.Fail("more than " + std::to_string(kMaxObjectsPerBuild) + " objects in one build");
            return nullptr;
        }
        GameObject* go = nullptr;
        if (def.contains("template")) {
            // The nested Object call has already put this object on created_, so it is not added
            // again here.
            go = FromTemplate(def["template"], ctx, label, depth);
            if (!go) return nullptr;
        } else {
            go = world_.CreateDetached("GameObject");
            created_.push_back(go);
        }
        if (!Structure(def, go, ctx, label)) return nullptr;
        if (def.contains("components") && !Components(def["components"], go, ctx, label)) return nullptr;
        if (def.contains("overrides") && !Overrides(def["overrides"], go, ctx, label)) return nullptr;
        if (def.contains("children")) {
            ctx.SetLocation(label, "", "children");
            if (!def["children"].is_array()) {
                ctx.Fail("expected a list of objects, got " + DescribeJson(def["children"]));
                return nullptr;
            }
            for (const auto& childDef : def["children"]) {
                GameObject* child = Object(childDef, ctx, depth);
                if (!child) return nullptr;
                child->transform()->SetParent(go->transform(), false);
            }
        }
        return go;
    }

    // Reads fields in the order their components were queued. A template's components are queued
    // before those of the object that places it, so the placing file wins: with speed 3 in the
    // template and 5 in the scene, 3 is read first and 5 after it.
    bool ApplyFields() {
        for (auto& p : pending_) {
            const TypeInfo* info = TypeRegistry::Instance().Find(p.type);
            for (auto it = p.def->begin(); it != p.def->end(); ++it) {
                if (it.key() == "type" || it.key() == "enabled") continue;
                p.ctx->SetLocation(p.object, info->name, ClipForMessage(it.key()));
                const FieldInfo* field = info->FindField(it.key());
                if (!field) {
                    p.ctx->Fail("unknown field");
                    return Fail(*p.ctx);
                }
                if (!field->read(*p.component, it.value(), *p.ctx)) {
                    // A reader may return false without a message; this adds a general one then,
                    // and leaves a more exact one alone.
                    if (!p.ctx->failed()) p.ctx->Fail("bad value " + DescribeJson(it.value()));
                    return Fail(*p.ctx);
                }
            }
        }
        return true;
    }

    // Held through unique_ptr so that references and the pointers in pending_ stay valid while the
    // vector grows. One context per placement also means two copies of a template can use the same
    // id without a clash.
    LoadContext& NewContext(const std::string& file) {
        contexts_.push_back(std::make_unique<LoadContext>(file, world_.templates()));
        return *contexts_.back();
    }

    bool Fail(LoadContext& ctx) {
        error_ = ctx.error();
        return false;
    }

    // Ends the build: pending_ still points at the removed components, so ApplyFields must not run
    // afterwards.
    void Discard() {
        // Only roots: children go with them.
        std::vector<GameObject*> roots;
        for (GameObject* go : created_) {
            if (!go->transform()->parent()) roots.push_back(go);
        }
        world_.DiscardDetached(roots);
        created_.clear();
    }

    std::string error_;

private:
    // A component whose fields wait for the second pass. def points into the JSON document and ctx
    // into contexts_, neither owned, so the document must stay unchanged in memory until
    // ApplyFields is done. The label is copied because the context's location moves on.
    struct Pending {
        Component* component;
        const nlohmann::json* def;
        LoadContext* ctx;
        std::string object;
        std::type_index type;
    };

    GameObject* FromTemplate(const nlohmann::json& ref, LoadContext& ctx, const std::string& label, int depth) {
        ctx.SetLocation(label, "", "template");
        if (!ref.is_string() || ref.get<std::string>().size() < 2 || ref.get<std::string>()[0] != '@') {
            ctx.Fail("expected a template reference \"@Name\", got " + DescribeJson(ref));
            return nullptr;
        }
        std::string name = ref.get<std::string>().substr(1);
        if (depth >= kMaxTemplateDepth) {
            ctx.Fail("templates placed inside each other too deeply (a cycle?) at \"@" + ClipForMessage(name) + "\"");
            return nullptr;
        }
        std::string problem;
        const nlohmann::json* doc = world_.templates().Document(name, &problem);
        if (!doc) {
            ctx.Fail("dangling template \"@" + ClipForMessage(name) + "\"" + (problem.empty() ? "" : ": " + problem));
            return nullptr;
        }
        LoadContext& tctx = NewContext(world_.templates().PathOf(name));
        GameObject* go = Object(*doc, tctx, depth + 1);
        if (!go) {
            // Each level adds its own prefix, so a problem two templates down names both templates
            // in turn and leads from the placing object to the cause.
            ctx.Fail("in template \"@" + ClipForMessage(name) + "\": " + tctx.error());
            return nullptr;
        }
        // "@Door" without a name of its own becomes "Door"; a name in the placing description
        // replaces it later in Structure.
        if (!doc->contains("name")) go->name = name;
        return go;
    }

    // "overrides": {"Child/Path": {...}} edits descendants of a placed template, with this file's ids.
    bool Overrides(const nlohmann::json& map, GameObject* go, LoadContext& ctx, const std::string& label) {
        ctx.SetLocation(label, "", "overrides");
        if (!map.is_object()) {
            ctx.Fail("expected {\"Child/Path\": {...}}, got " + DescribeJson(map));
            return false;
        }
        // JSON object keys come in sorted order, not file order, so "Arm" is handled before
        // "Arm/Hand".
        for (auto it = map.begin(); it != map.end(); ++it) {
            ctx.SetLocation(label, "", "overrides");
            Transform* child = go->transform()->Find(it.key());
            if (!child) {
                ctx.Fail("no child \"" + ClipForMessage(it.key()) + "\" to override");
                return false;
            }
            std::string childLabel = label + "/" + ClipForMessage(it.key());
            if (!it.value().is_object()) {
                ctx.Fail("expected an object description for \"" + ClipForMessage(it.key()) + "\", got " +
                         DescribeJson(it.value()));
                return false;
            }
            for (auto k = it.value().begin(); k != it.value().end(); ++k) {
                if (!kOverrideKeys.count(k.key())) {
                    ctx.SetLocation(childLabel, "", ClipForMessage(k.key()));
                    ctx.Fail("unknown field");
                    return false;
                }
            }
            GameObject* target = child->gameObject();
            if (!Structure(it.value(), target, ctx, childLabel)) return false;
            if (it.value().contains("components") && !Components(it.value()["components"], target, ctx, childLabel)) {
                return false;
            }
        }
        return true;
    }

    // Applies the keys that belong to the object and its transform, at once and only where
    // present, so a placed template keeps whatever the description does not mention.
    bool Structure(const nlohmann::json& def, GameObject* go, LoadContext& ctx, const std::string& label) {
        auto at = [&](const char* key) { ctx.SetLocation(label, "", key); };
        Transform* t = go->transform();
        if (def.contains("id")) {
            at("id");
            if (!def["id"].is_string() || def["id"].get<std::string>().empty()) {
                ctx.Fail("expected an id string, got " + DescribeJson(def["id"]));
                return false;
            }
            // emplace refuses a key that is already there, so a repeated id fails instead of
            // silently moving to the later object.
            if (!ctx.ids().emplace(def["id"].get<std::string>(), go).second) {
                ctx.Fail("duplicate id \"" + ClipForMessage(def["id"].get<std::string>()) + "\"");
                return false;
            }
        }
        if (def.contains("name")) {
            at("name");
            if (!FieldCodec<std::string>::Read(def["name"], go->name, ctx)) return false;
        }
        if (def.contains("tag")) {
            at("tag");
            if (!FieldCodec<std::string>::Read(def["tag"], go->tag, ctx)) return false;
        }
        if (def.contains("layer")) {
            at("layer");
            const auto& l = def["layer"];
            // A value that is not a string starts at -1, and IntegerIn replaces that only for a
            // whole number from 0 to 31. A layer of 40 therefore stays -1 and is rejected below.
            int layer = l.is_string() ? Layers::NameToLayer(l.get<std::string>()) : -1;
            if (auto number = IntegerIn(l, 0, 31)) layer = static_cast<int>(*number);
            if (layer < 0 || layer > 31) {
                ctx.Fail("unknown layer " + DescribeJson(l));
                return false;
            }
            go->layer = layer;
        }
        if (def.contains("active")) {
            at("active");
            bool active = true;
            if (!FieldCodec<bool>::Read(def["active"], active, ctx)) return false;
            go->SetActive(active);
        }
        if (def.contains("position")) {
            at("position");
            Vector3 p;
            if (!FieldCodec<Vector3>::Read(def["position"], p, ctx)) return false;
            t->SetLocalPosition(p);
        }
        if (def.contains("rotation")) {
            at("rotation");
            float r = 0.f;
            if (!FieldCodec<float>::Read(def["rotation"], r, ctx)) return false;
            t->SetLocalRotation(r);
        }
        if (def.contains("scale")) {
            at("scale");
            const auto& s = def["scale"];
            Vector3 scale{1.f, 1.f, 1.f};
            // A single number scales evenly: 2 gives {2, 2, 2}. A list of two such as [2, 3] gives
            // {2, 3, 1}, with z set below whatever the reader left in it.
            if (s.is_number()) {
                float u = 1.f;
                if (!FieldCodec<float>::Read(s, u, ctx)) return false;
                scale = {u, u, u};
            } else {
                if (!FieldCodec<Vector3>::Read(s, scale, ctx)) return false;
                if (s.size() == 2) scale.z = 1.f;
            }
            t->SetLocalScale(scale);
        }
        return true;
    }

    bool Components(const nlohmann::json& list, GameObject* go, LoadContext& ctx, const std::string& label) {
        ctx.SetLocation(label, "", "components");
        if (!list.is_array()) {
            ctx.Fail("expected a list of components, got " + DescribeJson(list));
            return false;
        }
        for (const auto& def : list) {
            ctx.SetLocation(label, "", "components");
            if (!def.is_object() || !def.contains("type") || !def["type"].is_string()) {
                ctx.Fail("a component needs a \"type\", got " + DescribeJson(def));
                return false;
            }
            std::string typeName = def["type"].get<std::string>();
            ctx.SetLocation(label, typeName, "");
            const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
            if (!info) {
                ctx.Fail("unknown type");
                return false;
            }
            // A template placed with overrides: a component of a type the template already has is edited.
            Component* component = info->find(*go);
            // find can return a component whose type is not exactly the one asked for. Only an
            // exact match is edited; otherwise a new component is attached.
            if (component && std::type_index(typeid(*component)) != info->type) component = nullptr;
            if (!component) {
                // A type without a create function can still be edited where the object already
                // has it.
                if (!info->create) {
                    ctx.Fail("type cannot be created from a scene file");
                    return false;
                }
                component = go->AttachComponent(info->create());
            }
            if (def.contains("enabled")) {
                ctx.SetLocation(label, typeName, "enabled");
                bool enabled = true;
                if (!FieldCodec<bool>::Read(def["enabled"], enabled, ctx)) return false;
                if (!component->IsBehaviour()) {
                    ctx.Fail("only behaviours can be disabled");
                    return false;
                }
                static_cast<Behaviour*>(component)->SetEnabled(enabled);
            }
            // &def must address the element inside the document, which is why the loop takes it by
            // reference; a copy would be gone before ApplyFields reads it.
            pending_.push_back({component, &def, &ctx, label, info->type});
        }
        return true;
    }

    World& world_;
    std::vector<std::unique_ptr<LoadContext>> contexts_;
    std::vector<Pending> pending_;
    std::vector<GameObject*> created_;
    int objectCount_ = 0;
};

}  // namespace

bool SceneLoader::ParseText(const std::string& text, const std::string& label, nlohmann::json& out,
                            std::string& error) {
    return ParseJsonStrict(text, label, out, error);
}

bool SceneLoader::ParseFile(const std::string& path, nlohmann::json& out, std::string& error) {
    return LoadJsonFile(path, out, error);
}

// Shape errors return before an object exists and so need no Discard; later failures do. `roots`
// is written only on success.
bool SceneLoader::BuildScene(World& world, const nlohmann::json& doc, const std::string& file,
                             std::vector<GameObject*>& roots, std::string& error) {
    Builder b(world);
    LoadContext& ctx = b.NewContext(file);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        error = file + ": a scene file is {\"objects\": [...]}";
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "objects") {
            error = file + ": unknown field '" + ClipForMessage(it.key()) + "'";
            return false;
        }
    }
    std::vector<GameObject*> built;
    for (const auto& def : doc["objects"]) {
        GameObject* go = b.Object(def, ctx, 0);
        if (!go) {
            // The root context is enough here because FromTemplate passes nested messages up.
            // After ApplyFields the message comes from error_ instead, as the context that failed
            // may be a template's.
            error = ctx.error();
            b.Discard();
            return false;
        }
        built.push_back(go);
    }
    if (!b.ApplyFields()) {
        error = b.error_;
        b.Discard();
        return false;
    }
    roots = std::move(built);
    return true;
}

// Runs the same two passes for a single description, without the "objects" wrapper. Returns null
// with `error` set on failure; on success the caller gets a detached root.
GameObject* SceneLoader::BuildObject(World& world, const nlohmann::json& def, const std::string& file,
                                     std::string& error) {
    Builder b(world);
    LoadContext& ctx = b.NewContext(file);
    GameObject* go = b.Object(def, ctx, 0);
    if (!go) {
        error = ctx.error();
        b.Discard();
        return nullptr;
    }
    if (!b.ApplyFields()) {
        error = b.error_;
        b.Discard();
        return nullptr;
    }
    return go;
}

}  // namespace vs
