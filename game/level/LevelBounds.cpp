/*
 * Registers a scene check that reports objects placed outside a box derived from the scene's kill
 * zone. The check walks the object trees twice with the same traversal, first to find the zone and
 * build the box, then to compare each object's position with it. A scene without a usable zone
 * yields no box and passes with no report.
 */
#include "game/level/LevelBounds.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/JsonFile.h"
#include "engine/content/Validator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/RectTransform.h"
#include "game/level/Destroyer.h"

namespace vs {

namespace {

struct Box {
    float left, right, bottom, top;
    // The edges count as inside and z is ignored. A NaN coordinate fails the comparisons, so such
    // an object is reported.
    bool Holds(Vector3 p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
};

// Walks depth first with its own stack, so a deep hierarchy costs no call depth. Children are
// pushed only after the interface test, so a RectTransform hides its whole subtree from the
// visitor.
template <class Visit>
void ForEachObject(const std::vector<GameObject*>& roots, Visit visit) {
    std::vector<Transform*> stack;
    for (GameObject* root : roots) {
        if (root) stack.push_back(root->transform());
    }
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // The interface lays out in pixels, not in the level's units.
        if (t->gameObject()->GetComponent<RectTransform>()) continue;
        visit(*t->gameObject());
        for (Transform* child : t->children()) stack.push_back(child);
    }
}

// The kill zone's box, grown upward by its own width.
std::optional<Box> WorldOf(const std::vector<GameObject*>& roots) {
    std::optional<Box> world;
    ForEachObject(roots, [&](GameObject& o) {
        // The first zone met wins. The walk has no early exit, so later visits just return here.
        if (world || !o.GetComponent<Destroyer>()) return;
        const auto* zone = o.GetComponent<BoxCollider2D>();
        if (!zone) return;
        const Vector3 at = o.transform()->position();
        const Vector3 scale = o.transform()->lossyScale();
        // A mirrored object has a negative scale; without fabs its left and right edges would swap
        // and nothing would be inside.
        const float halfWidth = std::fabs(zone->size().x * scale.x) / 2.f;
        const float halfHeight = std::fabs(zone->size().y * scale.y) / 2.f;
        const float cx = at.x + zone->offset().x * scale.x;
        const float cy = at.y + zone->offset().y * scale.y;
        // A 40 by 2 zone centred on (0, -10) at scale 1 gives x -20 to 20 and y -11 to 29.
        world = Box{cx - halfWidth, cx + halfWidth, cy - halfHeight, cy - halfHeight + 2.f * halfWidth};
    });
    return world;
}

std::string Number(float v) {
    char buf[32];
    // The %g format keeps extreme values short, such as 1e+30, so they fit the buffer.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace

void AddLevelBoundsCheck() {
    // The check is added once per process, so a repeated call cannot report each problem twice.
    static bool added = false;
    if (added) return;
    added = true;
    AddSceneCheck([](const std::string& scene, const std::vector<GameObject*>& roots,
                     std::vector<std::string>& problems) {
        const std::optional<Box> world = WorldOf(roots);
        if (!world) return;
        ForEachObject(roots, [&](GameObject& o) {
            const Vector3 p = o.transform()->position();
            if (world->Holds(p)) return;
            problems.push_back("scene '" + scene + "': '" + ClipForMessage(o.name) + "' at (" + Number(p.x) + ", " + Number(p.y) +
                               ") lies outside the level's world, x " + Number(world->left) + " to " +
                               Number(world->right) + ", y " + Number(world->bottom) + " to " + Number(world->top) +
                               " (the kill zone's width, and that much above it)");
        });
    });
}

}  // namespace vs
