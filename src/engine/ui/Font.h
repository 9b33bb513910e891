#pragma once
// The interface fonts (DejaVu Sans and DejaVu Sans Bold, from the system's font folder) and
// text layout. Glyphs are rasterised on first use into atlas pages, one set per font and pixel
// size; a page that fills up is followed by a new one, so glyphs never move once placed.
// Text is UTF-8; characters the font lacks (and broken bytes) are skipped.
// If a font file is missing, one log line says so and text in that font draws nothing.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"

namespace sw {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextSettings {
    int pixelSize = 14;  // em size in screen pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;    // break lines at spaces (or inside a word that alone is too wide)
    float lineSpacing = 1;
};

struct GlyphQuad {
    Rect pixels;  // screen pixels, origin top left
    Rect uv;
    TextureId texture = 0;
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The regular or bold interface font; null when its file cannot be read.
    static Font* Get(bool bold);
    // Points the regular or bold font at another file (reloaded on the next Get).
    static void SetFile(bool bold, const std::filesystem::path& file);
    static std::filesystem::path File(bool bold);

    // Lays `text` out in `box` (pixels, origin top left), aligned as asked.
    std::vector<GlyphQuad> Layout(std::string_view text, const Rect& box, const TextSettings& settings);
    // Width of the widest line and height of all lines, without wrapping.
    Vec2 Measure(std::string_view text, int pixelSize);
    float LineHeight(int pixelSize) const;
    // Atlas pages made so far for this pixel size.
    int PageCount(int pixelSize) const;

    static std::vector<uint32_t> DecodeUtf8(std::string_view text);

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace sw
