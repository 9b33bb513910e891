#pragma once

#include <string>
// Player input for this frame: the primary pointer (left mouse button, which a first touch also
// drives), the scroll wheel, touches with phases, keys and named axes. The platform layer (or a
// test's scripted feed) queues events with the Feed* calls; InputSystem latches them at the start
// of every frame, so "went down this frame" is true for exactly one frame.
// Pointer positions are in screen pixels with the origin at the bottom left.

#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace sw {

// Key codes by their classic engine numbers (27 Escape, 306 left Control, 282 F1, 99 C ...).
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod = 266, KeypadDivide = 267, KeypadMultiply = 268, KeypadMinus = 269, KeypadPlus = 270,
    KeypadEnter = 271,
    UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303, LeftShift = 304, RightControl = 305, LeftControl = 306, RightAlt = 307, LeftAlt = 308,
};

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // pixels, origin bottom left
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Primary pointer.
    static Vec3 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 MouseScrollDelta();
    // Touches of this frame, with pinch available from two of them.
    static int TouchCount();
    static Touch GetTouch(int index);
    // Keys.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Named axes: "Vertical", "Horizontal" (arrow keys / W S A D, -1..1), "Mouse X", "Mouse Y"
    // (pointer motion this frame, in pixels / 10), "Mouse ScrollWheel" (0.1 per wheel notch, as
    // MouseScrollDelta().y / 10). Unknown names read 0.
    static float GetAxis(std::string_view name);
    // Named buttons: "Jump" (Space), "Fire1" (left Control / left mouse). Unknown names read false.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // Pointer motion since the previous frame, in pixels.
    static Vec2 MouseDelta();
    // Where `button` last went down (pixels, origin bottom left). A press and a release latched
    // in the same frame report the press here and the release at MousePosition().
    static Vec2 PressPosition(int button);
    // Change of the distance between the first two touches this frame, in pixels (positive when
    // the fingers spread); 0 unless two touches are down and neither began this frame.
    static float PinchDelta();
    // Midpoint of the first two touches that are down (pixels); the pointer position when fewer
    // than two are down. A pinch zooms about it.
    static Vec2 PinchCenter();
    // The pointer is held with a button other than the primary one (right or middle): a drag
    // that never draws.
    static bool AnySecondaryButton();
    // Time::frameCount of the last BeginFrame (systems that read input check they run after it).
    static int LatchedFrame();

    // Feeding: the platform layer and the scripted test feed call these between frames.
    static void FeedMouseMove(Vec2 position);
    static void FeedMouseButton(int button, bool down);
    static void FeedScroll(Vec2 delta);
    static void FeedKey(KeyCode key, bool down);
    static void FeedTouch(int fingerId, Vec2 position, TouchPhase phase);
    static void FeedFocusLost();
    // Text typed since the last frame (UTF-8), as the window's text input reports it.
    static void FeedText(const std::string& utf8);
    static const std::string& InputString();  // releases every held key and button
    // Latches queued events into this frame's state (InputSystem calls it each frame).
    static void BeginFrame();
    static void Reset();
};

// Runs Input::BeginFrame at the start of every frame.
class InputSystem : public EngineSystem {
public:
    InputSystem() { Input::Reset(); }
    void OnFrameBegin() override { Input::BeginFrame(); }
};

}  // namespace sw
