#pragma once
// The immediate-mode overlay for developer panels and quick menus: call these from a
// component's OnGUI() (the interface runs OnGUI of every live component once per drawn frame,
// over the canvases). Rectangles are screen pixels with the origin at the top left.
// A button is clicked when a press and its release both land in it; it reports true in the
// frame the release comes. A press on any box, button or toggle counts as a press on the
// interface, not on the scene.

#include <string_view>

#include "engine/core/Math.h"

namespace sw {

class GUI {
public:
    static inline Color color = Color::White();  // tints everything drawn
    static inline bool enabled = true;           // false: controls draw faded and ignore the pointer
    static inline int fontSize = 12;             // pixels

    static void Box(const Rect& rect, std::string_view text);
    static void Label(const Rect& rect, std::string_view text);
    static bool Button(const Rect& rect, std::string_view text);
    // Returns the new value: flipped in the frame it is clicked.
    static bool Toggle(const Rect& rect, bool value, std::string_view text);

    // The interface system's side.
    static void BeginPass();
    static void EndPass();
    // Whether a box or control drawn in the last pass covers the point (pixels, origin bottom left).
    static bool BlocksPointer(Vec2 screenPoint);
    // A control took this frame's press or release.
    static bool ConsumedPointerThisFrame();
    static void Reset();
};

}  // namespace sw
