#pragma once
// A picture (a sprite) or, without one, a plain coloured rectangle. Filled images show the
// fillAmount part of themselves, from the left (fillOrigin 0) or the right (1), for bars.
// Sliced images stretch only the middle of the sprite: its border stays at
// border / pixelsPerUnitMultiplier canvas units (shrunk to fit a rectangle smaller than that), so
// rounded panels keep round corners at any size.

#include <memory>

#include "engine/render/Draw2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace sw {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled, Sliced };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    float fillAmount = 1;  // 0..1
    int fillOrigin = 0;    // 0 = left, 1 = right
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;  // sprite border pixels per canvas unit (Sliced)

    void Draw(const UiDrawArgs& args) override;

private:
    void DrawSliced(const Rect& r, const Rect& uv, TextureId texture, const UiDrawArgs& args) const;
};

}  // namespace sw
