/*
 * Lays out and draws a label, and answers questions about how it would look. Draw, InkRect and
 * BreaksAWord all take their pixel size from SettingsFor, so the measurements agree with what is
 * drawn. With wrap and shrinkToFit on, SettingsFor asks FittedSize for a smaller size, and that
 * result is cached in the fitted fields because finding it can take several layouts.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Draw2D.h"

namespace sw {

// Measures at the full fontSize; shrinkToFit plays no part here.
Vec2 Text::PreferredSize() const {
    Font* font = Font::Get(bold);
    return font ? font->Measure(text, fontSize) : Vec2{};
}

int Text::FittedSize(Font& font, int pixelSize, const Rect& box) {
    // The last answer holds while the text, the starting size and the box's width and height are
    // unchanged.
    if (fittedText_ == text && fittedFrom_ == pixelSize && fittedWidth_ == box.width &&
        fittedHeight_ == box.height)
        return fittedSize_;
    const float width = box.width;
    float widest = 0;
    size_t start = 0;
    // Finds the widest single word. Splitting at these two ASCII bytes cannot cut a UTF-8
    // character, and the empty stretch between two separators is skipped.
    while (start < text.size()) {
        size_t end = text.find_first_of(" \n", start);
        if (end == std::string::npos) end = text.size();
        if (end > start)
            widest = std::max(widest,
                              font.Measure(std::string_view(text).substr(start, end - start), pixelSize).x);
        start = end + 1;
    }
    // Rounded up, so the size stays at or above 60 %: 31 pixels may go down to 19.
    const int smallest = std::max(static_cast<int>(std::ceil(pixelSize * 0.6f)), 1);
    // Width comes first, by proportion: at 31 pixels, a 200-pixel word in a 150-pixel box gives 31
    // * 150 / 200 = 23.25, so 23. A 300-pixel word would give 15 and is held at 19.
    int size = pixelSize;
    if (widest > width && widest > 0 && width > 0)
        size = std::max(static_cast<int>(std::floor(pixelSize * width / widest)), smallest);
    // Then smaller while the wrapped lines are taller than the box.
    TextSettings settings;
    settings.alignment = alignment;
    settings.wrap = true;
    settings.lineSpacing = lineSpacing;
    // Tries one pixel less at a time and measures the glyphs' own extent, with half a pixel of
    // tolerance. The smallest size is accepted without a layout, so the text may still be too tall
    // there.
    for (; size > smallest && box.height > 0; --size) {
        settings.pixelSize = size;
        float top = INFINITY, bottom = -INFINITY;
        for (const GlyphQuad& g : font.Layout(text, box, settings)) {
            top = std::min(top, g.pixels.y);
            bottom = std::max(bottom, g.pixels.y + g.pixels.height);
        }
        if (bottom - top <= box.height + 0.5f) break;
    }
    fittedText_ = text;
    fittedFrom_ = pixelSize;
    fittedWidth_ = box.width;
    fittedHeight_ = box.height;
    fittedSize_ = std::max(size, 1);
    return fittedSize_;
}

TextSettings Text::SettingsFor(Font& font, const Rect& pixels, float scale) {
    TextSettings settings;
    // Canvas units become whole pixels: 14 at a scale of 1.5 is 21. Shrinking needs wrap as well.
    settings.pixelSize = static_cast<int>(std::lround(fontSize * scale));
    if (shrinkToFit && wrap) settings.pixelSize = FittedSize(font, settings.pixelSize, pixels);
    settings.alignment = alignment;
    settings.wrap = wrap;
    settings.lineSpacing = lineSpacing;
    return settings;
}

void Text::Draw(const UiDrawArgs& args) {
    if (text.empty()) return;
    Font* font = Font::Get(bold);
    if (!font) return;
    const TextSettings settings = SettingsFor(*font, args.pixels, args.scale);
    Color c = DrawColor(args.alpha);
    for (const GlyphQuad& g : font->Layout(text, args.pixels, settings))
        Draw2D::Quad(g.pixels, c, g.texture, g.uv);
}

Rect Text::InkRect(const Rect& pixels, float scale) {
    Font* font = text.empty() ? nullptr : Font::Get(bold);
    if (!font) return {pixels.x, pixels.y, 0, 0};
    // The bounds start inside out, so x0 stays above x1 only when the layout gave no glyphs.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const GlyphQuad& g : font->Layout(text, pixels, SettingsFor(*font, pixels, scale))) {
        x0 = std::min(x0, g.pixels.x);
        y0 = std::min(y0, g.pixels.y);
        x1 = std::max(x1, g.pixels.x + g.pixels.width);
        y1 = std::max(y1, g.pixels.y + g.pixels.height);
    }
    if (x0 > x1) return {pixels.x, pixels.y, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Text::BreaksAWord(const Rect& pixels, float scale) {
    Font* font = text.empty() || !wrap ? nullptr : Font::Get(bold);
    if (!font) return false;
    // The size is taken after shrinking, so this is true only for words that are too wide even
    // then.
    const int size = SettingsFor(*font, pixels, scale).pixelSize;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(" \n", start);
        if (end == std::string::npos) end = text.size();
        if (end > start &&
            font->Measure(std::string_view(text).substr(start, end - start), size).x > pixels.width + 0.5f)
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace sw
