#pragma once
// The interface as drawn this frame: every enabled graphic of every enabled root canvas, in
// drawing order (canvases by sortingOrder, then creation; in each, parents before children and
// children in order), with its screen rectangle and what its canvas groups say.

#include <vector>

#include "engine/core/Math.h"

namespace sw {

class Canvas;
class GameObject;
class Graphic;

struct UiElement {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Rect screenRect;  // pixels, origin bottom left
    float alpha = 1;
    float scale = 1;  // screen pixels per canvas unit
    bool interactable = true;
    bool blocksRaycasts = true;
};

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class UiTree {
public:
    static std::vector<Canvas*> RootCanvases();
    static std::vector<UiElement> Collect();
    // Graphics under `screenPoint` that catch the pointer, topmost first.
    static std::vector<RaycastResult> Raycast(const std::vector<UiElement>& elements, Vec2 screenPoint);
};

}  // namespace sw
