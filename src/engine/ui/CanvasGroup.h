#pragma once
// Fades and switches off a whole branch of the interface: alpha multiplies down the tree,
// and a branch that is not interactable or does not block raycasts lets the pointer through.

#include "engine/core/Component.h"

namespace sw {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace sw
