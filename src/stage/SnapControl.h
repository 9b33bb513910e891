#pragma once
// A grid node: counts the beam ends attached to it, shows its occupied marker, keeps its lock
// state (a locked node welds its right and left bodies; an unlocked one lets them turn apart)
// and re-tags itself so that only occupied nodes take part in a test run.

#include "engine/core/Engine.h"

namespace sw {

class SnapControl : public Component {
public:
    int Count = 0;
    Ref<GameObject> Snap1;  // occupied marker
    Ref<GameObject> Kanan;  // right body
    Ref<GameObject> Kiri;   // left body
    bool RedOn = false;     // unlocked
    Ref<GameObject> RedObj;  // carries the NullFixed lock marker
    int JumlahKiriConnect = 0;
    int JumlahKananConnect = 0;

    void OnCountPlus();
    void OnCountMin();
    void TriggerOn();
    void TriggerOff();
    void OnRed();
    void OffRed();
    void Change_Mass(float mass);
    void CekFixedJoint();
    void TagChangerOn();
    void TagChangerOff();
    void DeleteBaseSnap();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sw
