#pragma once
// The root of a piece of interface drawn over the scene. Its children are laid out in
// reference pixels (referenceResolution) and scaled to the screen the way "scale with screen
// size" does: by a mix of the width and height ratios (matchWidthOrHeight 0 = width only,
// 1 = height only, 0.5 = the geometric mean). Canvases draw in sortingOrder (higher on top);
// a Canvas below another canvas draws as part of its root.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace sw {

class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;  // used by ConstantPixelSize
    int sortingOrder = 0;

    // Screen pixels per canvas unit for the current screen size.
    float ScaleFactor() const;
    // The canvas area in canvas units and its mapping to the screen.
    UiSpace Space() const;
    // No other canvas above it.
    bool IsRoot() const;
    static Canvas* RootOf(const GameObject* go);
};

}  // namespace sw
