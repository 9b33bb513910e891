#pragma once
// How hard a beam is worked: the load on each of its breakable joints (the end hinges, a ram's
// spring) over that joint's own break limit, read from the joint's reaction the way the break
// rule reads it. 1 is the limit: past it the joint breaks. The most loaded joint also tells
// whether the beam is pulled (tension) or pushed (compression).

namespace sw {

class BridgeBeam;
class Joint;

struct BeamLoad {
    float share = 0;      // the highest load over limit of the beam's joints
    bool tension = true;  // the most loaded joint pulls the beam apart (false: pushes it together)
    float Signed() const { return tension ? share : -share; }
};

// A joint's load over its break limit (force or torque, whichever is nearer its limit); 0 for
// a joint without a limit or not in the simulation.
float JointShare(const Joint& joint);

// The beam's load now; zero for a beam with no joint in the simulation.
BeamLoad LoadOf(const BridgeBeam& beam);

}  // namespace sw
