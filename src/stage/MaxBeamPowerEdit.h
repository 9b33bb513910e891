#pragma once
// The developer tuning panel: starts from the stage's limits, masses, colour multipliers and
// vehicle speeds, and Excute writes the panel's values back into the placed beams, the
// controller, the vehicles and the steel colouring while the stage runs.

#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
class Adjust_Vehicle;

class MaxBeamPowerEdit : public Component {
  public:
    std::vector<Ref<GameObject>> gos;
    Ref<BridgeSetup> Setup;
    Ref<Adjust_Vehicle> VH_Object;
    Ref<Component> trailer_Control;  // the scene's Truck_Control, when there is one
    bool ChangeRoad = false;
    bool ChangeBeam1 = true;
    bool ChangeBeam2 = false;
    bool ChangeCable = false;
    bool ChangeHydro = false;
    bool ChangeHydroRev = false;
    float PowerRoad = 0;
    float PowerBeam1 = 0;
    float PowerBeam2 = 0;
    float PowerCable = 0;
    float PowerHydro = 0;
    float PowerHydroRev = 0;
    bool Change_ChangeMassBridge = false;
    float Mass_BeamJoint = 0;
    float Mass_SnaPoint = 0;
    bool Change_ChangeMassVH = false;
    float Mass_Vehicle = 0;
    bool Mat_Color_1 = false;
    float Material1Color = 0;
    bool Mat_Color_2 = false;
    float Material2Color = 0;
    bool Change_SpeedVH = false;
    float SpeedVH_PL1 = 0;
    float SpeedVH_PL2 = 0;

    void Excute();

    void Start() override;
};

}  // namespace sw
