#pragma once
// The direction arrow of a beam while it is drawn.

#include "engine/core/Engine.h"

namespace sw {

class ArrowControl : public Component {
public:
    Ref<GameObject> Arrow;  // carries the arrow sprite

    void OnArrow();
    void OffArrow();
    // Drops the arrow's end markers and its followers once the beam is placed.
    void DestroyArrow();
    void NullAction() {}
};

}  // namespace sw
