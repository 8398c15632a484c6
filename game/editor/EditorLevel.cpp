/*
 * Edits a level document and converts it between memory, a compact document text and a playable
 * scene text built on a world's skeleton file. An edit changes a copy of the document and passes
 * it to Commit, which keeps the undo history. Piece sizes are measured from the template files and
 * cached per asset root. The scene form stores a piece under an id such as piece7, with helper
 * objects whose ids extend it, and FromSceneText finds them again by those ids. Both readers
 * finish with CheckDocument, which holds the shared limits.
 */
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

// The y of the ground's surface, which SnapOntoBelow uses as the support when no piece lies
// beneath.
constexpr float kGroundTop = -4.f;
// Box2D keeps a thin skin around every shape: a box comes to rest this far above what carries it (the
// ground included), a circle (a pig, a boss) this far. A piece snapped closer is pushed out and moves, and
// may chip, before the first throw.
constexpr float kBoxSkin = 0.015f;
constexpr float kCircleSkin = 0.005f;
// The terms come to 2.515, so a frame at y -4 gets its crate at y -1.485.
constexpr float kSwingHang = 3.4f - 0.125f - 0.76f;  // the crate's hinge under the frame's beam

// A palette row before its size is known; BuildPalette measures the template and turns the row
// into a PaletteEntry.
struct Spec {
    const char* name;
    const char* templateName;  // whose colliders give the size
    PieceKind kind;
    // Must equal the number of points DefaultPath returns for the piece, or CheckDocument refuses
    // a level that holds one.
    int pathPoints;
};

// The palette keeps this order. A new piece with way-points also needs a DefaultPath of the same
// length and an AddPiece branch that writes the points, because FromSceneText looks for as many as
// the row states.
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
    // Hen is absent although it has way-points: AddPiece links them to it by id, so several hens
    // can share a level.
    return palette == "BossPig" || palette == "NightBossGuard" || palette == "Crow";
}

// Bounds that start inside out, so the first point added sets all four sides and an untouched box
// can be told from a measured one.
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

// Turns counter-clockwise for positive degrees: {1, 0} by 90 becomes {0, 1}.
Vector2 Rotated(Vector2 v, float degrees) {
    const float r = degrees * 3.14159265358979f / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A number as a float, or `fallback` for anything else: a double past the float range must not be cast.
float FloatOr(const Json& v, float fallback) {
    if (!v.is_number()) return fallback;
    const double d = v.get<double>();
    // The bound lies just under the largest float, about 3.4028e38, so 1e39 yields the fallback.
    return std::isfinite(d) && std::fabs(d) <= 3.4e38 ? static_cast<float>(d) : fallback;
}

// A string member, or empty: a member of another type reads as absent rather than throwing.
std::string Str(const Json& o, const char* key) {
    if (!o.is_object()) return {};
    const auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Lenient: further elements are ignored, so [1, 2, 3] reads as {1, 2}, and a component out of
// float range falls back alone. ReadVectorStrict is the counterpart that refuses.
Vector2 ReadVector(const Json& v, Vector2 fallback) {
    if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return fallback;
    return {FloatOr(v[0], fallback.x), FloatOr(v[1], fallback.y)};
}

// A template object's collider outline (or, with none, its sprites'), in the template root's frame.
void Outline(const Json& obj, Vector2 origin, float rotation, Vector2 scale, bool sprites, Box& box) {
    // Scales first, then turns, then shifts. Another order would skew the outline of a turned
    // child that has unequal scales.
    auto point = [&](Vector2 local) {
        box.Add(origin + Rotated({local.x * scale.x, local.y * scale.y}, rotation));
    };
    auto rect = [&](Vector2 size, Vector2 offset) {
        // All four corners are added, since after a turn any of them may be the outermost.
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
                const float r = c.contains("radius") ? FloatOr(c["radius"], 0.5f) : 0.5f;
                // A circle is measured by the square around it: radius 0.5 gives a 1 by 1 box.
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
        // Position, rotation and scale are read from children alone. The starting object is taken
        // as the origin, which keeps the result relative to the template's root.
        Vector2 at = child.contains("position") ? ReadVector(child["position"], {}) : Vector2{};
        float turn = child.contains("rotation") ? FloatOr(child["rotation"], 0.f) : 0.f;
        Vector2 s{1.f, 1.f};
        if (child.contains("scale")) {
            // A scale may be one number for both axes or a pair.
            if (child["scale"].is_number()) s = {FloatOr(child["scale"], 1.f), FloatOr(child["scale"], 1.f)};
            else s = ReadVector(child["scale"], s);
        }
        // The child's place is scaled and turned by its parent before the child's own turn is
        // added. Under a parent scaled by 2 and turned by 90 degrees, a child at {1, 0} lands {0,
        // 2} from the parent.
        Outline(child, origin + Rotated({at.x * scale.x, at.y * scale.y}, rotation), rotation + turn,
                {scale.x * s.x, scale.y * s.y}, sprites, box);
    }
}

// Measures each template once, in table order. A template that can't be loaded or has no outline
// still gets an entry, at the default 1 by 1, so levels using that piece can still be read.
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
        // Sprites are a second choice, tried when no collider gave a point; mixing both would let
        // art that overhangs its collider enlarge the piece.
        if (box.empty()) Outline(doc, {}, 0.f, {1.f, 1.f}, true, box);
        if (box.empty()) {
            Log::Warning(std::string("Editor palette: ") + spec.templateName + " has no size; using 1x1");
        } else {
            entry.size = {box.maxX - box.minX, box.maxY - box.minY};
            // The box's centre need not be the template's origin: a box from y 0 to y 2 has size 2
            // and offset 1.
            entry.offset = {(box.maxX + box.minX) / 2, (box.maxY + box.minY) / 2};
        }
        out.push_back(entry);
    }
    return out;
}

