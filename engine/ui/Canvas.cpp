/*
 * Fits root canvases to the screen, lays out their children and lists what is to be drawn. Enabled
 * canvases join a list kept by the world. A root canvas scales and centres its transform before
 * its children are laid out, then remembers the key it did this under, so that repeated calls with
 * nothing changed skip the work.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LayoutStamp.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace vs {

namespace {

// Lists a parent's graphics before those of its children. An inactive object cuts off its whole
// subtree, a disabled graphic only itself.
void Collect(const Transform* t, std::vector<Graphic*>& out) {
    const GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    go->ForEachComponent<Graphic>([&](Graphic* g) {
        if (g->enabled()) out.push_back(g);
    });
    for (const Transform* child : t->children()) Collect(child, out);
}

// The world's list of enabled canvases.
int CanvasList() {
    static const int id = World::NewComponentListId();
    return id;
}

}  // namespace

void Canvas::OnEnable() {
    world().JoinComponentList(CanvasList(), this);
    Layout();
}

void Canvas::OnDisable() { world().LeaveComponentList(CanvasList(), this); }

Canvas* Canvas::RootOf(const Transform* t) {
    Canvas* root = nullptr;
    for (; t; t = t->parent()) {
        // No early exit: the walk goes on to the top, so the outermost canvas wins over the
        // nearest.
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    }
    return root;
}

bool Canvas::isRootCanvas() const { return RootOf(transform()) == this; }

float Canvas::EffectiveScaleFactor() const {
    // Falling back to 1 keeps rect() from dividing by zero.
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
    // Blending logarithms lets opposite changes cancel. For a reference of 800 x 600 on a 1600 x
    // 300 screen the logs are 1 and -1; a match of 0.5 gives 0, so the scale is 1.
    float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    float match = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Rect Canvas::rect() const {
    float s = EffectiveScaleFactor();
    float w = static_cast<float>(Screen::width()) / s;
    float h = static_cast<float>(Screen::height()) / s;
    // Centred on the origin: 1920 x 1080 at scale 2 gives {-480, -270, 960, 540}.
    return {-w * 0.5f, -h * 0.5f, w, h};
}

void Canvas::PlaceOnScreen() {
    if (!isRootCanvas()) return;
    Transform* t = transform();
    float s = EffectiveScaleFactor();
    Vector3 centre{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f,
                   t->localPosition().z};
    if (t->localPosition() != centre) t->SetLocalPosition(centre);
    if (t->localScale() != Vector3{s, s, 1.f}) t->SetLocalScale({s, s, 1.f});
    if (t->localRotation() != 0.f) t->SetLocalRotation(0.f);
}

Canvas::LayoutKey Canvas::CurrentLayoutKey() const {
    return {LayoutStamp::Current(), Screen::width(), Screen::height(), EffectiveScaleFactor()};
}

bool Canvas::LayoutIsCurrent() const { return isRootCanvas() && laidOut_ == CurrentLayoutKey(); }

void Canvas::Layout() {
    PlaceOnScreen();
    // A nested canvas stores no key, so its children are laid out on every call.
    if (!isRootCanvas()) {
        RectTransform::ApplyChildren(transform());
        return;
    }
    // Taken after placement, so it covers changes made there, and before the children are laid
    // out: if that moves the stamp, the next call lays out again.
    LayoutKey key = CurrentLayoutKey();
    if (key == laidOut_) return;
    RectTransform::ApplyChildren(transform());
    laidOut_ = key;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder(const World& world) {
    std::vector<Canvas*> out;
    RootCanvasesInDrawOrder(world, out);
    return out;
}

void Canvas::RootCanvasesInDrawOrder(const World& world, std::vector<Canvas*>& out) {
    out.clear();
    for (Component* c : world.componentList(CanvasList())) {
        auto* canvas = static_cast<Canvas*>(c);
        if (!canvas->gameObject()->isDestroying() && canvas->isRootCanvas()) out.push_back(canvas);
    }
    // Equal orders draw in creation order. An insertion sort: the list is short and this runs every frame.
    auto before = [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->gameObject()->creationIndex() < b->gameObject()->creationIndex();
    };
    // Sorting orders 2, 0, 1 become 0, 2, 1 and then 0, 1, 2.
    for (size_t i = 1; i < out.size(); ++i) {
        for (size_t k = i; k > 0 && before(out[k], out[k - 1]); --k) std::swap(out[k - 1], out[k]);
    }
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const { Collect(transform(), out); }

}  // namespace vs
