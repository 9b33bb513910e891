#pragma once
// An anchor on the terrain (tag "AnchorDelete"): counts the beam ends attached to it, shows
// its flat marker while building and its solid model in a run only when something hangs on it,
// and lets beam ends snap to it through the sphere collider of SnapOnOff.

#include "engine/core/Engine.h"

namespace sw {

class AnchorControl : public Component {
public:
    Ref<GameObject> Snap3D;  // solid model of the run
    Ref<GameObject> Snap2D;  // flat marker of the building phase
    int Count = 0;
    bool Active = false;
    Ref<GameObject> SnapOnOff;

    void OnCountPlus();
    void OnCountMin();
    void TriggerOn();
    void TriggerOff();
    void OnSetup();
    void OnPlay();
    void AllowSnap();
    void NotAllowSnap();
};

}  // namespace sw
