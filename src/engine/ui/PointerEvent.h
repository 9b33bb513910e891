#pragma once
// What an interface widget's pointer handler is told: where the pointer is (screen pixels,
// origin bottom left), which button, which pointer, and the object that took the press.

#include "engine/core/Math.h"

namespace sw {

class GameObject;

struct PointerEvent {
    Vec2 position;
    int button = 0;       // 0 = left (the primary pointer; a first touch drives it too)
    int pointerId = -1;   // -1 = the mouse / primary pointer
    GameObject* pointerPress = nullptr;
};

}  // namespace sw
