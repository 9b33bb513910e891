#pragma once
// The overlay drawing interface that interface widgets use: textures from pixels and coloured or
// textured quads in screen pixels (origin top left), drawn over the scene in the order submitted.
// Quads are queued during the frame's overlay pass and drawn by the active backend (the null
// backend keeps the queue for tests and draws nothing).

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace sw {

using TextureId = uint32_t;  // 0 = no texture (plain colour)

struct Quad2D {
    Rect pixels;         // origin top left
    Color color;         // multiplies the texture
    TextureId texture = 0;
    Rect uv{0, 0, 1, 1};  // texture coordinates, origin top left of the image
    Rect clip{0, 0, 0, 0};  // scissor in pixels; zero size = no clipping
};

class Draw2D {
public:
    // RGBA8 pixels, rows from the top. Valid on every backend (the null one keeps only the size).
    static TextureId CreateTexture(int width, int height, const uint8_t* rgba, bool smooth = true);
    static void UpdateTexture(TextureId id, int width, int height, const uint8_t* rgba);
    static void DeleteTexture(TextureId id);
    static void TextureSize(TextureId id, int& width, int& height);

    static void Quad(const Quad2D& quad);
    static void Quad(const Rect& pixels, Color color, TextureId texture = 0, Rect uv = {0, 0, 1, 1});

    // Queue of the current frame (read by backends and tests).
    static const std::vector<Quad2D>& Queue();
    static void ClearQueue();

    // Overlay passes run in order after the scene is drawn each frame (interface canvases, the
    // immediate-mode pass); they submit quads.
    static int AddOverlayPass(int order, std::function<void()> pass);
    static void RemoveOverlayPass(int handle);
    static void RunOverlayPasses();
};

}  // namespace sw
