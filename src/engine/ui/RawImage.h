#pragma once
// A whole texture (a captured screen, a generated picture) without sprite slicing; uvRect picks
// the part shown (texture coordinates, origin top left of the picture as it looks).

#include <memory>

#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace sw {

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
    Rect uvRect{0, 0, 1, 1};

    void Draw(const UiDrawArgs& args) override;
};

}  // namespace sw
