/*
 * Turns the laid-out canvases into a flat list of quads for the renderer. Build brings layout and
 * tints up to date, walks the root canvases in draw order, and turns each visible Image or Text
 * into one item. The order of the list is the drawing order, so items are only ever appended.
 */
#include "engine/ui/UiDrawList.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace vs {

namespace {

// Transforms each corner on its own, so rotation and mirroring carry through to the quad.
std::array<Vector3, 4> Corners(const Transform* t, Rect r) {
    return {t->TransformPoint({r.xMin(), r.yMin(), 0.f}), t->TransformPoint({r.xMin(), r.yMax(), 0.f}),
            t->TransformPoint({r.xMax(), r.yMax(), 0.f}), t->TransformPoint({r.xMax(), r.yMin(), 0.f})};
}

}  // namespace

std::vector<UiDrawItem> UiDrawList::Build(const World& world) {
    std::vector<UiDrawItem> items;
    Build(world, items);
    return items;
}

void UiDrawList::Build(const World& world, std::vector<UiDrawItem>& items) {
    // Layout must come before the rectangles are read below, and the tint refresh before
    // drawColor.
    EventSystem::LayoutCanvases(world);
    Selectable::RefreshTints(world);
    items.clear();
    // These buffers outlive the call to keep their capacity, one set per thread; their pointers
    // mean nothing between calls.
    static thread_local std::vector<Graphic*> graphics;
    static thread_local std::vector<Canvas*> canvases;
    Canvas::RootCanvasesInDrawOrder(world, canvases);
    for (const Canvas* canvas : canvases) {
        graphics.clear();
        canvas->CollectGraphics(graphics);
        for (const Graphic* g : graphics) {
            if (!g->rectTransform()) continue;
            UiDrawItem item;
            item.canvas = canvas;
            item.color = g->drawColor();
            if (item.color.a <= 0.f) continue;
            Rect local;
            if (const auto* image = dynamic_cast<const Image*>(g)) {
                item.image = image;
                // DrawRect also fills item.uv, which keeps its whole-sprite default for text.
                local = image->DrawRect(&item.uv);
            } else if (const auto* text = dynamic_cast<const Text*>(g)) {
                if (text->text.empty()) continue;
                item.text = text;
                local = text->TextRect();
            } else {
                continue;
            }
            if (local.width <= 0.f || local.height <= 0.f) continue;
            const Transform* t = g->transform();
            Vector3 scale = t->lossyScale();
            // A zero scale on either axis flattens the quad to a line or point. Negative scales
            // mirror it and stay, which is why pixelScale takes the absolute value.
            if (scale.x == 0.f || scale.y == 0.f) continue;
            item.corners = Corners(t, local);
            item.pixelScale = std::fabs(scale.y);
            item.rotation = t->rotation();
            items.push_back(item);
        }
    }
}

}  // namespace vs
