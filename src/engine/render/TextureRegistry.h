#pragma once
// Every texture of the game by id (interface images, font atlases, Texture2D uploads), with a
// copy of its pixels so that whichever backend is current can (re)create it: textures made
// before the window opened, or on the null backend, appear once a GL backend takes over.
// Internal to the render module; game code uses Draw2D or Texture2D.

#include <cstdint>
#include <vector>

#include "engine/render/Draw2D.h"

namespace sw {

class RenderBackend;

struct TextureRecord {
    int width = 0;
    int height = 0;
    bool smooth = true;         // bilinear filtering
    bool repeat = false;        // wrap (tiling) instead of clamping at the edges
    bool mipmaps = false;       // smaller copies for surfaces seen small or at a slant
    std::vector<uint8_t> rgba;  // rows from the top
};

class TextureRegistry {
  public:
    // `rgba` may be null: the texture starts fully transparent.
    static TextureId Create(int width, int height, const uint8_t* rgba, bool smooth, bool repeat,
                            bool mipmaps = false);
    static void Update(TextureId id, int width, int height, const uint8_t* rgba);
    static void Delete(TextureId id);
    static const TextureRecord* Find(TextureId id);
    static int Count();
    // Uploads every live texture to `backend` (called when a backend becomes current).
    static void UploadAll(RenderBackend& backend);
};

}  // namespace sw
