#pragma once
// The root of a piece of interface drawn over the scene. Its children are laid out in
// reference pixels (referenceResolution) and scaled to the screen the way "scale with screen
// size" does: by a mix of the width and height ratios (matchWidthOrHeight 0 = width only,
// 1 = height only, 0.5 = the geometric mean). Canvases draw in sortingOrder (higher on top);
// a Canvas below another canvas draws as part of its root.
// A canvas that follows the world (a label on a beam) sits where its object's position appears
// through the main camera: its area is `worldAreaSize` canvas units centred there, and it draws
// nothing while that point is behind the camera or there is no camera.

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
    bool followWorld = false;
    Vec2 worldAreaSize{120, 40};

    // Screen pixels per canvas unit for the current screen size.
    float ScaleFactor() const;
    // The canvas area in canvas units and its mapping to the screen.
    UiSpace Space() const;
    // No other canvas above it.
    bool IsRoot() const;
    // False for a world-following canvas whose point the main camera does not see.
    bool InView() const;
    static Canvas* RootOf(const GameObject* go);
};

}  // namespace sw
