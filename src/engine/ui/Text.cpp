#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Draw2D.h"

namespace sw {

Vec2 Text::PreferredSize() const {
    Font* font = Font::Get(bold);
    return font ? font->Measure(text, fontSize) : Vec2{};
}

int Text::FittedSize(Font& font, int pixelSize, float width) {
    if (fittedText_ == text && fittedFrom_ == pixelSize && fittedWidth_ == width) return fittedSize_;
    float widest = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(" \n", start);
        if (end == std::string::npos) end = text.size();
        if (end > start)
            widest = std::max(widest,
                              font.Measure(std::string_view(text).substr(start, end - start), pixelSize).x);
        start = end + 1;
    }
    int size = pixelSize;
    if (widest > width && widest > 0 && width > 0)
        size = std::max(static_cast<int>(std::floor(pixelSize * width / widest)),
                        static_cast<int>(std::ceil(pixelSize * 0.6f)));
    fittedText_ = text;
    fittedFrom_ = pixelSize;
    fittedWidth_ = width;
    fittedSize_ = std::max(size, 1);
    return fittedSize_;
}

void Text::Draw(const UiDrawArgs& args) {
    if (text.empty()) return;
    Font* font = Font::Get(bold);
    if (!font) return;
    TextSettings settings;
    settings.pixelSize = static_cast<int>(std::lround(fontSize * args.scale));
    if (shrinkWords && wrap) settings.pixelSize = FittedSize(*font, settings.pixelSize, args.pixels.width);
    settings.alignment = alignment;
    settings.wrap = wrap;
    settings.lineSpacing = lineSpacing;
    Color c = DrawColor(args.alpha);
    for (const GlyphQuad& g : font->Layout(text, args.pixels, settings))
        Draw2D::Quad(g.pixels, c, g.texture, g.uv);
}

}  // namespace sw
