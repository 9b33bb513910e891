/*
 * Drives one vehicle over a flat road deck and prints its state for reading by eye; it asserts
 * nothing, so it fails only by crashing. The stage is registered under its code, loaded, bridged
 * and set to play before the start control is switched on.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "StageKit.h"
#include "content/Traffic.h"
#include "engine/physics/Rigidbody.h"
#include "shell/SingleBar.h"
#include "vehicles/CarControl_Connect.h"
#include "vehicles/CarController.h"
#include "vehicles/NewPower.h"
#include "outcome/RunOutcome.h"
#include "engine/core/Log.h"
#include "engine/physics/WheelCollider.h"

namespace sw {
TEST(ScratchDrive, Car) {
    StageData d = test::SmallStage();
    d.code = "9Z";
    // The environment variable KIND selects another vehicle kind without a rebuild; without it a
    // car is used.
    StageVehicle v; v.kind = getenv("KIND") ? getenv("KIND") : "car"; v.position = {-9, 0}; v.front = true; v.trailer = true;
    d.vehicles.push_back(v);
    d.finish = {7, 0}; d.stopMarker = {9, 0};
    // The stage data is captured by value, so later changes to d do not reach the scene built on
    // loading.
    SceneManager::Register(d.code, [d] { BuildStageScene(d); BuildTraffic(d, CurrentStage()); });
    test::StageHarness* hp = nullptr;
    (void)hp;
    test::Harness h;
    SceneManager::LoadScene(d.code);
    h.Frames(5);
    // road deck across
    BridgePlan plan;
    // Eight beams of length 1 join end to end from x = -4 to x = 4.
    for (int x = -4; x < 4; ++x) plan.beams.push_back({"road", {float(x), 0}, {float(x + 1), 0}});
    BuildBridge(plan, [&] { h.Frames(1); });
    h.Seconds(2);
    auto* cam = Camera::Main();
    cam->gameObject->GetComponent<BridgeBuilderGUI>()->Play();
    h.Frames(2);
    auto* bar = GameObject::Find("SC_StartChild")->GetComponent<SingleBar>();
    bar->Active = true;
    auto* np = FindObjectOfType<NewPower>();
    auto* cc = np->GetComponent<CarControl_Connect>();
    auto* ctl = np->GetComponent<CarController>();
    for (int i = 0; i < 200; ++i) {
        h.Frames(1);
        // Every tenth of 200 frames is printed, with i * 0.02 as the time: i = 50 gives t = 1.00.
        if (i % 10 == 0) {
            Vec3 p = np->transform->Position();
            for (auto* w : np->GetComponentsInChildren<WheelCollider>()) { Vec3 wp; Quat wq; w->GetWorldPose(wp, wq); printf("  wheel %s sim=%d gr=%d pos=%.2f,%.2f m=%.0f k=%.0f mt=%.1f bt=%.1f\n", w->gameObject->name.c_str(), w->IsSimulated(), w->IsGrounded(), wp.x, wp.y, w->mass, w->suspensionSpring.spring, w->motorTorque, w->brakeTorque); }
            printf("kin=%d t=%.2f x=%.2f y=%.2f rot=%.1f speed=%.2f in=%.2f acc=%.2f brk=%.2f dist=%.2f fin=%d res=%d\n", np->GetComponent<Rigidbody>()->IsKinematic(), i*0.02, p.x, p.y, np->transform->EulerAngles().z, cc->Speed, cc->InputPower, ctl->CurrentAcceleration, ctl->currentBrake, np->Distance, np->Finished, (int)CurrentRunResult());
        }
    }
    for (auto& l : Log::Lines()) if (l.find("Speed") != std::string::npos || l.find("Shoot")!=std::string::npos) printf("%s\n", l.c_str());
}
}
