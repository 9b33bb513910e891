#pragma once
// The moving parts of the two beam kinds that are not one rigid bar: a cable (its spring joint
// between the end nodes, its two ropes and its tension read-out) and a hydraulic ram (its
// spring joint, stroke programme and sliding model). Called by the beam template.

#include "engine/core/Engine.h"

namespace sw {

class BridgeBeam;

void AddCableParts(GameObject* root, GameObject* bar, GameObject* start, GameObject* end, BridgeBeam* beam);
void AddRamParts(GameObject* root, GameObject* bar, GameObject* start, GameObject* end, BridgeBeam* beam,
                 bool reversed);

// A self-jointed beam (it makes its own joints in a run and follows the phase itself); no stage
// offers it as a material, a stage or test may hand it to the controller as its template.
Prefab SelfJointedBeamTemplate();

// Template settings of the ram.
constexpr float kRamStrokeSpeed = 0.6f;  // length units per second

}  // namespace sw
