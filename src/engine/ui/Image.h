#pragma once
// A picture (a sprite) or, without one, a plain coloured rectangle. Filled images show the
// fillAmount part of themselves, from the left (fillOrigin 0) or the right (1), for bars.

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace sw {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    float fillAmount = 1;  // 0..1
    int fillOrigin = 0;    // 0 = left, 1 = right
    bool preserveAspect = false;

    void Draw(const UiDrawArgs& args) override;
};

}  // namespace sw
