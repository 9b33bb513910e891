#pragma once
// A label: UTF-8 text in DejaVu Sans (or Bold), fontSize in canvas units, aligned in its
// rectangle and wrapped at its width.

#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace sw {

class Text : public Graphic {
  public:
    // Dark grey by default, like the classic engine's labels.
    Text() { color = Color(0.196f, 0.196f, 0.196f, 1); }

    std::string text;
    int fontSize = 14;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    // Longer translations of short labels: the whole text is drawn smaller (to 60 % at most)
    // until no word is wider than the rectangle and the wrapped lines fit its height, instead of
    // breaking inside a word or running out of the rectangle.
    bool shrinkToFit = false;

    // The size the text needs at the canvas scale of 1, unwrapped (0 x 0 without a font).
    Vec2 PreferredSize() const;

    void Draw(const UiDrawArgs& args) override;
    // The pixels the glyphs cover when drawn in `pixels` at `scale`, as Draw lays them out
    // (an empty rectangle at the box's corner for no glyphs).
    Rect InkRect(const Rect& pixels, float scale);
    // Whether a single word is wider than `pixels` at `scale`, so wrapping breaks inside it.
    bool BreaksAWord(const Rect& pixels, float scale);

  private:
    TextSettings SettingsFor(Font& font, const Rect& pixels, float scale);
    int FittedSize(Font& font, int pixelSize, const Rect& box);
    std::string fittedText_;
    int fittedFrom_ = 0, fittedSize_ = 0;
    float fittedWidth_ = 0, fittedHeight_ = 0;
};

}  // namespace sw
