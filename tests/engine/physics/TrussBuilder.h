#pragma once
// Builds bridges the way the game does: each beam one body (a bar part with a unit box scaled to
// the beam) hinged at both ends to grid nodes; each node a welded pair of half bodies (left and
// right) riding as one body; pinned nodes hold their beams' ends to the world.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"

namespace sw::test {

class TrussBuilder {
  public:
    struct Node {
        Vec2 at;
        bool pinned = false;
        Rigidbody* left = nullptr;
        Rigidbody* right = nullptr;
        FixedJoint* weld = nullptr;
    };

    float nodeMass = 10;           // each half
    float breakForce = kInfinity;  // of every hinge and weld
    float barThickness = 0.375f;

    // The node at `at`, made on first use.
    int NodeAt(Vec2 at, bool pinned = false);
    // A beam from a to b of massPerUnit kg per unit of length, on `layer`.
    GameObject* AddBeam(Vec2 a, Vec2 b, float massPerUnit, int layer);

    std::vector<Node> nodes;
    std::vector<GameObject*> beams;
    std::vector<HingeJoint*> hinges;
};

}  // namespace sw::test
