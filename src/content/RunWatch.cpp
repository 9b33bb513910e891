/*
 * Settles a test run on the physics step that decides it. OnFixedStep sees the stage's run switch
 * go on, resets the per-run state, counts steps, notes and carries out presses of the start
 * control and looks for an end; Decide then fills the record once. Counting and press notes go on
 * after the decision, until the switch goes off.
 */
#include "content/RunWatch.h"

#include <cmath>

#include "content/StageScene.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "outcome/RunOutcome.h"
#include "shell/SingleBar.h"
#include "stage/BridgeSetup.h"
#include "vehicles/MoveShip.h"

namespace sw {

namespace {

const char* ShipState(MoveShip* ship) {
    if (!ship) return "none";
    switch (ship->CourseState()) {
        case MoveShip::Course::None:
            return "none";
        case MoveShip::Course::Sailing:
            return "sailing";
        case MoveShip::Course::Passed:
            return "passed";
        case MoveShip::Course::Blocked:
            return "blocked";
    }
    return "none";
}

SingleBar* StartControl() {
    return ComponentOf<SingleBar>(ChildOf(GameObject::Find("2N_RealButton2"), 3));
}

}  // namespace

RunWatch* RunWatch::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<RunWatch>() : nullptr;
}

void RunWatch::OnFixedStep(float dt) {
    BridgeSetup* setup = CurrentStage();
    if (setup != stage_) {
        stage_ = setup;
        // Fixed time less dt is the start of this step, so the step itself counts towards the
        // time.
        stageSince_ = Time::fixedTime - dt;
    }
    if (!setup || !setup->OnOff2) {
        // Cleared just when a run ends, so a plan set before a run survives the idle steps until
        // it begins.
        if (inRun_) pressPlan.clear();
        inRun_ = false;
        return;
    }
    if (!inRun_) {
        inRun_ = true;
        ++runs_;
        decided_ = false;
        startOn_ = false;
        steps_ = 0;
        record_ = RunRecord{};
        presses_.clear();
        begin_ = Time::fixedTime - dt;
        vehicles_ = VehicleCount();
        // The log's count is a running total: 3 now and 5 at the decision mean 2 joints broken in
        // this run.
        breaksBefore_ = Log::Count("Joint Hancur, force: ");
    }
    ++steps_;
    if (SingleBar* start = StartControl(); start && start->Active != startOn_) {
        startOn_ = start->Active;
        presses_.push_back(steps_);
    }
    // Comes after the noting above: a planned 10 is switched during step 9, then found and noted
    // on step 10, as recorded.
    for (int s : pressPlan)
        if (s == steps_ + 1)
            if (SingleBar* start = StartControl()) start->Switch(!start->Active);
    if (decided_) return;
    MoveShip* ship = FindObjectOfType<MoveShip>();
    const bool shipStuck = ship && ship->CourseState() == MoveShip::Course::Blocked && !ship->AllowColor;
    const bool outcome = vehicles_ > 0 && CurrentRunResult() != RunResult::Running;
    // The small tolerance keeps rounding in the summed time from costing an extra step.
    const bool timeUp = limitSeconds > 0 && Time::fixedTime - begin_ >= limitSeconds - 1e-6;
    if (outcome || shipStuck || timeUp) Decide(shipStuck);
}

void RunWatch::Decide(bool shipStuck) {
    decided_ = true;
    RunRecord& r = record_;
    r.steps = steps_;
    const RunResult result = CurrentRunResult();
    if (vehicles_ == 0)
        r.outcome = "no-vehicles";
    else if (shipStuck)
        r.outcome = "failed";
    else if (result == RunResult::Passed)
        r.outcome = "passed";
    else
        r.outcome = result == RunResult::Failed ? "failed" : "timeout";
    // An outcome carries its own time, which may differ from this step's; a stuck ship or timeout
    // takes the step's.
    const double end = result != RunResult::Running ? CurrentRunResultTime() : Time::fixedTime;
    r.simSeconds = std::round((end - begin_) * 100) / 100;
    r.broken = Log::Count("Joint Hancur, force: ") - breaksBefore_;
    r.ship = ShipState(FindObjectOfType<MoveShip>());
    r.poseHash = Physics::PoseDigest();
    if (Force_Monitor* monitor = Force_Monitor::OfScene()) {
        monitor->SampleLoads();  // the deciding step's own loads count too
        r.peakShare = monitor->PeakShare();
        r.firstBreak = monitor->FirstBreak();
    }
}

}  // namespace sw
