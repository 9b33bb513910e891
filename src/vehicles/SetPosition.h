#pragma once
// Keeps an object on a point of another one: after every frame its world position is the
// target's point at OffsetPosition (in the target's own space).

#include "engine/core/Engine.h"

namespace sw {

class SetPosition : public Component {
public:
    Ref<GameObject> TargetTransform;
    Vec3 OffsetPosition;

    Vec3 TargetPoint() const;

    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace sw
