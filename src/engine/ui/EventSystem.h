#pragma once
// Game-side questions about the pointer and the interface, answered by the current UiSystem
// (all false / empty without one).

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiTree.h"

namespace sw {

class GameObject;

class EventSystem {
public:
    // The pointer is over an interface widget or overlay control, or this frame's press or
    // release went to one: the scene should leave the pointer alone.
    static bool IsPointerOverGameObject();
    static bool PointerOverUi() { return IsPointerOverGameObject(); }
    static GameObject* HoveredObject();
    static GameObject* PressedObject();
    // Widgets under a screen point (pixels, origin bottom left), topmost first.
    static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
};

}  // namespace sw
