/*
 * Shared defaults for graphics: a plain rectangle that is hit anywhere inside its bounds.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/RectTransform.h"

namespace sw {

RectTransform* Graphic::GetRectTransform() const { return gameObject->GetComponent<RectTransform>(); }

// Factors multiply: color alpha 0.8, tint alpha 0.5 and group alpha 0.5 draw at 0.2.
Color Graphic::DrawColor(float alpha) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

void Graphic::Draw(const UiDrawArgs& args) { Draw2D::Quad(args.pixels, DrawColor(args.alpha)); }

bool Graphic::Raycast(Vec2 screenPoint, const Rect& screenRect) const { return screenRect.Contains(screenPoint); }

}  // namespace sw
