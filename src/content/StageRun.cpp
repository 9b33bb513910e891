/*
 * Plays one stage from loading to report without drawing anything. RunStage makes its own engine,
 * loads the stage through a StageSession, places the plan and, if asked, steps frames until the
 * session calls the run decided. TakeRunResult then copies the recorded run, while cost, stars and
 * score are read from the stage controller after one more frame.
 */
#include "content/StageRun.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "content/GameRuntime.h"
#include "content/RunWatch.h"
#include "content/StageScene.h"
#include "engine/core/Engine.h"
#include "engine/ui/ColliderPointer.h"
#include "engine/ui/UiSystem.h"
#include "outcome/RunOutcome.h"
#include "simulation/Force_Monitor.h"
#include "stage/BridgeSetup.h"
#include "vehicles/SlowMotion.h"

namespace sw {

void TakeRunResult(StageRunReport& report, const RunRecord& r) {
    report.outcome = r.outcome;
    report.simSeconds = r.simSeconds;
    report.ship = r.ship;
    report.broken = r.broken;
    report.peakShare = r.peakShare;
    report.poseHash = r.poseHash;
    report.runSteps = r.steps;
    if (r.firstBreak.happened) {
        const auto& b = r.firstBreak;
        // The values go in by position and must follow the order of the struct's fields: from and
        // to share a type, as do force and limit, so a swap would still compile.
        report.firstBreak = FirstBreakReport{b.material, b.from, b.to, b.time, b.force, b.limit};
    }
}

std::string HashText(uint64_t hash) {
    // Sixteen digits and the closing zero. Short values are padded, so 255 becomes
    // 00000000000000ff and texts compare digit by digit.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::optional<StageRunReport> RunStage(const StageData& stage, const BridgePlan& plan, bool run,
                                       float seconds, float frameSeconds, float timeScale) {
    // Options not named here, such as fastForward, keep their defaults.
    RunOptions o;
    o.run = run;
    o.inputs.seconds = seconds;
    o.frameSeconds = frameSeconds;
    o.timeScale = timeScale;
    return RunStage(stage, plan, o);
}

std::optional<StageRunReport> RunStage(const StageData& stage, const BridgePlan& plan, const RunOptions& options) {
    Engine engine;
    AddGameSystems(engine, true);
    // Nothing is drawn in a headless run: no renderer at all, not even the null one.
    const float dt = options.frameSeconds > 0 ? options.frameSeconds : Time::fixedDeltaTime;
    auto frame = [&] { engine.Frame(dt); };
    // Declared after the engine its callback refers to, so it is destroyed first. The session
    // chooses its own frame lengths here, while `frame` steps by dt.
    StageSession session([&](float seconds) { engine.Frame(seconds); });
    if (!session.Load(stage)) return std::nullopt;
    // Looked up only after loading, because building the scene creates the controller.
    BridgeSetup* setup = CurrentStage();

    StageRunReport report;
    report.stage = stage.code;
    BuildReport built = session.Build(plan);
    report.beams = built.placed;
    // Refused beams do not stop the session; the run goes on with those that were placed.
    report.refused = built.refused;

    if (options.run) {
        session.StartRun(options.inputs);
        if (options.timeScale > 0) SlowMotion::SetTimeScale(options.timeScale);
        // Values below 1 count as 1.
        Time::fastForward = std::max(1, options.fastForward);
        // No pointer is left in a headless run: nothing to hover, press or pick under it.
        if (auto* pointer = engine.GetSystem<ColliderPointerSystem>()) pointer->enabled = false;
        if (auto* ui = engine.GetSystem<UiSystem>()) ui->routePointer = false;
        report.vehicles = VehicleCount();
        // Started after loading and building, on a clock that changes of the system time do not
        // move.
        auto wallStart = std::chrono::steady_clock::now();
        while (!session.Decided()) frame();
        report.runWallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        TakeRunResult(report, RunWatch::Current()->Record());
        if (auto* monitor = FindObjectOfType<Force_Monitor>())
            report.maxForce = {{"road", std::round(monitor->MaxForce_Road)},
                               {"steel1", std::round(monitor->MaxForce_Beam1)},
                               {"steel2", std::round(monitor->MaxForce_Beam2)},
                               {"cable", std::round(monitor->MaxForce_Cable)},
                               {"hydraulic", std::round(monitor->MaxForce_Hydro)},
                               {"reversed-hydraulic", std::round(monitor->MaxForce_RevHydro)}};
        // This setting is static and outlives the engine, so a later run in the same process would
        // inherit it.
        Time::fastForward = 1;
    }
    frame();  // the controller refreshes cost and stars every frame
    report.cost = setup->FinalCostInt;
    report.stars = static_cast<int>(setup->TotalStar);
    report.score = static_cast<int>(setup->ScoreDisp);
    return report;
}

}  // namespace sw
