#pragma once
// An RGBA8 image in memory that can be uploaded for drawing. Pixel (0, 0) is the bottom-left
// corner, as in the rest of the engine's screen maths; SetPixel changes only the memory copy
// until Apply() uploads it. The uploaded texture is also a Draw2D texture (Id()), so an
// interface image can show it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"

namespace sw {

class Texture2D {
  public:
    Texture2D(int width, int height, Color fill = Color::Clear());
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    bool smooth = true;  // bilinear filtering (false: nearest pixel)
    bool repeat = true;  // tiles past 0..1 (false: clamps at the edges); both apply from the next Apply()
    bool mipmaps = false;  // smaller copies for drawing it small or at a slant; likewise

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Outside the image GetPixel reads the nearest edge pixel and SetPixel does nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    // Changes the size; the pixels become `fill`.
    void Reinitialize(int width, int height, Color fill = Color::Clear());

    // RGBA8, rows from the bottom.
    const std::vector<uint8_t>& RawPixels() const { return pixels_; }
    // Takes `rgba` (rows from the bottom); false (and nothing changes) when its size is wrong.
    bool SetRawPixels(std::vector<uint8_t> rgba);

    // Uploads the pixels; the first call makes the texture id.
    void Apply();
    TextureId Id() const { return id_; }

    // PNG file bytes (top row first, as PNG stores it); empty on failure.
    std::vector<uint8_t> EncodeToPNG() const;
    // Writes EncodeToPNG() to `path`; on failure returns false and says why in `error`.
    bool SavePNG(const std::filesystem::path& path, std::string* error = nullptr) const;

    // A shared 4x4 opaque white texture (uploaded), for plain-coloured sprites.
    static std::shared_ptr<Texture2D> White();

  private:
    std::vector<uint8_t> RowsFromTop() const;

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    TextureId id_ = 0;
};

}  // namespace sw
