#pragma once
// Base of everything an interface draws (images, text). Drawn in its RectTransform's rectangle,
// in hierarchy order (later children on top). Only graphics with raycastTarget catch the
// pointer.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace sw {

class RectTransform;

// How one graphic is drawn this frame.
struct UiDrawArgs {
    Rect pixels;       // screen pixels, origin top left
    float alpha = 1;   // the canvas groups' alpha above it
    float scale = 1;   // screen pixels per canvas unit (text sizes scale with it)
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Set by a Selectable's colour transition; multiplies color.
    Color tint = Color::White();

    RectTransform* GetRectTransform() const;
    // color x tint, with alpha multiplied in.
    Color DrawColor(float alpha) const;

    virtual void Draw(const UiDrawArgs& args);
    // Whether the pointer at `screenPoint` (origin bottom left) hits this graphic laid out in
    // `screenRect`.
    virtual bool Raycast(Vec2 screenPoint, const Rect& screenRect) const;
};

}  // namespace sw
