#include "content/StageRun.h"

#include <chrono>
#include <cmath>

#include "content/BridgeBuilder.h"
#include "content/GameRuntime.h"
#include "content/StageScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/ColliderPointer.h"
#include "engine/ui/UiSystem.h"
#include "outcome/RunOutcome.h"
#include "shell/SingleBar.h"
#include "simulation/Force_Monitor.h"
#include "stage/BridgeBuilderGUI.h"
#include "stage/BridgeSetup.h"

namespace sw {

std::optional<StageRunReport> RunStage(const StageData& stage, const BridgePlan& plan, bool run, float seconds) {
    Engine engine;
    AddGameSystems(engine, true);
    // Nothing is drawn in a headless run: no renderer at all, not even the null one.
    const float dt = Time::fixedDeltaTime;
    auto frame = [&] { engine.Frame(dt); };

    RegisterStageScene(stage);
    SceneManager::LoadScene(stage.code);
    for (int i = 0; i < 10; ++i) frame();
    BridgeSetup* setup = CurrentStage();
    if (!setup) return std::nullopt;

    StageRunReport report;
    report.stage = stage.code;
    BuildReport built = BuildBridge(plan, frame);
    report.beams = built.placed;
    report.refused = built.refused;

    if (run) {
        if (Camera* cam = Camera::Main())
            if (auto* gui = cam->gameObject->GetComponent<BridgeBuilderGUI>()) gui->Play();
        frame();
        // The player switches the start control on once the test view is up.
        SingleBar* start = nullptr;
        if (GameObject* bar = GameObject::Find("2N_RealButton2"))
            if (Transform* t = bar->transform.GetChild(3)) start = t->gameObject->GetComponent<SingleBar>();
        if (start) start->Switch(true);
        // No pointer is left in a headless run: nothing to hover, press or pick under it.
        if (auto* pointer = engine.GetSystem<ColliderPointerSystem>()) pointer->enabled = false;
        if (auto* ui = engine.GetSystem<UiSystem>()) ui->routePointer = false;
        double begin = Time::time;
        int breaksBefore = Log::Count("Joint Hancur, force: ");
        int frames = static_cast<int>(std::lround(seconds / dt));
        RunResult result = RunResult::Running;
        report.vehicles = VehicleCount();
        auto wallStart = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            frame();
            result = CurrentRunResult();
            if (report.vehicles > 0 && result != RunResult::Running) break;
        }
        report.runWallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        report.simSeconds = std::round((Time::time - begin) * 100) / 100;
        if (report.vehicles == 0)
            report.outcome = "no-vehicles";
        else if (result == RunResult::Passed)
            report.outcome = "passed";
        else
            report.outcome = result == RunResult::Failed ? "failed" : "timeout";
        report.broken = Log::Count("Joint Hancur, force: ") - breaksBefore;
        if (auto* monitor = FindObjectOfType<Force_Monitor>())
            report.maxForce = {{"road", std::round(monitor->MaxForce_Road)},
                               {"steel1", std::round(monitor->MaxForce_Beam1)},
                               {"steel2", std::round(monitor->MaxForce_Beam2)}};
    }
    frame();  // the controller refreshes cost and stars every frame
    report.cost = setup->FinalCostInt;
    report.stars = static_cast<int>(setup->TotalStar);
    report.score = static_cast<int>(setup->ScoreDisp);
    return report;
}

}  // namespace sw
