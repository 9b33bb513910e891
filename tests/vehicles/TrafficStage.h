#pragma once
// A small stage scene as the game builds it, with its traffic: the harness loads it, the test
// switches to the run and works the start control.

#include <string>
#include <vector>

#include "StageKit.h"
#include "content/Traffic.h"
#include "engine/physics/Rigidbody.h"
#include "outcome/RunOutcome.h"
#include "shell/SingleBar.h"
#include "vehicles/CarControl_Connect.h"
#include "vehicles/NewPower.h"

namespace sw::test {

// The small stage (its banks level with the road deck's top), a bridge-free gap,
// the finish at x = 7, the stop marker at x = 9 and a fall volume reaching up to y = -2.
inline StageData TrafficData(std::vector<StageVehicle> vehicles) {
    StageData d = SmallStage();
    d.code = "1B";
    d.finish = {7, 0};
    d.stopMarker = {9, 0};
    d.fallDepth = -2;
    d.vehicles = std::move(vehicles);
    return d;
}

// A vehicle waiting on the left bank, with driving figures that cross the small stage at about
// 4 units a second and stop within a unit or two of the marker.
inline StageVehicle Vehicle(const std::string& kind, float x = -9) {
    StageVehicle v;
    v.kind = kind;
    v.position = {x, 0};
    v.mass = 1000;
    v.torque = 500;
    v.powerLevel1 = 4;
    v.powerLevel2 = 6;
    v.tempoBreak1 = 20;
    v.tempoBreak2 = 40;
    v.front = true;
    v.trailer = kind == "tractor";
    return v;
}

// A truss across the gap: road deck along y = 0 from anchor to anchor, steel diagonals and a top
// chord at y = 1.
inline BridgePlan TrussBridge() {
    BridgePlan plan;
    for (int x = -4; x < 4; ++x) plan.beams.push_back({"road", {float(x), 0}, {float(x + 1), 0}});
    for (int x = -4; x < 4; x += 2) {
        plan.beams.push_back({"steel1", {float(x), 0}, {float(x + 1), 1}});
        plan.beams.push_back({"steel1", {float(x + 1), 1}, {float(x + 2), 0}});
    }
    for (int x = -3; x < 3; x += 2) plan.beams.push_back({"steel1", {float(x), 1}, {float(x + 2), 1}});
    return plan;
}

// The stage harness with the traffic's short-hands.
class TrafficStage : public StageHarness {
public:
    using StageHarness::StageHarness;
    std::vector<NewPower*> Vehicles() const { return FindObjectsOfType<NewPower>(true); }
    NewPower* Vehicle(size_t i = 0) const {
        auto all = Vehicles();
        return i < all.size() ? all[i] : nullptr;
    }
    SingleBar* StartControl() const {
        GameObject* go = GameObject::Find("SC_StartChild");
        return go ? go->GetComponent<SingleBar>() : nullptr;
    }
    void Play() { TestBridge(); }
    // Past the supervisors' look-up (1.25 s) and their first put-back.
    void Settle() {
        while (Time::time < 1.4) Frames(1);
    }
    static Rigidbody* Body(Component* c) { return c->GetComponent<Rigidbody>(); }
};

}  // namespace sw::test
