#pragma once
// The first-stage tutorial's locks: which anchors and grid points the player may use at each
// step.

#include "engine/core/Engine.h"

namespace sw {

class SphereCollider;

class SnapTutorControl : public Component {
public:
    Ref<SphereCollider> Anchor1;
    Ref<SphereCollider> Anchor2;
    Ref<GameObject> Snap1;
    Ref<GameObject> Snap2;
    Ref<GameObject> Snap3;
    Ref<GameObject> Snap4;

    void UnlockAnchor1();
    void UnlockAnchor2();
    void UnlockSnap1();
    void UnlockSnap2();
    void UnlockSnap3();
    void UnlockSnap4();
    void LockAll();
};

}  // namespace sw
