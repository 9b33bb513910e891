#pragma once
// Keeps its object at a fixed world offset from a target (the beam's direction arrow follows its
// end point with it while the beam is drawn).

#include "engine/core/Engine.h"

namespace sw {

class FollowCoordinat : public Component {
public:
    Vec3 offset;
    Ref<GameObject> target;  // the transform followed

    void Update() override;
};

}  // namespace sw
