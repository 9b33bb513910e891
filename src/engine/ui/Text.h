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
    // A word wider than the rectangle makes the whole text smaller (to 60 % at most) instead
    // of breaking inside the word: longer translations of short button labels.
    bool shrinkWords = false;

    // The size the text needs at the canvas scale of 1, unwrapped (0 x 0 without a font).
    Vec2 PreferredSize() const;

    void Draw(const UiDrawArgs& args) override;

  private:
    int FittedSize(Font& font, int pixelSize, float width);
    std::string fittedText_;
    int fittedFrom_ = 0, fittedSize_ = 0;
    float fittedWidth_ = 0;
};

}  // namespace sw
