#include "simulation/Force_Monitor.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/SpringJoint.h"
#include "simulation/HingeForce.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"

namespace sw {

void Force_Monitor::Start() {
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
}

void Force_Monitor::CollectBeams() {
    gos.clear();
    for (GameObject* go : GameObject::FindGameObjectsWithTag("BBeam")) gos.emplace_back(go);
}

void Force_Monitor::Update() {
    Follow();
}

void Force_Monitor::Follow() {
    if (!Setup) return;
    if (Setup->OnOff2 && !Checker) {
        CollectBeams();
        Checker = true;
        Log::Write("Cek1");
        MaxForce_Road = MaxForce_Beam1 = MaxForce_Beam2 = 0;
        MaxForce_Cable = MaxForce_Hydro = MaxForce_RevHydro = 0;
        Cost = Setup->FinalCostInt;
    } else if (!Setup->OnOff2 && Checker) {
        CollectBeams();
        Checker = false;
        Log::Write("Cek2");
    }
}

void Force_Monitor::FixedUpdate() {
    // Armed by the first step of the run too: which steps count must not depend on where the
    // frames fall.
    Follow();
    if (!Setup || !Setup->OnOff2) return;
    for (auto& ref : gos) {
        GameObject* go = ref;
        auto* beam = go ? go->GetComponent<BridgeBeam>() : nullptr;
        if (!beam) continue;
        // Every sub-step's load: a spike between two steps breaks a joint as surely.
        float peak = std::max(HingePeakForce(beam->EndObj), HingePeakForce(beam->StartObj));
        if (beam->Road) MaxForce_Road = std::max(MaxForce_Road, peak);
        if (beam->Steel1) MaxForce_Beam1 = std::max(MaxForce_Beam1, peak);
        if (beam->Steel2) MaxForce_Beam2 = std::max(MaxForce_Beam2, peak);
        if (beam->CableBeam) MaxForce_Cable = std::max(MaxForce_Cable, peak);
        if (beam->Hydraulic || beam->RevHydraulic) {
            float spring = 0;
            for (GameObject* end : {beam->StartObj.get(), beam->EndObj.get()})
                if (auto* s = end ? end->GetComponent<SpringJoint>() : nullptr)
                    spring = std::max(spring, s->PeakForce());
            float& max = beam->Hydraulic ? MaxForce_Hydro : MaxForce_RevHydro;
            max = std::max(max, spring);
        }
    }
}

}  // namespace sw
