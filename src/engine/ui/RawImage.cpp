/*
 * Draws one quad, first applying a texture that has no id yet; no texture means id 0.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Draw2D.h"

namespace sw {

void RawImage::Draw(const UiDrawArgs& args) {
    TextureId id = 0;
    if (texture) {
        if (!texture->Id()) texture->Apply();
        id = texture->Id();
    }
    Draw2D::Quad(args.pixels, DrawColor(args.alpha), id, uvRect);
}

}  // namespace sw
