#include "simulation/BeamLoad.h"

#include <cmath>

#include "engine/physics/Joint.h"
#include "engine/physics/SpringJoint.h"
#include "stage/BridgeBeam.h"

namespace sw {

namespace {

float Over(float value, float limit) {
    return std::isfinite(limit) && limit > 0 ? std::fabs(value) / limit : 0.0f;
}

}  // namespace

float JointShare(const Joint& joint) {
    if (!joint.IsConnected() && !joint.IsBroken()) return 0;
    return std::max(Over(joint.CurrentForce().Magnitude(), joint.breakForce),
                    Over(joint.CurrentTorque().z, joint.breakTorque));
}

BeamLoad LoadOf(const BridgeBeam& beam) {
    BeamLoad load;
    GameObject* ends[2] = {beam.StartObj.get(), beam.EndObj.get()};
    if (!ends[0] || !ends[1]) return load;
    for (int i = 0; i < 2; ++i) {
        // Along the beam, outward from its other end.
        const Vec3 out = ends[i]->transform.Position() - ends[1 - i]->transform.Position();
        for (Joint* j : ends[i]->GetComponents<Joint>()) {
            if (!j->IsConnected()) continue;
            const float share = JointShare(*j);
            if (share <= load.share) continue;
            load.share = share;
            // A hinge's reaction is the node's force on the beam's end: outward pulls. A ram's
            // spring acts between the beam's own ends: its force on this end pulls inward.
            const float along = Vec3::Dot(j->CurrentForce(), out);
            load.tension = dynamic_cast<SpringJoint*>(j) ? along <= 0 : along >= 0;
        }
    }
    return load;
}

}  // namespace sw
