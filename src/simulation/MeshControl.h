#pragma once
// Chooses the grid node's 3D model for a run: the whole pin, or for a split node only the
// halves that carry beams. While building none of them shows.

#include "engine/core/Engine.h"

namespace sw {

class MeshControl : public Component {
public:
    bool Half = false;  // the node is a split point
    Ref<GameObject> HalfKanan;
    Ref<GameObject> HalfKiri;
    Ref<GameObject> Full3D;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sw
