#pragma once
// The look of a hydraulic ram: its 3D parts in the run, its flat drawing while building, and
// the dark-blue mark it takes when the ship runs into it.

#include "engine/core/Engine.h"

namespace sw {

class HydraulicOnoff : public Component {
public:
    Ref<GameObject> Obj1;  // inner rods
    Ref<GameObject> Obj2;
    Ref<GameObject> Obj3;  // body
    Ref<GameObject> Obj4;
    Ref<GameObject> Obj1off;  // the building-phase drawing
    sw::Color ColorBaseBody;
    sw::Color ColorBaseInside;
    // The holder of the four parts: sized at the start of a run so the sliding parts follow the
    // end nodes for a ram of the beam's length.
    Ref<GameObject> Pistons;
    bool Reversed = false;

    void OnExcuteHydro();
    void OffExcuteHydro();
    void ShipColorHydro();
    void ResetShipColorHydro();
    // Shapes the parts for a ram of drawn length L (world units).
    void Fit(float L);

    void Awake() override;
};

}  // namespace sw