// Brings an angle into the range above -180 up to and including 180: 270 becomes -90 and -180
// becomes 180. The remainder lies strictly between -360 and 360, so one correction is enough. An
// infinite or NaN angle becomes 0.
float NormalizedDegrees(float degrees) {
    if (!std::isfinite(degrees)) return 0.f;
    float d = std::fmod(degrees, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

Vector2 Clamped(Vector2 p) {
    // Must come before the clamp, which would let NaN through. An infinite coordinate also becomes
    // 0 rather than the nearest edge.
    if (!std::isfinite(p.x)) p.x = 0.f;
    if (!std::isfinite(p.y)) p.y = 0.f;
    return {std::clamp(p.x, EditorLevel::kMinX, EditorLevel::kMaxX),
            std::clamp(p.y, EditorLevel::kMinY, EditorLevel::kMaxY)};
}

// The way-points a new piece starts with, set around its position: a Hen at x 0 walks between -2
// and 2. They may fall outside the level here; Add clamps them.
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
    // Nine significant digits tell any two floats apart, so 0.1f is written as 0.100000001 rather
    // than with the longer tail of its double value.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
    return std::strtod(buf, nullptr);
}

Json Vec(Vector2 v) { return Json::array({Num(v.x), Num(v.y)}); }

// The id a piece has in scene text. References put "#" before it, and PieceNumber is its inverse,
// so the two must change together.
std::string PieceId(int id) { return "piece" + std::to_string(id); }

// The result points into the array, so adding objects to the array may leave it dangling; look it
// up again afterwards.
Json* FindById(Json& objects, const std::string& id) {
    for (Json& o : objects) {
        if (o.is_object() && o.contains("id") && o["id"] == id) return &o;
    }
    return nullptr;
}

// A template so that it serves both const and mutable objects. It yields the first component of
// the type, or null, also when the object is malformed.
template <class J>
J* FindComponent(J& obj, const std::string& type) {
    if (!obj.is_object() || !obj.contains("components") || !obj["components"].is_array()) return nullptr;
    for (J& c : obj["components"]) {
        if (c.is_object() && c.contains("type") && c["type"] == type) return &c;
    }
    return nullptr;
}

// Appends the scene objects one piece needs: way-points first where it has them, then the piece,
// then any helpers. Helper ids extend the piece's id with a suffix, which PieceNumber rejects, so
// reading the scene back doesn't mistake a helper for a piece. Portals also add their reference to
// `keepInView`.
void AddPiece(Json& objects, const EditorPiece& piece, std::vector<std::string>& keepInView) {
    const std::string id = PieceId(piece.id);
    auto placed = [&](const std::string& templ, Vector2 at, float rotation) {
        Json o = {{"template", "@" + templ}, {"id", id}, {"name", piece.palette}, {"position", Vec(at)}};
        if (rotation != 0.f) o["rotation"] = Num(rotation);
        return o;
    };
    // Writes way-point k as, say, piece7_p1, the id FromSceneText searches for. With a null tag
    // the point is an untagged "Point" that has to be referenced by id.
    auto point = [&](size_t k, const char* tag) {
        Json p = {{"id", id + "_p" + std::to_string(k)}, {"name", tag ? tag : "Point"},
                  {"position", Vec(piece.path.size() > k ? piece.path[k] : piece.position)}};
        if (tag) p["tag"] = tag;
        objects.push_back(p);
    };
    const std::string& kind = piece.palette;
    if (kind == "Swing") {
        objects.push_back(placed("SwingFrame", piece.position, 0.f));
        // The frame carries the plain piece id and thus the position that is read back. The crate
        // is derived from it and gets a suffix, since two objects with one id would count as a
        // duplicate piece.
        Json crate = placed("Swing", piece.position + Vector2{0.f, kSwingHang}, 0.f);
        crate["id"] = id + "_crate";
        objects.push_back(crate);
        return;
    }
    if (kind == "PortalBlue" || kind == "PortalOrange") {
        Json o = placed(kind, piece.position, piece.rotation);
        // The destination holds the partner's piece id, from which FromSceneText restores the
        // link.
        o["components"] = Json::array({{{"type", "PortalRight"}, {"destination", "#" + PieceId(piece.link)},
                                        {"exitDirection", Vec(piece.exit)}}});
        objects.push_back(o);
        keepInView.push_back("#" + id);
        return;
    }
    if (kind == "Star") {
        Json o = placed(kind, piece.position, 0.f);
        // Both corners of the spawn area are the piece's position, which leaves the star a single
        // spot.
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
        // The points are given by reference here, so they must carry the ids that `point` built
        // just above.
        o["components"] = Json::array(
            {{{"type", "BackMovement"}, {"pointA", "#" + id + "_p0"}, {"pointB", "#" + id + "_p1"}}});
        objects.push_back(o);
        return;
    }
    if (kind == "BossPig" || kind == "NightBossGuard") {
        const bool king = kind == "BossPig";
        // Points A and B are tagged for the king, while the guard gets them by id through
        // BossMovement below. Points C and D are tagged for both.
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
        // The boss names its bar and the bar its boss, each by id, so both strings must change
        // together. The canvas has no id, and FromSceneText passes over it.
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

// Reads the number out of a piece id: piece12 gives 12, while piece0, piece7_p0 and a bare "piece"
// give nothing. FromSceneText relies on this to tell pieces from the other objects.
std::optional<int> PieceNumber(const std::string& id) {
    if (id.size() <= 5 || id.compare(0, 5, "piece") != 0) return std::nullopt;
    int n = 0;
    for (size_t i = 5; i < id.size(); ++i) {
        // The size is tested before another digit is taken in, so n stays at or below 100000009
        // and can't overflow an int.
        if (id[i] < '0' || id[i] > '9' || n > 10000000) return std::nullopt;
        n = n * 10 + (id[i] - '0');
    }
    return n > 0 ? std::optional<int>(n) : std::nullopt;
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Built on first use for an asset root and kept for the thread's life, so later changes to the
// template files go unnoticed. Adding another root to the map leaves earlier entries in place,
// which keeps returned references valid.
const std::vector<PaletteEntry>& EditorPalette(const std::string& assetRoot) {
    static thread_local std::map<std::string, std::vector<PaletteEntry>> palettes;
    auto it = palettes.find(assetRoot);
    if (it == palettes.end()) it = palettes.emplace(assetRoot, BuildPalette(assetRoot)).first;
    return it->second;
}

// Null for an unknown name. The pointer leads into the cached palette and needs no release.
const PaletteEntry* FindPaletteEntry(const std::string& assetRoot, const std::string& name) {
    for (const PaletteEntry& e : EditorPalette(assetRoot)) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

// Each name is also the stem of the skeleton file ToSceneText loads, such as editor/snow.json, so
// a new world needs its file too.
const std::vector<std::string>& EditorWorlds() {
    static const std::vector<std::string> worlds{"meadow", "orchard", "sunset", "night", "snow"};
    return worlds;
}

// The names double as template names: ToSceneText writes "@Tomato", and FromSceneText drops the
// first character to get the name back.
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

// Searches the document passed in, not the current one, so that edits reach the copy meant for
// Commit.
EditorPiece* EditorLevel::FindMutable(EditorDocument& doc, int id) const {
    for (EditorPiece& p : doc.pieces) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// The one way an edit becomes current. An edit that changes nothing succeeds without an undo step,
// so dropping a piece where it was doesn't cost the player a press of undo or the redo history.
bool EditorLevel::Commit(EditorDocument next) {
    if (next == doc_) return true;
    undo_.push_back(std::move(doc_));
    // Past the limit the oldest step is dropped, so memory stays bounded and the latest edits
    // remain undoable.
    if (undo_.size() > kMaxHistory) undo_.erase(undo_.begin());
    // The undone states followed from the document before this edit and no longer fit after it.
    redo_.clear();
    doc_ = std::move(next);
    return true;
}

namespace {

// Undo and redo are the same walk in opposite directions: the current document goes onto one stack and the
// top of the other comes back.
bool Walk(std::vector<EditorDocument>& from, std::vector<EditorDocument>& to, EditorDocument& doc) {
    // With nothing to go back to, the document must stay as it is, so this test comes before
    // anything is moved.
    if (from.empty()) return false;
    to.push_back(std::move(doc));
    doc = std::move(from.back());
    from.pop_back();
    return true;
}

}  // namespace

bool EditorLevel::Undo() { return Walk(undo_, redo_, doc_); }
bool EditorLevel::Redo() { return Walk(redo_, undo_, doc_); }

namespace {

// A portal goes in with its partner, each leading to the other.
void PushPiece(EditorDocument& doc, EditorPiece piece, std::optional<EditorPiece> partner) {
    // Sets the links afresh: the copies Duplicate passes in still carry the originals' links,
    // which would otherwise tie them to the old pair.
    if (partner) {
        piece.link = partner->id;
        partner->link = piece.id;
    }
    doc.pieces.push_back(std::move(piece));
    if (partner) doc.pieces.push_back(std::move(*partner));
}

}  // namespace

// Puts in a new piece and returns its id, or 0 when the name is unknown, the level is full or a
// piece of this kind may be there once and already is. Position, angle and way-points are brought
// into range rather than refused.
int EditorLevel::Add(const std::string& assetRoot, const std::string& palette, Vector2 position, float rotation) {
    const PaletteEntry* entry = FindPaletteEntry(assetRoot, palette);
    if (!entry) return 0;
    const bool pair = entry->kind == PieceKind::Portal;
    // A portal brings its partner, so it needs room for two: with one place left it is refused.
    if (doc_.pieces.size() + (pair ? 2 : 1) > kMaxPieces) return 0;
    if (FindsPointsByTag(palette)) {
        for (const EditorPiece& p : doc_.pieces) {
            if (p.palette == palette) return 0;
        }
    }
    EditorDocument next = doc_;
    EditorPiece piece;
    // The counter is part of the document, so undo takes it back along with the piece.
    piece.id = next.nextId++;
    piece.palette = palette;
    piece.position = Clamped(position);
    // Swings and movers stand upright whatever angle is asked for, in line with Rotate, which
    // refuses them.
    piece.rotation = entry->kind == PieceKind::Swing || entry->kind == PieceKind::Mover ? 0.f
                                                                                         : NormalizedDegrees(rotation);
    // Clamped point by point: a Crow near the right edge would otherwise get its second point, 12
    // further right, outside the level, and CheckDocument would refuse the level when read.
    for (Vector2 p : DefaultPath(palette, piece.position)) piece.path.push_back(Clamped(p));
    // Kept now because the piece is moved away below.
    const int id = piece.id;
    std::optional<EditorPiece> partner;
    if (pair) {
        partner.emplace();
        partner->id = next.nextId++;
        partner->palette = palette == "PortalBlue" ? "PortalOrange" : "PortalBlue";
        // The partner starts 3 to the right, or closer where the level's edge holds it back.
        partner->position = Clamped(piece.position + Vector2{3.f, 0.f});
    }
    PushPiece(next, std::move(piece), std::move(partner));
    Commit(std::move(next));
    return id;
}

bool EditorLevel::Move(int id, Vector2 position) {
    EditorDocument next = doc_;
    EditorPiece* piece = FindMutable(next, id);
    if (!piece) return false;
    const Vector2 to = Clamped(position);
    // Measured from the clamped target, so when the edge stops the piece its way-points shift by
    // the same shortened distance.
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
    // AddPiece writes these pieces with no rotation, so a stored angle would show in the editor's
    // document but not in play.
    if (piece->palette == "Swing" || piece->palette == "Crow" || piece->palette == "Hen") return false;
    piece->rotation = NormalizedDegrees(degrees);
    return Commit(std::move(next));
}

// Removes a portal's partner too, in the same undo step, because a portal left alone would fail
// CheckDocument. A link of 0 means there is no partner.
bool EditorLevel::Delete(int id) {
    const EditorPiece* piece = Find(id);
    if (!piece) return false;
    const int partner = piece->link;
    EditorDocument next = doc_;
    std::erase_if(next.pieces, [&](const EditorPiece& p) { return p.id == id || (partner && p.id == partner); });
    return Commit(std::move(next));
}

// Copies a piece, and a portal together with its partner, shifted by `offset`. Returns the id of
// the first copy, or 0 when it is refused. Exit directions and rotations carry over unchanged.
int EditorLevel::Duplicate(int id, Vector2 offset) {
    const EditorPiece* original = Find(id);
    if (!original) return 0;
    if (FindsPointsByTag(original->palette)) return 0;
    // Both pointers lead into the current document, which stays untouched until Commit, so adding
    // to `next` can't invalidate them.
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
    const int copyId = first.id;
    PushPiece(next, std::move(first), partner ? std::optional<EditorPiece>(copy(*partner)) : std::nullopt);
    Commit(std::move(next));
    return copyId;
}

// Replaces the way-points but not their number, which is fixed by the palette entry; a list of
// another length is refused.
bool EditorLevel::SetPath(int id, std::vector<Vector2> path) {
    EditorDocument next = doc_;
    EditorPiece* piece = FindMutable(next, id);
    if (!piece || path.size() != piece->path.size()) return false;
    for (Vector2& p : path) p = Clamped(p);
    piece->path = std::move(path);
    return Commit(std::move(next));
}

// Sets where a portal sends things, as a unit vector: {3, 4} is stored as {0.6, 0.8}. Pieces
// without a link have no exit and are refused.
bool EditorLevel::SetExit(int id, Vector2 exit) {
    EditorDocument next = doc_;
    EditorPiece* piece = FindMutable(next, id);
    if (!piece || !piece->link || !std::isfinite(exit.x) || !std::isfinite(exit.y)) return false;
    const Vector2 unit = exit.normalized();
    // A vector with no length has no direction; the old exit is kept.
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
    // The count and then each name are checked before the document is copied, so a refused queue
    // changes nothing.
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
    // Counts bytes, not characters, so a name in a non-Latin script reaches the limit sooner.
    // CheckDocument has the same limit, and the two must agree.
    if (name.size() > 80) return false;
    EditorDocument next = doc_;
    next.name = name;
    return Commit(std::move(next));
}

// Rounds to the nearest multiple of the step: 1.3 with step 0.5 is 2.6 steps, rounded to 3, giving
// 1.5.
Vector2 SnapToGrid(Vector2 position, float step) {
    // Written as a negation so that a NaN step, like zero or a negative one, leaves the position
    // alone.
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
    // The offset is turned along with the corners, since it is given in the unturned piece. The
    // result is the upright box around the turned one: a 1 by 1 piece at 45 degrees measures about
    // 1.41 each way.
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f})
            box.Add(piece.position + Rotated(offset + Vector2{size.x * sx, size.y * sy}, piece.rotation));
    return box;
}

}  // namespace

// Keeps x and finds the y at which the piece's lowest point rests on the highest top beneath it,
// or on the ground. A centred 1 by 1 block over a top at -3 has a bottom offset of -0.5, so it
// goes to -3 + 0.015 + 0.5 = -2.485.
Vector2 SnapOntoBelow(const std::string& assetRoot, const EditorDocument& doc, const EditorPiece& piece, int ignoreId) {
    const Box self = WorldBox(assetRoot, piece);
    const float bottomOffset = self.minY - piece.position.y;
    float support = kGroundTop;
    for (const EditorPiece& other : doc.pieces) {
        // The piece's own stored copy must not count, or it would be set on top of itself.
        if (other.id == ignoreId || other.id == piece.id) continue;
        const PaletteEntry* entry = FindPaletteEntry(assetRoot, other.palette);
        // Only what stands in the way carries: portals, stars and background figures let things through.
        if (entry && (entry->kind == PieceKind::Portal || entry->kind == PieceKind::Star ||
                      entry->kind == PieceKind::Mover)) {
            continue;
        }
        const Box b = WorldBox(assetRoot, other);
        // The small tolerance means edges that merely touch don't overlap, so a block placed right
        // beside another isn't lifted onto it.
        const bool overlapsX = b.minX < self.maxX - 1e-4f && b.maxX > self.minX + 1e-4f;
        // Below: its top is under the dragged piece's middle.
        if (overlapsX && b.maxY <= piece.position.y + 1e-4f) support = std::max(support, b.maxY);
    }
    const PaletteEntry* selfEntry = FindPaletteEntry(assetRoot, piece.palette);
    const bool circle = selfEntry && (selfEntry->kind == PieceKind::Pig || selfEntry->kind == PieceKind::Boss);
    return {piece.position.x, support + (circle ? kCircleSkin : kBoxSkin) - bottomOffset};
}

// Builds the playable scene: loads the world's skeleton, sets the throw speed and bird count,
// inserts the queue after the slingshot and appends the pieces. Returns an empty string on
// failure, with the reason in `error` if one was passed.
std::string EditorLevel::ToSceneText(const std::string& assetRoot, std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::string();
    };
    // Checked against the list before the name becomes part of a file path.
    if (!Contains(EditorWorlds(), doc_.world)) return fail("unknown world \"" + ClipForMessage(doc_.world) + "\"");
    Json scene;
    std::string problem;
    if (!LoadJsonFile(assetRoot + "/editor/" + doc_.world + ".json", scene, problem)) return fail(problem);
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        return fail("the " + doc_.world + " skeleton holds no objects");
    }
    Json& objects = scene["objects"];
    Json* sling = FindById(objects, "sling");
    // The pointers found here lead into the objects array, so what is written through them has to
    // be written before the array grows.
    Json* slingShot = sling ? FindComponent(*sling, "SlingShot") : nullptr;
    Json* camera = FindById(objects, "camera");
    Json* framing = camera ? FindComponent(*camera, "CameraFraming") : nullptr;
    Json* levelManager = nullptr;
    for (Json& o : objects) {
        // Looked up by component because, unlike the slingshot and camera, this object isn't found
        // by a known id.
        if (o.is_object() && FindComponent(o, "LevelManager")) levelManager = FindComponent(o, "LevelManager");
    }
    if (!slingShot || !framing || !levelManager) return fail("the " + doc_.world + " skeleton lacks its slingshot");

    // Five vegetables give startingBirds 5 and lineShown 0.8 * 5 + 1 = 5.
    const auto n = static_cast<int>(doc_.queue.size());
    (*slingShot)["ThrowSpeed"] = Num(doc_.throwSpeed);
    (*levelManager)["startingBirds"] = n;
    (*framing)["lineShown"] = Num(0.8f * static_cast<float>(n) + 1.f);
    // The queue waits behind the slingshot in throwing order, as in every shipped level; the match finds
    // its vegetables by tag in scene order.
    Json birds = Json::array();
    for (int i = 0; i < n; ++i) {
        const std::string& veg = doc_.queue[static_cast<size_t>(i)];
        // The queue is spaced 0.8 apart to the left: the first stands at x -7, the third at x
        // -8.6.
        birds.push_back({{"template", "@" + veg},
                         {"name", veg + " " + std::to_string(i + 1)},
                         {"position", Vec({-7.f - 0.8f * static_cast<float>(i), -3.7f})},
                         {"components", Json::array({{{"type", "Bird"}, {"touchController", "#touch"}}})}});
    }
    // The slingshot was found above, so the search succeeds and the position after it is valid.
    const auto slingAt = std::find_if(objects.begin(), objects.end(),
                                      [](const Json& o) { return Str(o, "id") == "sling"; });
    // This insertion invalidates the pointers taken above; the camera is looked up again below.
    objects.insert(slingAt + 1, birds.begin(), birds.end());

    // Marks the scene as the editor's and carries the name and the world, which FromSceneText
    // reads back from this object and its first child.
    Json meta = {{"id", "editorLevel"},
                 {"name", doc_.name},
                 {"children", Json::array({{{"name", "World " + doc_.world}}})}};
    objects.push_back(meta);
    std::vector<std::string> keep;
    for (const EditorPiece& piece : doc_.pieces) AddPiece(objects, piece, keep);
    // Looked up afresh after the array has grown. Neither lookup can yield null, as both succeeded
    // before and no object was removed.
    Json* framingAgain = FindComponent(*FindById(objects, "camera"), "CameraFraming");
    for (const std::string& k : keep) (*framingAgain)["keepInView"].push_back(k);
    // A name with broken UTF-8 is written with replacement characters instead of making the dump
    // throw.
    return scene.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Recovers the document from scene text by picking out the objects ToSceneText adds, known by id,
// template or component, and passing over the rest of the skeleton. Returns nothing, with a
// reason, when a piece is incomplete or the result breaks a limit.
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
    // Empties what a new document starts with, so the lists hold what the text contains.
    doc.queue.clear();
    doc.pieces.clear();
    bool meta = false;
    for (const Json& o : objects) {
        const std::string id = Str(o, "id");
        if (id == "editorLevel") {
            meta = true;
            doc.name = Str(o, "name");
            if (o.contains("children") && o["children"].is_array() && !o["children"].empty()) {
                const std::string w = Str(o["children"][0], "name");
                // "World night" gives night; 6 is the length of the prefix.
                if (w.rfind("World ", 0) == 0) doc.world = w.substr(6);
            }
            continue;
        }
        if (id == "sling") {
            if (const Json* s = FindComponent(o, "SlingShot"); s && s->contains("ThrowSpeed")) {
                // A speed that isn't a usable number becomes NaN, which CheckDocument refuses,
                // instead of silently turning into a default.
                doc.throwSpeed = FloatOr((*s)["ThrowSpeed"], std::nanf(""));
            }
            continue;
        }
        const std::string templ = Str(o, "template");
        // The Bird component is required as well as the template name. Scene order becomes
        // throwing order, which is why ToSceneText writes the birds in sequence.
        if (templ.size() > 1 && Contains(EditorVegetables(), templ.substr(1)) && FindComponent(o, "Bird")) {
            doc.queue.push_back(templ.substr(1));
            continue;
        }
        const auto number = PieceNumber(id);
        // Skeleton objects, way-points, crates and canvases end here, since their ids aren't a
        // plain piece number.
        if (!number) continue;
        EditorPiece piece;
        piece.id = *number;
        // The palette name is read from the object's name, not its template, because a Swing is
        // written with the template SwingFrame.
        piece.palette = Str(o, "name");
        if (!FindPaletteEntry(world.assetRoot(), piece.palette)) {
            return fail("piece \"" + id + "\" is no palette piece (\"" + ClipForMessage(piece.palette) + "\")");
        }
        piece.position = o.contains("position") ? ReadVector(o["position"], {}) : Vector2{};
        piece.rotation = o.contains("rotation") ? FloatOr(o["rotation"], std::nanf("")) : 0.f;
        const int points = FindPaletteEntry(world.assetRoot(), piece.palette)->pathPoints;
        for (int k = 0; k < points; ++k) {
            const std::string pid = id + "_p" + std::to_string(k);
            // Searches the whole scene, so a way-point may stand before or after its piece.
            const auto at = std::find_if(objects.begin(), objects.end(),
                                         [&](const Json& p) { return Str(p, "id") == pid; });
            if (at == objects.end()) return fail("piece \"" + id + "\" lacks its way-point " + pid);
            piece.path.push_back(at->contains("position") ? ReadVector((*at)["position"], {}) : Vector2{});
        }
        if (const Json* portal = FindComponent(o, "PortalRight")) {
            const std::string dest = Str(*portal, "destination");
            // "#piece4" loses its first character and gives 4.
            const auto link = dest.size() > 1 ? PieceNumber(dest.substr(1)) : std::nullopt;
            if (!link) return fail("portal \"" + id + "\" leads to no piece");
            piece.link = *link;
            if (portal->contains("exitDirection")) piece.exit = ReadVector((*portal)["exitDirection"], {1.f, 0.f});
        }
        if (std::any_of(doc.pieces.begin(), doc.pieces.end(), [&](const EditorPiece& p) { return p.id == piece.id; })) {
            return fail("piece \"" + id + "\" is there twice");
        }
        // The scene doesn't store the counter, so it is raised above the highest id read: after
        // pieces 2 and 9 it is at least 10.
        doc.nextId = std::max(doc.nextId, piece.id + 1);
        doc.pieces.push_back(std::move(piece));
    }
    if (!meta) return fail("not a level made in the editor");
    // Left to the end because a portal may come before its partner, and links can be judged once
    // all pieces are in.
    if (!CheckDocument(world.assetRoot(), doc, &problem)) return fail(problem);
    return doc;
}

namespace {

// Leaves out a zero rotation, a missing link and an empty path; ReadPiece treats those fields as
// optional and keeps the piece's defaults.
Json PieceJson(const EditorPiece& p) {
    Json o = {{"id", p.id}, {"piece", p.palette}, {"at", Vec(p.position)}};
    if (p.rotation != 0.f) o["rotation"] = Num(p.rotation);
    if (p.link) {
        o["link"] = p.link;
        o["exit"] = Vec(p.exit);
    }
    if (!p.path.empty()) {
        Json path = Json::array();
        for (Vector2 w : p.path) path.push_back(Vec(w));
        o["path"] = path;
    }
    return o;
}

// Strict: every key known, every value of its type; a level that reads otherwise is refused whole.
bool ReadVectorStrict(const Json& v, Vector2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    // A number beyond the float range becomes NaN here and fails the finite test below.
    out = {FloatOr(v[0], std::nanf("")), FloatOr(v[1], std::nanf(""))};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// Fills `p` from one entry or stores a reason in `why`. The returns use the comma operator: the
// message is assigned first, then false is returned. Ranges and links are left to CheckDocument,
// which sees the whole level.
bool ReadPiece(const Json& o, EditorPiece& p, std::string& why) {
    if (!o.is_object()) return why = "a piece is not an object", false;
    for (auto it = o.begin(); it != o.end(); ++it) {
        static const char* const keys[] = {"id", "piece", "at", "rotation", "link", "exit", "path"};
        if (std::none_of(std::begin(keys), std::end(keys), [&](const char* k) { return it.key() == k; })) {
            return why = "a piece has an unknown field \"" + ClipForMessage(it.key()) + "\"", false;
        }
    }
    // The type is tested before the value is read, and it is read as 64 bits, so a huge number is
    // compared as it is rather than after being cut down to an int.
    if (!o.contains("id") || !o["id"].is_number_integer() || o["id"].get<int64_t>() < 1 ||
        o["id"].get<int64_t>() > 10000000) {
        return why = "a piece has no id", false;
    }
    p.id = o["id"].get<int>();
    if (!o.contains("piece") || !o["piece"].is_string()) return why = "a piece names no palette piece", false;
    p.palette = o["piece"].get<std::string>();
    if (!o.contains("at") || !ReadVectorStrict(o["at"], p.position)) return why = "a piece has no place", false;
    if (o.contains("rotation")) {
        if (!o["rotation"].is_number()) return why = "a rotation is not a number", false;
        p.rotation = FloatOr(o["rotation"], std::nanf(""));
    }
    if (o.contains("link")) {
        if (!o["link"].is_number_integer() || o["link"].get<int64_t>() < 1 || o["link"].get<int64_t>() > 10000000) {
            return why = "a portal's link is not a piece id", false;
        }
        p.link = o["link"].get<int>();
    }
    if (o.contains("exit") && !ReadVectorStrict(o["exit"], p.exit)) return why = "a portal's exit is not a direction", false;
    if (o.contains("path")) {
        // A coarse cap that stops a long list before it is read; CheckDocument compares the exact
        // count with the palette.
        if (!o["path"].is_array() || o["path"].size() > 8) return why = "a path is not a list of points", false;
        for (const Json& w : o["path"]) {
            Vector2 v;
            if (!ReadVectorStrict(w, v)) return why = "a path point is not a point", false;
            p.path.push_back(v);
        }
    }
    return true;
}

}  // namespace

// Holds the rules a document must meet before a reader returns it, and reports the first one
// broken. The limits repeat those of the editing methods, so a change to one side needs the same
// change to the other.
bool EditorLevel::CheckDocument(const std::string& assetRoot, const EditorDocument& doc, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!Contains(EditorWorlds(), doc.world)) return fail("unknown world \"" + ClipForMessage(doc.world) + "\"");
    if (doc.name.size() > 80) return fail("the name is longer than 80 bytes");
    // The same range as in SetThrowSpeed; NaN has to be tested separately because it passes both
    // comparisons.
    if (!std::isfinite(doc.throwSpeed) || doc.throwSpeed < 4.f || doc.throwSpeed > 12.f) {
        return fail("the throw speed is outside 4 to 12");
    }
    if (doc.queue.size() < EditorLevel::kMinQueue || doc.queue.size() > EditorLevel::kMaxQueue) {
        return fail("the queue holds " + std::to_string(doc.queue.size()) + " vegetables (3 to 8)");
    }
    for (const std::string& v : doc.queue) {
        if (!Contains(EditorVegetables(), v)) return fail("\"" + ClipForMessage(v) + "\" is no vegetable");
    }
    if (doc.pieces.size() > EditorLevel::kMaxPieces) return fail("too many pieces");
    std::vector<std::string> byTag;
    for (const EditorPiece& p : doc.pieces) {
        const std::string id = PieceId(p.id);
        const PaletteEntry* entry = FindPaletteEntry(assetRoot, p.palette);
        if (!entry) return fail("piece \"" + id + "\" is no palette piece (\"" + ClipForMessage(p.palette) + "\")");
        // Ids have to stay below the counter, or a later Add would hand out one already in use.
        if (p.id <= 0 || p.id >= doc.nextId) return fail("piece \"" + id + "\" has an id the level never gave");
        // The piece counts itself, so one match is normal and two are a duplicate.
        if (std::count_if(doc.pieces.begin(), doc.pieces.end(), [&](const EditorPiece& q) { return q.id == p.id; }) > 1) {
            return fail("piece \"" + id + "\" is there twice");
        }
        auto inside = [](Vector2 v) {
            return std::isfinite(v.x) && std::isfinite(v.y) && v.x >= kMinX && v.x <= kMaxX && v.y >= kMinY &&
                   v.y <= kMaxY;
        };
        // The negated comparison also refuses a NaN rotation, which the readers use to mark an
        // unusable number.
        if (!inside(p.position) || !(std::fabs(p.rotation) <= 360.f)) return fail("piece \"" + id + "\" lies outside the level");
        if (static_cast<int>(p.path.size()) != entry->pathPoints || !std::all_of(p.path.begin(), p.path.end(), inside)) {
            return fail("piece \"" + id + "\" has not its " + std::to_string(entry->pathPoints) + " way-points inside the level");
        }
        if (FindsPointsByTag(p.palette)) {
            if (Contains(byTag, p.palette)) return fail("a second " + p.palette + " would share the first's way-points");
            byTag.push_back(p.palette);
        }
        // Fails in both directions: for a portal without a link and for another piece that has
        // one.
        if ((entry->kind == PieceKind::Portal) != (p.link != 0)) return fail("piece \"" + id + "\" is a portal without its pair");
        if (p.link) {
            const auto partner = std::find_if(doc.pieces.begin(), doc.pieces.end(),
                                              [&](const EditorPiece& q) { return q.id == p.link; });
            // The partner must exist and link back. The last test refuses a portal linked to
            // itself, which would otherwise count as leading back.
            if (partner == doc.pieces.end() || partner->link != p.id || partner->id == p.id) {
                return fail("portal \"" + id + "\" has no partner leading back");
            }
            // Compares the squared length, so an exit shorter than 0.001 is refused.
            if (!std::isfinite(p.exit.x) || !std::isfinite(p.exit.y) || p.exit.sqrMagnitude() < 1e-6f) {
                return fail("portal \"" + id + "\" has no exit direction");
            }
        }
    }
    return true;
}

// Writes the whole document on one line. Unlike the scene text it stores the id counter. The
// number under "editorLevel" is what FromDocumentText compares, so both must change together.
std::string EditorLevel::ToDocumentText(const EditorDocument& doc) {
    Json pieces = Json::array();
    for (const EditorPiece& p : doc.pieces) pieces.push_back(PieceJson(p));
    const Json out = {{"editorLevel", 1}, {"name", doc.name},  {"world", doc.world}, {"throwSpeed", Num(doc.throwSpeed)},
                      {"queue", doc.queue}, {"nextId", doc.nextId}, {"pieces", pieces}};
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Reads the compact form strictly: unknown fields, wrong types and broken limits refuse the level
// as a whole. Types are checked here, the rules between values in CheckDocument, and last the
// scene is built as a trial.
std::optional<EditorDocument> EditorLevel::FromDocumentText(World& world, const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<EditorDocument> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Tested before parsing, so an oversized text costs no parsing work.
    if (text.size() > MyLevels::kMaxFileBytes) return fail("the level is larger than a level may be");
    Json in;
    std::string problem;
    if (!ParseJsonStrict(text, "level", in, problem)) return fail(problem);
    if (!in.is_object() || !in.contains("editorLevel") || in["editorLevel"] != 1) {
        return fail("not a level of this version of the editor");
    }
    for (auto it = in.begin(); it != in.end(); ++it) {
        static const char* const keys[] = {"editorLevel", "name", "world", "throwSpeed", "queue", "nextId", "pieces"};
        // Refusing unknown keys means a misspelt field is reported instead of being dropped
        // without notice.
        if (std::none_of(std::begin(keys), std::end(keys), [&](const char* k) { return it.key() == k; })) {
            return fail("the level has an unknown field \"" + ClipForMessage(it.key()) + "\"");
        }
    }
    EditorDocument doc;
    doc.queue.clear();
    if (!in.contains("name") || !in["name"].is_string()) return fail("the level has no name");
    doc.name = in["name"].get<std::string>();
    if (!in.contains("world") || !in["world"].is_string()) return fail("the level has no world");
    doc.world = in["world"].get<std::string>();
    if (!in.contains("throwSpeed") || !in["throwSpeed"].is_number()) return fail("the level has no throw speed");
    doc.throwSpeed = FloatOr(in["throwSpeed"], std::nanf(""));
    // The upper bound is tested before the entries are copied; the lower one follows in
    // CheckDocument.
    if (!in.contains("queue") || !in["queue"].is_array() || in["queue"].size() > kMaxQueue) return fail("the level has no queue");
    for (const Json& v : in["queue"]) {
        if (!v.is_string()) return fail("the queue names no vegetable");
        doc.queue.push_back(v.get<std::string>());
    }
    // The bound is one above the largest id ReadPiece takes, because the counter must exceed each
    // id in use.
    if (!in.contains("nextId") || !in["nextId"].is_number_integer() || in["nextId"].get<int64_t>() < 1 ||
        in["nextId"].get<int64_t>() > 10000001) {
        return fail("the level has no next id");
    }
    doc.nextId = in["nextId"].get<int>();
    if (!in.contains("pieces") || !in["pieces"].is_array() || in["pieces"].size() > kMaxPieces) {
        return fail("the level's pieces are not a list of at most " + std::to_string(kMaxPieces));
    }
    for (const Json& o : in["pieces"]) {
        EditorPiece p;
        if (!ReadPiece(o, p, problem)) return fail(problem);
        doc.pieces.push_back(std::move(p));
    }
    if (!CheckDocument(world.assetRoot(), doc, &problem)) return fail(problem);
    // Checked as a file is: the scene made of it must pass the strict loader.
    const std::string scene = EditorLevel(doc).ToSceneText(world.assetRoot(), &problem);
    // The order matters: an empty scene stops here with the reason ToSceneText left in `problem`,
    // before the checker can overwrite it.
    if (scene.empty() || !CheckSceneText(world, scene, "level", &problem)) return fail(problem);
    return doc;
}

}  // namespace vs
