/*
 * Turns a level template's JSON into what the editor shows of a piece: a tree of plain objects
 * with sprites, or a single icon sprite. Both read the document from the world's template library
 * and share the small JSON readers, which fall back to defaults when a value is missing or has the
 * wrong shape. The tree takes over placement and sprites only, so other components of a template
 * are not created. Two further helpers work on scene object names, finding the piece behind a name
 * and spacing it for display.
 */
#include "game/editor/EditorPieceLook.h"

#include <nlohmann/json.hpp>

#include "engine/content/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/editor/EditorLevel.h"

namespace vs {

namespace {

using Json = nlohmann::json;

float Number(const Json& j, float fallback) { return j.is_number() ? j.get<float>() : fallback; }

// A single number fills all three axes, while a short array leaves the rest at the fallback: with
// fallback 1, 2 gives (2, 2, 2) and [3] gives (3, 1, 1).
Vector3 Triple(const Json& obj, const char* key, float fallback) {
    const auto it = obj.find(key);
    if (it == obj.end()) return {fallback, fallback, fallback};
    if (it->is_number()) {
        const float v = it->get<float>();
        return {v, v, v};
    }
    if (!it->is_array()) return {fallback, fallback, fallback};
    Vector3 v{fallback, fallback, fallback};
    if (it->size() > 0) v.x = Number((*it)[0], fallback);
    if (it->size() > 1) v.y = Number((*it)[1], fallback);
    if (it->size() > 2) v.z = Number((*it)[2], fallback);
    return v;
}

std::string SpritePath(const Json& sprite) {
    if (sprite.is_string()) return sprite.get<std::string>();
    if (sprite.is_object() && sprite.contains("path") && sprite["path"].is_string()) return sprite["path"].get<std::string>();
    return {};
}

// The result points into `obj`, so it is valid only while that JSON lives unchanged.
const Json* FirstSpriteRenderer(const Json& obj) {
    if (auto it = obj.find("components"); it != obj.end() && it->is_array()) {
        for (const Json& c : *it) {
            if (c.is_object() && c.value("type", "") == "SpriteRenderer") return &c;
        }
    }
    return nullptr;
}

// One object of the template and its children: placement and sprite only. Placements of other templates
// inside it, and inactive objects, are left out.
void Build(World& world, const Json& obj, Transform* parent, int depth) {
    // The template's root comes in at depth 0, so at most nine levels are built; a skipped object
    // takes its whole subtree with it.
    if (!obj.is_object() || obj.contains("template") || depth > 8) return;
    if (obj.value("active", true) == false) return;
    GameObject* go = world.CreateGameObject(obj.value("name", "Part"), parent);
    Vector3 p = Triple(obj, "position", 0.f);
    go->transform()->SetLocalPosition({p.x, p.y, 0.f});
    if (auto it = obj.find("rotation"); it != obj.end() && it->is_number()) go->transform()->SetLocalRotation(it->get<float>());
    Vector3 s = Triple(obj, "scale", 1.f);
    go->transform()->SetLocalScale({s.x, s.y, 1.f});
    if (const Json* c = FirstSpriteRenderer(obj)) {
        // A missing sprite becomes a null value and then an empty path, so the object stays as a
        // bare transform that still places its children.
        const std::string path = SpritePath(c->value("sprite", Json()));
        if (!path.empty()) {
            auto* r = go->AddComponent<SpriteRenderer>();
            r->sprite = Sprite::Load(path);
            Vector3 size = Triple(*c, "size", 0.f);
            r->size = {size.x, size.y};
            r->sortingLayerName = c->value("sortingLayerName", std::string("Default"));
            if (auto o = c->find("sortingOrder"); o != c->end() && o->is_number_integer()) r->sortingOrder = o->get<int>();
        }
    }
    if (auto it = obj.find("children"); it != obj.end() && it->is_array()) {
        for (const Json& child : *it) Build(world, child, go->transform(), depth + 1);
    }
}

}  // namespace

GameObject* BuildPieceLook(World& world, const std::string& templateName, Transform* parent) {
    const Json* doc = world.templates().Document(templateName);
    GameObject* look = world.CreateGameObject(templateName, parent);
    // An unknown template still yields an object, only an empty one, so callers get a valid parent
    // either way.
    if (!doc) return look;
    Build(world, *doc, look->transform(), 0);
    // The template's own place is where the piece is put; keep only its rotation and scale.
    if (Transform* root = look->transform()->childCount() > 0 ? look->transform()->GetChild(0) : nullptr) {
        root->SetLocalPosition({0.f, 0.f, 0.f});
    }
    return look;
}

Sprite PieceIcon(World& world, const std::string& templateName) {
    const Json* doc = world.templates().Document(templateName);
    if (!doc) return {};
    // Breadth first: a template's own look before the look of its parts.
    std::vector<const Json*> queue{doc};
    // At most 64 objects are examined. The queue grows inside the loop, so entries are reached by
    // index: push_back may move its storage, but the JSON it points to stays put.
    for (size_t i = 0; i < queue.size() && i < 64; ++i) {
        if (const Json* c = FirstSpriteRenderer(*queue[i])) {
            const std::string path = SpritePath(c->value("sprite", Json()));
            if (!path.empty()) return Sprite::Load(path);
        }
        if (auto it = queue[i]->find("children"); it != queue[i]->end() && it->is_array()) {
            for (const Json& child : *it) {
                if (child.is_object() && !child.contains("template")) queue.push_back(&child);
            }
        }
    }
    return {};
}

int PieceIdOfObject(const EditorDocument& doc, const std::string& objectName) {
    // Scene objects carry their palette name; only a name that one piece alone has tells which it is.
    int found = 0;
    for (const EditorPiece& piece : doc.pieces) {
        if (piece.palette != objectName) continue;
        // A second match makes the name ambiguous: with pieces 3 and 7 both "BrickWood", the
        // result is 0, the same as for no match.
        if (found != 0) return 0;
        found = piece.id;
    }
    return found;
}

std::string PieceDisplayName(const std::string& objectName) {
    // "FarmitemHayBale" reads "Farmitem Hay Bale".
    std::string out;
    for (size_t i = 0; i < objectName.size() && i < 60; ++i) {
        const char c = objectName[i];
        // Only a capital right after a lowercase letter gets a space, so "TNTBox" stays whole. The
        // limit of 60 counts characters read, so added spaces can make the result longer.
        if (i > 0 && c >= 'A' && c <= 'Z' && objectName[i - 1] >= 'a' && objectName[i - 1] <= 'z') out += ' ';
        out += c;
    }
    return out;
}

}  // namespace vs
