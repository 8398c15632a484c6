#include "game/editor/EditorLevel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/content/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/editor/MyLevels.h"

namespace vs {

using Json = nlohmann::json;

namespace {

constexpr float kGroundTop = -4.f;
// What a settled box stands off what carries it: a piece snapped into its support would be pushed out and
// move before the first throw.
constexpr float kSnapSkin = 0.012f;
constexpr float kSwingHang = 3.4f - 0.125f - 0.76f;  // the crate's hinge under the frame's beam

struct Spec {
    const char* name;
    const char* templateName;  // whose colliders give the size
    PieceKind kind;
    int pathPoints;
};

constexpr std::array<Spec, 17> kSpecs{{
    {"BrickWood", "BrickWood", PieceKind::Block, 0},
    {"BrickIce", "BrickIce", PieceKind::Block, 0},
    {"BrickStone", "BrickStone", PieceKind::Block, 0},
    {"SnowBlock", "SnowBlock", PieceKind::Block, 0},
    {"FarmitemCrate", "FarmitemCrate", PieceKind::Block, 0},
    {"FarmitemHayBale", "FarmitemHayBale", PieceKind::Block, 0},
    {"Bucket", "Bucket", PieceKind::Block, 0},
    {"Kafes", "Kafes", PieceKind::Block, 0},
    {"Pig", "Pig", PieceKind::Pig, 0},
    {"BossPig", "BossPig", PieceKind::Boss, 4},
    {"NightBossGuard", "NightBossGuard", PieceKind::Boss, 4},
    {"PortalBlue", "PortalBlue", PieceKind::Portal, 0},
    {"PortalOrange", "PortalOrange", PieceKind::Portal, 0},
    {"Star", "Star", PieceKind::Star, 0},
    {"Swing", "SwingFrame", PieceKind::Swing, 0},
    {"Crow", "Crow", PieceKind::Mover, 2},
    {"Hen", "Hen", PieceKind::Mover, 2},
}};

// The way-points a boss or a background mover finds by tag: a second one of these would share the first's.
bool FindsPointsByTag(const std::string& palette) {
    return palette == "BossPig" || palette == "NightBossGuard" || palette == "Crow";
}

struct Box {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    bool empty() const { return minX > maxX; }
    void Add(Vector2 p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
};

Vector2 Rotated(Vector2 v, float degrees) {
    const float r = degrees * 3.14159265358979f / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vector2 ReadVector(const Json& v, Vector2 fallback) {
    if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return fallback;
    return {v[0].get<float>(), v[1].get<float>()};
}

// A template object's collider outline (or, with none, its sprites'), in the template root's frame.
void Outline(const Json& obj, Vector2 origin, float rotation, Vector2 scale, bool sprites, Box& box) {
    auto point = [&](Vector2 local) {
        box.Add(origin + Rotated({local.x * scale.x, local.y * scale.y}, rotation));
    };
    auto rect = [&](Vector2 size, Vector2 offset) {
        for (float sx : {-0.5f, 0.5f})
            for (float sy : {-0.5f, 0.5f}) point({offset.x + size.x * sx, offset.y + size.y * sy});
    };
    if (obj.contains("components") && obj["components"].is_array()) {
        for (const Json& c : obj["components"]) {
            if (!c.is_object() || !c.contains("type")) continue;
            const std::string type = c["type"].is_string() ? c["type"].get<std::string>() : "";
            const Vector2 offset = c.contains("offset") ? ReadVector(c["offset"], {}) : Vector2{};
            if (!sprites && type == "BoxCollider2D") {
                rect(c.contains("size") ? ReadVector(c["size"], {1.f, 1.f}) : Vector2{1.f, 1.f}, offset);
            } else if (!sprites && type == "CircleCollider2D") {
                const float r = c.contains("radius") && c["radius"].is_number() ? c["radius"].get<float>() : 0.5f;
                rect({2 * r, 2 * r}, offset);
            } else if (!sprites && type == "PolygonCollider2D" && c.contains("points") && c["points"].is_array()) {
                for (const Json& p : c["points"]) point(ReadVector(p, {}) + offset);
            } else if (sprites && type == "SpriteRenderer" && c.contains("size")) {
                rect(ReadVector(c["size"], {1.f, 1.f}), {});
            }
        }
    }
    if (!obj.contains("children") || !obj["children"].is_array()) return;
    for (const Json& child : obj["children"]) {
        if (!child.is_object()) continue;
        Vector2 at = child.contains("position") ? ReadVector(child["position"], {}) : Vector2{};
        float turn = child.contains("rotation") && child["rotation"].is_number() ? child["rotation"].get<float>() : 0.f;
        Vector2 s{1.f, 1.f};
        if (child.contains("scale")) {
            if (child["scale"].is_number()) s = {child["scale"].get<float>(), child["scale"].get<float>()};
            else s = ReadVector(child["scale"], s);
        }
        Outline(child, origin + Rotated({at.x * scale.x, at.y * scale.y}, rotation), rotation + turn,
                {scale.x * s.x, scale.y * s.y}, sprites, box);
    }
}

std::vector<PaletteEntry> BuildPalette(const std::string& assetRoot) {
    std::vector<PaletteEntry> out;
    for (const Spec& spec : kSpecs) {
        PaletteEntry entry{spec.name, spec.name, spec.kind, {1.f, 1.f}, {0.f, 0.f}, spec.pathPoints};
        if (spec.kind == PieceKind::Swing) entry.templateName = "Swing";
        Json doc;
        std::string error;
        if (!LoadJsonFile(assetRoot + "/templates/" + spec.templateName + ".json", doc, error)) {
            Log::Warning("Editor palette: " + error);
            out.push_back(entry);
            continue;
        }
        Box box;
        Outline(doc, {}, 0.f, {1.f, 1.f}, false, box);
        if (box.empty()) Outline(doc, {}, 0.f, {1.f, 1.f}, true, box);
        if (box.empty()) {
            Log::Warning(std::string("Editor palette: ") + spec.templateName + " has no size; using 1x1");
        } else {
            entry.size = {box.maxX - box.minX, box.maxY - box.minY};
            entry.offset = {(box.maxX + box.minX) / 2, (box.maxY + box.minY) / 2};
        }
        out.push_back(entry);
    }
    return out;
}

float NormalizedDegrees(float degrees) {
    if (!std::isfinite(degrees)) return 0.f;
    float d = std::fmod(degrees, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

Vector2 Clamped(Vector2 p) {
    if (!std::isfinite(p.x)) p.x = 0.f;
    if (!std::isfinite(p.y)) p.y = 0.f;
    return {std::clamp(p.x, EditorLevel::kMinX, EditorLevel::kMaxX),
            std::clamp(p.y, EditorLevel::kMinY, EditorLevel::kMaxY)};
}

std::vector<Vector2> DefaultPath(const std::string& palette, Vector2 at) {
    if (palette == "BossPig") return {at + Vector2{1.f, 3.4f}, at + Vector2{-2.f, 3.6f}, at, at};
    if (palette == "NightBossGuard") {
        return {at + Vector2{-0.4f, 0.f}, at + Vector2{0.4f, 0.f}, at + Vector2{-0.6f, 2.6f}, at + Vector2{0.4f, 3.8f}};
    }
    if (palette == "Crow") return {at, at + Vector2{12.f, -0.8f}};
    if (palette == "Hen") return {at + Vector2{-2.f, 0.f}, at + Vector2{2.f, 0.f}};
    return {};
}

// Floats go into the scene as the shortest decimal that reads back as the same float.
Json Num(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
    return std::strtod(buf, nullptr);
}

Json Vec(Vector2 v) { return Json::array({Num(v.x), Num(v.y)}); }

std::string PieceId(int id) { return "piece" + std::to_string(id); }

Json* FindById(Json& objects, const std::string& id) {
    for (Json& o : objects) {
        if (o.is_object() && o.contains("id") && o["id"] == id) return &o;
    }
    return nullptr;
}

Json* FindComponent(Json& obj, const std::string& type) {
    if (!obj.contains("components") || !obj["components"].is_array()) return nullptr;
    for (Json& c : obj["components"]) {
        if (c.is_object() && c.contains("type") && c["type"] == type) return &c;
    }
    return nullptr;
}

const Json* FindComponent(const Json& obj, const std::string& type) {
    return FindComponent(const_cast<Json&>(obj), type);
}

void AddPiece(Json& objects, const EditorPiece& piece, std::vector<std::string>& keepInView) {
    const std::string id = PieceId(piece.id);
    auto placed = [&](const std::string& templ, Vector2 at, float rotation) {
        Json o = {{"template", "@" + templ}, {"id", id}, {"name", piece.palette}, {"position", Vec(at)}};
        if (rotation != 0.f) o["rotation"] = Num(rotation);
        return o;
    };
    auto point = [&](size_t k, const char* tag) {
        Json p = {{"id", id + "_p" + std::to_string(k)}, {"name", tag ? tag : "Point"},
                  {"position", Vec(piece.path.size() > k ? piece.path[k] : piece.position)}};
        if (tag) p["tag"] = tag;
        objects.push_back(p);
    };
    const std::string& kind = piece.palette;
    if (kind == "Swing") {
        objects.push_back(placed("SwingFrame", piece.position, 0.f));
        Json crate = placed("Swing", piece.position + Vector2{0.f, kSwingHang}, 0.f);
        crate["id"] = id + "_crate";
        objects.push_back(crate);
        return;
    }
    if (kind == "PortalBlue" || kind == "PortalOrange") {
        Json o = placed(kind, piece.position, piece.rotation);
        o["components"] = Json::array({{{"type", "PortalRight"}, {"destination", "#" + PieceId(piece.link)},
                                        {"exitDirection", Vec(piece.exit)}}});
        objects.push_back(o);
        keepInView.push_back("#" + id);
        return;
    }
    if (kind == "Star") {
        Json o = placed(kind, piece.position, 0.f);
        o["components"] = Json::array({{{"type", "StarController"}, {"spawnAreaMin", Vec(piece.position)},
                                        {"spawnAreaMax", Vec(piece.position)}}});
        objects.push_back(o);
        return;
    }
    if (kind == "Crow") {
        point(0, "PointA_egg");
        point(1, "PointB_egg");
        objects.push_back(placed(kind, piece.position, 0.f));
        return;
    }
    if (kind == "Hen") {
        point(0, nullptr);
        point(1, nullptr);
        Json o = placed(kind, piece.position, 0.f);
        o["components"] = Json::array(
            {{{"type", "BackMovement"}, {"pointA", "#" + id + "_p0"}, {"pointB", "#" + id + "_p1"}}});
        objects.push_back(o);
        return;
    }
    if (kind == "BossPig" || kind == "NightBossGuard") {
        const bool king = kind == "BossPig";
        point(0, king ? "PointA" : nullptr);
        point(1, king ? "PointB" : nullptr);
        point(2, "PointC");
        point(3, "PointD");
        Json o = placed(kind, piece.position, piece.rotation);
        Json comps = Json::array({{{"type", "BossHealth"}, {"healthBar", "#" + id + "_bar"}}});
        if (!king) {
            comps.push_back({{"type", "BossMovement"}, {"pointA", "#" + id + "_p0"}, {"pointB", "#" + id + "_p1"},
                             {"speed", 0.6}});
        }
        o["components"] = comps;
        objects.push_back(o);
        objects.push_back({{"name", "BossBarCanvas"},
                           {"components", Json::array({{{"type", "Canvas"},
                                                        {"referenceResolution", {1920, 1080}},
                                                        {"matchWidthOrHeight", 0.5},
                                                        {"sortingOrder", 5}}})},
                           {"children", Json::array({{{"template", "@BossHealthBar"},
                                                      {"id", id + "_bar"},
                                                      {"name", "BossHealthBar"},
                                                      {"components", Json::array({{{"type", "HealthBarFollow"},
                                                                                   {"target", "#" + id}}})}}})}});
        return;
    }
    objects.push_back(placed(kind, piece.position, piece.rotation));
}

std::optional<int> PieceNumber(const std::string& id) {
    if (id.size() <= 5 || id.compare(0, 5, "piece") != 0) return std::nullopt;
    int n = 0;
    for (size_t i = 5; i < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9' || n > 10000000) return std::nullopt;
        n = n * 10 + (id[i] - '0');
    }
    return n > 0 ? std::optional<int>(n) : std::nullopt;
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

const std::vector<PaletteEntry>& EditorPalette(const std::string& assetRoot) {
    static thread_local std::map<std::string, std::vector<PaletteEntry>> palettes;
    auto it = palettes.find(assetRoot);
    if (it == palettes.end()) it = palettes.emplace(assetRoot, BuildPalette(assetRoot)).first;
    return it->second;
}

const PaletteEntry* FindPaletteEntry(const std::string& assetRoot, const std::string& name) {
    for (const PaletteEntry& e : EditorPalette(assetRoot)) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

const std::vector<std::string>& EditorWorlds() {
    static const std::vector<std::string> worlds{"meadow", "orchard", "sunset", "night", "snow"};
    return worlds;
}

const std::vector<std::string>& EditorVegetables() {
    static const std::vector<std::string> kinds{"Tomato", "Cucumber", "Pepper", "Potato", "CherryTomato",
                                                "Pomegranate"};
    return kinds;
}

const EditorPiece* EditorLevel::Find(int id) const {
    for (const EditorPiece& p : doc_.pieces) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

EditorPiece* EditorLevel::FindMutable(EditorDocument& doc, int id) const {
    for (EditorPiece& p : doc.pieces) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

bool EditorLevel::Commit(EditorDocument next) {
    if (next == doc_) return true;
    undo_.push_back(std::move(doc_));
    if (undo_.size() > kMaxHistory) undo_.erase(undo_.begin());
    redo_.clear();
    doc_ = std::move(next);
    return true;
}

bool EditorLevel::Undo() {
    if (undo_.empty()) return false;
    redo_.push_back(std::move(doc_));
    doc_ = std::move(undo_.back());
    undo_.pop_back();
    return true;
}

bool EditorLevel::Redo() {
    if (redo_.empty()) return false;
    undo_.push_back(std::move(doc_));
    doc_ = std::move(redo_.back());
    redo_.pop_back();
    return true;
}

int EditorLevel::Add(const std::string& assetRoot, const std::string& palette, Vector2 position, float rotation) {
    const PaletteEntry* entry = FindPaletteEntry(assetRoot, palette);
    if (!entry) return 0;
    const bool pair = entry->kind == PieceKind::Portal;
    if (doc_.pieces.size() + (pair ? 2 : 1) > kMaxPieces) return 0;
    if (FindsPointsByTag(palette)) {
        for (const EditorPiece& p : doc_.pieces) {
            if (p.palette == palette) return 0;
        }
    }
    EditorDocument next = doc_;
    EditorPiece piece;
    piece.id = next.nextId++;
    piece.palette = palette;
    piece.position = Clamped(position);
    piece.rotation = entry->kind == PieceKind::Swing || entry->kind == PieceKind::Mover ? 0.f
                                                                                         : NormalizedDegrees(rotation);
    for (Vector2 p : DefaultPath(palette, piece.position)) piece.path.push_back(Clamped(p));
    const int id = piece.id;
    if (pair) {
        EditorPiece partner;
        partner.id = next.nextId++;
        partner.palette = palette == "PortalBlue" ? "PortalOrange" : "PortalBlue";
        partner.position = Clamped(piece.position + Vector2{3.f, 0.f});
        piece.link = partner.id;
        partner.link = piece.id;
        next.pieces.push_back(piece);
        next.pieces.push_back(partner);
    } else {
        next.pieces.push_back(piece);
    }
    Commit(std::move(next));
    return id;
}

bool EditorLevel::Move(int id, Vector2 position) {
    EditorDocument next = doc_;
    EditorPiece* piece = FindMutable(next, id);
    if (!piece) return false;
    const Vector2 to = Clamped(position);
    const Vector2 by = to - piece->position;
    piece->position = to;
    // Way-points travel with their piece.
    for (Vector2& p : piece->path) p = Clamped(p + by);
    return Commit(std::move(next));
}

bool EditorLevel::Rotate(int id, float degrees) {
    EditorDocument next = doc_;
    EditorPiece* piece = FindMutable(next, id);
    if (!piece) return false;
    if (piece->palette == "Swing" || piece->palette == "Crow" || piece->palette == "Hen") return false;
    piece->rotation = NormalizedDegrees(degrees);
    return Commit(std::move(next));
}

bool EditorLevel::Delete(int id) {
    const EditorPiece* piece = Find(id);
    if (!piece) return false;
    const int partner = piece->link;
    EditorDocument next = doc_;
    std::erase_if(next.pieces, [&](const EditorPiece& p) { return p.id == id || (partner && p.id == partner); });
    return Commit(std::move(next));
}

int EditorLevel::Duplicate(int id, Vector2 offset) {
    const EditorPiece* original = Find(id);
    if (!original) return 0;
    if (FindsPointsByTag(original->palette)) return 0;
    const EditorPiece* partner = original->link ? Find(original->link) : nullptr;
    if (doc_.pieces.size() + (partner ? 2 : 1) > kMaxPieces) return 0;
    EditorDocument next = doc_;
    auto copy = [&](const EditorPiece& from) {
        EditorPiece p = from;
        p.id = next.nextId++;
        p.position = Clamped(p.position + offset);
        for (Vector2& w : p.path) w = Clamped(w + offset);
        return p;
    };
    EditorPiece first = copy(*original);
    if (partner) {
        EditorPiece second = copy(*partner);
        first.link = second.id;
        second.link = first.id;
        next.pieces.push_back(first);
        next.pieces.push_back(second);
    } else {
        next.pieces.push_back(first);
    }
    Commit(std::move(next));
    return first.id;
}

bool EditorLevel::SetPath(int id, std::vector<Vector2> path) {
    EditorDocument next = doc_;
    EditorPiece* piece = FindMutable(next, id);
    if (!piece || path.size() != piece->path.size()) return false;
    for (Vector2& p : path) p = Clamped(p);
    piece->path = std::move(path);
    return Commit(std::move(next));
}

bool EditorLevel::SetExit(int id, Vector2 exit) {
    EditorDocument next = doc_;
    EditorPiece* piece = FindMutable(next, id);
    if (!piece || !piece->link || !std::isfinite(exit.x) || !std::isfinite(exit.y)) return false;
    const Vector2 unit = exit.normalized();
    if (unit.sqrMagnitude() == 0.f) return false;
    piece->exit = unit;
    return Commit(std::move(next));
}

bool EditorLevel::SetWorld(const std::string& world) {
    if (!Contains(EditorWorlds(), world)) return false;
    EditorDocument next = doc_;
    next.world = world;
    return Commit(std::move(next));
}

bool EditorLevel::SetQueue(const std::vector<std::string>& queue) {
    if (queue.size() < kMinQueue || queue.size() > kMaxQueue) return false;
    for (const std::string& v : queue) {
        if (!Contains(EditorVegetables(), v)) return false;
    }
    EditorDocument next = doc_;
    next.queue = queue;
    return Commit(std::move(next));
}

bool EditorLevel::SetThrowSpeed(float speed) {
    // The shipped levels throw between 6 and 9; past these ends a pull either cannot reach or overshoots all.
    if (!std::isfinite(speed) || speed < 4.f || speed > 12.f) return false;
    EditorDocument next = doc_;
    next.throwSpeed = speed;
    return Commit(std::move(next));
}

bool EditorLevel::SetName(const std::string& name) {
    if (name.size() > 80) return false;
    EditorDocument next = doc_;
    next.name = name;
    return Commit(std::move(next));
}

Vector2 SnapToGrid(Vector2 position, float step) {
    if (!(step > 0.f)) return position;
    return {std::round(position.x / step) * step, std::round(position.y / step) * step};
}

namespace {

// The piece's outline in the world (its palette box turned by its rotation).
Box WorldBox(const std::string& assetRoot, const EditorPiece& piece) {
    Box box;
    const PaletteEntry* entry = FindPaletteEntry(assetRoot, piece.palette);
    const Vector2 size = entry ? entry->size : Vector2{1.f, 1.f};
    const Vector2 offset = entry ? entry->offset : Vector2{};
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f})
            box.Add(piece.position + Rotated(offset + Vector2{size.x * sx, size.y * sy}, piece.rotation));
    return box;
}

}  // namespace

Vector2 SnapOntoBelow(const std::string& assetRoot, const EditorDocument& doc, const EditorPiece& piece, int ignoreId) {
    const Box self = WorldBox(assetRoot, piece);
    const float bottomOffset = self.minY - piece.position.y;
    float support = kGroundTop;
    for (const EditorPiece& other : doc.pieces) {
        if (other.id == ignoreId || other.id == piece.id) continue;
        const PaletteEntry* entry = FindPaletteEntry(assetRoot, other.palette);
        // Only what stands in the way carries: portals, stars and background figures let things through.
        if (entry && (entry->kind == PieceKind::Portal || entry->kind == PieceKind::Star ||
                      entry->kind == PieceKind::Mover)) {
            continue;
        }
        const Box b = WorldBox(assetRoot, other);
        const bool overlapsX = b.minX < self.maxX - 1e-4f && b.maxX > self.minX + 1e-4f;
        // Below: its top is under the dragged piece's middle.
        if (overlapsX && b.maxY <= piece.position.y + 1e-4f) support = std::max(support, b.maxY);
    }
    const float skin = support == kGroundTop ? 0.f : kSnapSkin;
    return {piece.position.x, support + skin - bottomOffset};
}

std::string EditorLevel::ToSceneText(const std::string& assetRoot, std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::string();
    };
    if (!Contains(EditorWorlds(), doc_.world)) return fail("unknown world \"" + ClipForMessage(doc_.world) + "\"");
    Json scene;
    std::string problem;
    if (!LoadJsonFile(assetRoot + "/editor/" + doc_.world + ".json", scene, problem)) return fail(problem);
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        return fail("the " + doc_.world + " skeleton holds no objects");
    }
    Json& objects = scene["objects"];
    Json* sling = FindById(objects, "sling");
    Json* slingShot = sling ? FindComponent(*sling, "SlingShot") : nullptr;
    Json* camera = FindById(objects, "camera");
    Json* framing = camera ? FindComponent(*camera, "CameraFraming") : nullptr;
    Json* levelManager = nullptr;
    for (Json& o : objects) {
        if (o.is_object() && FindComponent(o, "LevelManager")) levelManager = FindComponent(o, "LevelManager");
    }
    if (!slingShot || !framing || !levelManager) return fail("the " + doc_.world + " skeleton lacks its slingshot");

    const auto n = static_cast<int>(doc_.queue.size());
    (*slingShot)["ThrowSpeed"] = Num(doc_.throwSpeed);
    (*levelManager)["startingBirds"] = n;
    (*framing)["lineShown"] = Num(0.8f * static_cast<float>(n) + 1.f);
    // The queue waits behind the slingshot in throwing order, as in every shipped level; the match finds
    // its vegetables by tag in scene order.
    Json birds = Json::array();
    for (int i = 0; i < n; ++i) {
        const std::string& veg = doc_.queue[static_cast<size_t>(i)];
        birds.push_back({{"template", "@" + veg},
                         {"name", veg + " " + std::to_string(i + 1)},
                         {"position", Vec({-7.f - 0.8f * static_cast<float>(i), -3.7f})},
                         {"components", Json::array({{{"type", "Bird"}, {"touchController", "#touch"}}})}});
    }
    const auto slingAt = std::find_if(objects.begin(), objects.end(),
                                      [](const Json& o) { return o.is_object() && o.value("id", "") == "sling"; });
    objects.insert(slingAt + 1, birds.begin(), birds.end());

    Json meta = {{"id", "editorLevel"},
                 {"name", doc_.name},
                 {"children", Json::array({{{"name", "World " + doc_.world}}})}};
    objects.push_back(meta);
    std::vector<std::string> keep;
    for (const EditorPiece& piece : doc_.pieces) AddPiece(objects, piece, keep);
    Json* framingAgain = FindComponent(*FindById(objects, "camera"), "CameraFraming");
    for (const std::string& k : keep) (*framingAgain)["keepInView"].push_back(k);
    return scene.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<EditorDocument> EditorLevel::FromSceneText(World& world, const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<EditorDocument> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::string problem;
    if (!CheckSceneText(world, text, "level", &problem)) return fail(problem);
    Json scene;
    if (!ParseJsonStrict(text, "level", scene, problem)) return fail(problem);
    const Json& objects = scene["objects"];
    EditorDocument doc;
    doc.queue.clear();
    doc.pieces.clear();
    bool meta = false;
    std::map<int, const Json*> portals;
    for (const Json& o : objects) {
        const std::string id = o.value("id", "");
        if (id == "editorLevel") {
            meta = true;
            doc.name = o.value("name", "");
            if (o.contains("children") && o["children"].is_array() && !o["children"].empty()) {
                const std::string w = o["children"][0].value("name", "");
                if (w.rfind("World ", 0) == 0) doc.world = w.substr(6);
            }
            continue;
        }
        if (id == "sling") {
            if (const Json* s = FindComponent(o, "SlingShot"); s && s->contains("ThrowSpeed") &&
                                                                  (*s)["ThrowSpeed"].is_number()) {
                doc.throwSpeed = (*s)["ThrowSpeed"].get<float>();
            }
            continue;
        }
        const std::string templ = o.value("template", "");
        if (templ.size() > 1 && Contains(EditorVegetables(), templ.substr(1)) && FindComponent(o, "Bird")) {
            doc.queue.push_back(templ.substr(1));
            continue;
        }
        const auto number = PieceNumber(id);
        if (!number) continue;
        EditorPiece piece;
        piece.id = *number;
        piece.palette = o.value("name", "");
        if (!FindPaletteEntry(world.assetRoot(), piece.palette)) {
            return fail("piece \"" + id + "\" is no palette piece (\"" + ClipForMessage(piece.palette) + "\")");
        }
        piece.position = o.contains("position") ? ReadVector(o["position"], {}) : Vector2{};
        piece.rotation = o.contains("rotation") && o["rotation"].is_number() ? o["rotation"].get<float>() : 0.f;
        const int points = FindPaletteEntry(world.assetRoot(), piece.palette)->pathPoints;
        for (int k = 0; k < points; ++k) {
            const std::string pid = id + "_p" + std::to_string(k);
            const auto at = std::find_if(objects.begin(), objects.end(),
                                         [&](const Json& p) { return p.value("id", "") == pid; });
            if (at == objects.end()) return fail("piece \"" + id + "\" lacks its way-point " + pid);
            piece.path.push_back(at->contains("position") ? ReadVector((*at)["position"], {}) : Vector2{});
        }
        if (const Json* portal = FindComponent(o, "PortalRight")) {
            const std::string dest = portal->value("destination", "");
            const auto link = dest.size() > 1 ? PieceNumber(dest.substr(1)) : std::nullopt;
            if (!link) return fail("portal \"" + id + "\" leads to no piece");
            piece.link = *link;
            if (portal->contains("exitDirection")) piece.exit = ReadVector((*portal)["exitDirection"], {1.f, 0.f});
        }
        if (std::any_of(doc.pieces.begin(), doc.pieces.end(), [&](const EditorPiece& p) { return p.id == piece.id; })) {
            return fail("piece \"" + id + "\" is there twice");
        }
        doc.nextId = std::max(doc.nextId, piece.id + 1);
        doc.pieces.push_back(std::move(piece));
    }
    if (!meta) return fail("not a level made in the editor");
    if (!Contains(EditorWorlds(), doc.world)) return fail("unknown world \"" + ClipForMessage(doc.world) + "\"");
    if (doc.queue.size() < EditorLevel::kMinQueue || doc.queue.size() > EditorLevel::kMaxQueue) {
        return fail("the queue holds " + std::to_string(doc.queue.size()) + " vegetables (3 to 8)");
    }
    if (doc.pieces.size() > EditorLevel::kMaxPieces) return fail("too many pieces");
    for (const EditorPiece& p : doc.pieces) {
        if (!p.link) continue;
        const auto partner = std::find_if(doc.pieces.begin(), doc.pieces.end(),
                                          [&](const EditorPiece& q) { return q.id == p.link; });
        if (partner == doc.pieces.end() || partner->link != p.id) {
            return fail("portal \"" + PieceId(p.id) + "\" has no partner leading back");
        }
    }
    return doc;
}

}  // namespace vs
