#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/Draw2D.h"

namespace sw {

Vec2 Text::PreferredSize() const {
    Font* font = Font::Get(bold);
    return font ? font->Measure(text, fontSize) : Vec2{};
}

void Text::Draw(const UiDrawArgs& args) {
    if (text.empty()) return;
    Font* font = Font::Get(bold);
    if (!font) return;
    TextSettings settings;
    settings.pixelSize = static_cast<int>(std::lround(fontSize * args.scale));
    settings.alignment = alignment;
    settings.wrap = wrap;
    settings.lineSpacing = lineSpacing;
    Color c = DrawColor(args.alpha);
    for (const GlyphQuad& g : font->Layout(text, args.pixels, settings)) Draw2D::Quad(g.pixels, c, g.texture, g.uv);
}

}  // namespace sw
