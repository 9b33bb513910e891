/*
 * Finds where elements land on screen by climbing from an object to its root canvas, or to the top
 * of the hierarchy, and composing spaces on the way back down. Each step places the element in its
 * parent's rectangle and folds its local scale into the mapping to pixels. Nothing is cached here,
 * so each query repeats the climb.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace sw {

Rect UiSpace::ScreenRect() const {
    Vec2 a = ToScreen({rect.x, rect.y});
    Vec2 b = ToScreen({rect.x + rect.width, rect.y + rect.height});
    // A negative scale mirrors the rectangle; keep it a proper one.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// On a screen 1080 high, a rectangle at y 100 with height 50 gets y = 1080 - 150 = 930.
Rect ToDrawRect(const Rect& r) { return {r.x, static_cast<float>(Screen::height) - (r.y + r.height), r.width, r.height}; }

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

// With a parent 800 wide at x 0, anchors 0 and 1, pivot 0.5 and sizeDelta -20, w is 780, the pivot
// lands at 400 and x is 10: a margin of 10 on each side.
Rect RectTransform::RectIn(const Rect& p) const {
    Vec2 lo{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    Vec2 hi{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    float w = (hi.x - lo.x) + sizeDelta.x;
    float h = (hi.y - lo.y) + sizeDelta.y;
    // The pivot sits at the anchors' matching point, moved by anchoredPosition.
    float px = lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x;
    float py = lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y;
    return {px - pivot.x * w, py - pivot.y * h, w, h};
}

UiSpace RectTransform::ChildSpace(const UiSpace& parent, const GameObject* child) {
    const auto* rt = child->GetComponent<RectTransform>();
    // Such an object adds nothing, so its own local scale is ignored too.
    if (!rt) return parent;
    UiSpace s;
    s.rect = rt->RectIn(parent.rect);
    Vec3 ls = child->transform.LocalScale();
    Vec2 pivotPoint{s.rect.x + rt->pivot.x * s.rect.width, s.rect.y + rt->pivot.y * s.rect.height};
    // p -> parent(pivot + (p - pivot) * localScale)
    s.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
    // Keeps the pivot still on screen: with parent scale 2, parent offset 0, pivot 100 and local
    // scale 0.5, the offset is 100, and 100 * 1 + 100 equals the parent's 100 * 2.
    s.offset = {parent.offset.x + parent.scale.x * pivotPoint.x * (1 - ls.x),
                parent.offset.y + parent.scale.y * pivotPoint.y * (1 - ls.y)};
    return s;
}

UiSpace RectTransform::SpaceOf(const GameObject* go) {
    if (!go) return UiSpace{Rect(0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height))};
    // A canvas that is not a root does not end the climb; it is placed like any other element.
    if (const auto* c = go->GetComponent<Canvas>(); c && c->IsRoot()) return c->Space();
    Transform* parent = go->transform.Parent();
    if (!parent) {
        // Outside any canvas: screen pixels.
        UiSpace screen{Rect(0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height))};
        return ChildSpace(screen, go);
    }
    return ChildSpace(SpaceOf(parent->gameObject), go);
}

Rect RectTransform::ScreenRect() const { return SpaceOf(gameObject).ScreenRect(); }

Rect RectTransform::DrawRect() const { return ToDrawRect(ScreenRect()); }

Canvas* RectTransform::RootCanvas() const { return Canvas::RootOf(gameObject); }

}  // namespace sw
