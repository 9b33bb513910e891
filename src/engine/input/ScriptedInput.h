#pragma once
// A scripted feed for tests and replays: the same events the platform layer queues, named the
// way a test reads ("press here, drag there, let go"). Events apply at the next frame's start.

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace sw {

class ScriptedInput {
public:
    // Left mouse button (the primary pointer), positions in pixels with the origin bottom left.
    static void PressAt(Vec2 position);
    static void MoveTo(Vec2 position);
    static void ReleaseAt(Vec2 position);
    // Press and release in one frame.
    static void ClickAt(Vec2 position);
    static void Scroll(float notches);
    // Any mouse button (0 left, 1 right, 2 middle).
    static void ButtonDownAt(int button, Vec2 position);
    static void ButtonUpAt(int button, Vec2 position);

    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // Down and up before the same frame: reads as down and up in that frame.
    static void TapKey(KeyCode key);

    static void TouchBegin(int finger, Vec2 position);
    static void TouchMove(int finger, Vec2 position);
    static void TouchEnd(int finger, Vec2 position);
    static void TouchCancel(int finger, Vec2 position);
};

}  // namespace sw
