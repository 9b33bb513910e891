#pragma once
// Where an interface element sits, relative to its parent's rectangle (or the canvas): anchors
// pick points of the parent (0..1, from the bottom left), the pivot is the element's own point
// (0..1) that anchoredPosition offsets from the anchors, and sizeDelta is what the element adds
// to the anchors' span. Units are canvas units (reference pixels); the canvas scales them to the
// screen. The object's local scale (x, y) scales it and its children about the pivot.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace sw {

class Canvas;

// Maps canvas units of one element's space to screen pixels (origin bottom left).
struct UiSpace {
    Rect rect;            // the element's rectangle in its space
    Vec2 scale{1, 1};     // space -> screen
    Vec2 offset{0, 0};
    Vec2 ToScreen(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    Rect ScreenRect() const;
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Fills the parent exactly.
    void StretchToParent();

    // This element's rectangle inside `parent` (both in the parent's space).
    Rect RectIn(const Rect& parent) const;
    // Screen pixels, origin bottom left (pointer positions use the same).
    Rect ScreenRect() const;
    // Screen pixels, origin top left (what Draw2D takes).
    Rect DrawRect() const;
    // The root canvas above (or on) this element, or null.
    Canvas* RootCanvas() const;

    // The space of an object: the canvas area for a root canvas, the parent's space for an object
    // without a RectTransform, and the screen for objects outside any canvas.
    static UiSpace SpaceOf(const GameObject* go);
    static UiSpace ChildSpace(const UiSpace& parent, const GameObject* child);
};

// Top-left-origin pixels of a bottom-left-origin screen rectangle.
Rect ToDrawRect(const Rect& screenRect);

}  // namespace sw
