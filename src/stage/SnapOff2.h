#pragma once
// Node occupancy trigger on the node object itself: counts the beam ends' 2D triggers ("SnapOn")
// lying on the node while snapping is allowed, shows the occupied marker and moves the node
// between "NonSnap" and "Untagged". A node that an anchor's 2D area touches removes itself.
// An end that is removed with its beam (undo, refusal, deletion) is counted off here too,
// although its collider sends no exit.

#include "engine/core/Engine.h"
#include "stage/TriggerOccupants.h"

namespace sw {

class NullFixed;
class BridgeSetup;

class SnapOff2 : public Component {
public:
    Ref<GameObject> Snap1;
    Ref<GameObject> Kanan;
    Ref<GameObject> Kiri;
    Ref<GameObject> SnapBase;
    Ref<GameObject> RedPoint;
    Ref<NullFixed> NullScript;
    Ref<BridgeSetup> Setup;
    int inTrigger = 0;  // the ends counted

    void Trigger();
    void DeleteBaseSnap();
    Routine WaitForIt(float seconds);
    Routine WaitForIt2(float seconds);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

private:
    void Arm(bool on);
    void Recount();
    bool Counting() const;

    TriggerOccupants<Collider2D> ends_;
};

}  // namespace sw
