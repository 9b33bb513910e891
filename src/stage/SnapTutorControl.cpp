/*
 * Gates the tutorial's anchors through their colliders, which leaves the anchor objects active,
 * and its points by switching the whole object on or off. Each unlock opens one item and leaves
 * the others alone, so steps add up until LockAll closes all six.
 */
#include "stage/SnapTutorControl.h"

#include "engine/physics/SphereCollider.h"

namespace sw {

namespace {

void SetCollider(SphereCollider* c, bool value) {
    if (c) c->SetEnabled(value);
}

void SetShown(GameObject* go, bool value) {
    if (go) go->SetActive(value);
}

}  // namespace

void SnapTutorControl::UnlockAnchor1() { SetCollider(Anchor1, true); }
void SnapTutorControl::UnlockAnchor2() { SetCollider(Anchor2, true); }
void SnapTutorControl::UnlockSnap1() { SetShown(Snap1, true); }
void SnapTutorControl::UnlockSnap2() { SetShown(Snap2, true); }
void SnapTutorControl::UnlockSnap3() { SetShown(Snap3, true); }
void SnapTutorControl::UnlockSnap4() { SetShown(Snap4, true); }

void SnapTutorControl::LockAll() {
    SetCollider(Anchor1, false);
    SetCollider(Anchor2, false);
    for (GameObject* s : {Snap1.get(), Snap2.get(), Snap3.get(), Snap4.get()}) SetShown(s, false);
}

}  // namespace sw
