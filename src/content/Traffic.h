#pragma once
// The traffic of a stage: its vehicles (car, rigid truck, tractor with its trailer) built from
// the stage file, the platform they wait on ("LandasanMobil"), the start control of the test
// run, and the finish-side objects the run outcome looks up (the score keeper on
// "MapSceneManager", the result on the finish panel, the finish picture, the camera's finish
// display). Call it at the end of building a stage scene.

#include "content/StageData.h"
#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;

void BuildTraffic(const StageData& data, BridgeSetup* setup);

// One vehicle waiting with its wheels on data.position (a tractor with data.trailer also
// builds its trailer behind it). Returns the vehicle's root.
GameObject* BuildVehicle(const StageVehicle& data);

// How high above the ground a waiting vehicle's root stands (wheels touching, springs unloaded).
float RideHeight(const std::string& kind);

}  // namespace sw
