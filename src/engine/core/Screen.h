#pragma once
// Size of the drawing surface in pixels (the window, or the null backend's virtual screen).
// Set by the platform layer; pointer positions use the same pixels, origin bottom left.

namespace sw {

struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpi = 96;
    static inline bool fullScreen = false;
};

}  // namespace sw
