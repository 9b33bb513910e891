/*
 * Copies the stage's limits, masses, colour multipliers and one vehicle's speeds into plain fields
 * at Start; edits to those fields reach the scene when Excute runs. Excute searches the scene
 * afresh and writes only the groups whose switch is on, so a switched-off group keeps its present
 * values in the scene.
 */
#include "stage/MaxBeamPowerEdit.h"

#include "engine/physics/Rigidbody.h"
#include "simulation/CheckerPoint.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"
#include "stage/MaterialSteel1.h"
#include "vehicles/Adjust_Vehicle.h"
#include "vehicles/CarControl_Connect.h"
#include "vehicles/Truck_Control.h"

namespace sw {

namespace {

// Writes the limit to the CheckerPoint on both of the beam's check objects. A missing object or
// component is skipped, so a beam with only one still gets it there.
void SetTargetForce(BridgeBeam* beam, float value) {
    for (GameObject* co : {beam->CheckObj.get(), beam->CheckObj2.get()})
        if (auto* cp = co ? co->GetComponent<CheckerPoint>() : nullptr) cp->TargetForce = value;
}

}  // namespace

void MaxBeamPowerEdit::Start() {
    if (!VH_Object) VH_Object = FindObjectOfType<Adjust_Vehicle>();
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
    if (Setup) {
        PowerRoad = Setup->MaxPowerRoad;
        PowerBeam1 = Setup->MaxPowerBeam1;
        PowerBeam2 = Setup->MaxPowerBeam2;
        PowerCable = Setup->MaxPowerCable;
        PowerHydro = Setup->MaxPowerHydro;
        PowerHydroRev = Setup->RevMaxPowerHydro;
        Mass_Vehicle = Setup->MassVehicle;
        Material1Color = Setup->ColorMultiSteel1;
        Material2Color = Setup->ColorMultiSteel2;
        Mass_BeamJoint = Setup->MassPoint_OnJointBeams;
        Mass_SnaPoint = Setup->Mass_SnapPoints;
    }
    // Without such a component the speed fields keep their earlier values, 0 by default.
    if (auto* car = VH_Object ? VH_Object->GetComponent<CarControl_Connect>() : nullptr) {
        SpeedVH_PL1 = car->InputPWR_PL1;
        SpeedVH_PL2 = car->InputPWR_PL2;
    }
    if (!trailer_Control) trailer_Control = FindObjectOfType<Truck_Control>();
}

void MaxBeamPowerEdit::Excute() {
    // The list is rebuilt on each call, so beams placed since the last one are included.
    gos.clear();
    for (GameObject* go : GameObject::FindGameObjectsWithTag("BBeam")) gos.emplace_back(go);
    for (auto& ref : gos) {
        auto* beam = ref ? ref->GetComponent<BridgeBeam>() : nullptr;
        if (!beam) continue;
        // These tests are independent and the last match wins: a beam flagged both Hydraulic and
        // RevHydraulic, with both switches on, ends with PowerHydroRev.
        if (ChangeRoad && beam->Road) SetTargetForce(beam, PowerRoad);
        if (ChangeBeam1 && beam->Steel1) SetTargetForce(beam, PowerBeam1);
        if (ChangeBeam2 && beam->Steel2) SetTargetForce(beam, PowerBeam2);
        if (ChangeCable && beam->CableBeam) SetTargetForce(beam, PowerCable);
        if (ChangeHydro && beam->Hydraulic) SetTargetForce(beam, PowerHydro);
        if (ChangeHydroRev && beam->RevHydraulic) SetTargetForce(beam, PowerHydroRev);
        if (Change_ChangeMassBridge) {
            // The multiplier must be stored first, because Change_Mass_Joint is given no value of
            // its own.
            beam->MassMultiplier = Mass_BeamJoint;
            beam->Change_Mass_Joint();
        }
    }
    // This value belongs to the controller, so it is written once, outside the beam loop.
    if (Change_ChangeMassBridge && Setup) Setup->Mass_SnapPoints = Mass_SnaPoint;

    for (Adjust_Vehicle* vehicle : FindObjectsOfType<Adjust_Vehicle>()) {
        if (Change_ChangeMassVH) {
            vehicle->_Mass = Mass_Vehicle;
            vehicle->AdjustVehicle();
            // The trailer gets the same mass as the vehicles, but only when the scene has at least
            // one Adjust_Vehicle, since this sits inside their loop.
            if (trailer_Control)
                if (auto* rb = trailer_Control->GetComponent<Rigidbody>()) rb->SetMass(Mass_Vehicle);
        }
        if (Change_SpeedVH)
            if (auto* car = vehicle->GetComponent<CarControl_Connect>()) {
                car->InputPWR_PL1 = SpeedVH_PL1;
                car->InputPWR_PL2 = SpeedVH_PL2;
            }
    }

    for (MaterialSteel1* steel : FindObjectsOfType<MaterialSteel1>()) {
        if (steel->Steel2 && Mat_Color_2) steel->ColorMultiplier = Material2Color;
        if (!steel->Steel2 && Mat_Color_1) steel->ColorMultiplier = Material1Color;
    }
}

}  // namespace sw
