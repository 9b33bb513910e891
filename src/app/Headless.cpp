// The headless command line: load a stage, build a bridge through the player's gestures,
// optionally test it, and print the result as one JSON line.

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/AppRun.h"
#include "content/BridgeBuilder.h"
#include "content/GameRuntime.h"
#include "content/StageData.h"
#include "content/StageScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scenes/SceneManager.h"
#include "outcome/RunOutcome.h"
#include "shell/SingleBar.h"
#include "simulation/Force_Monitor.h"
#include "stage/BridgeBuilderGUI.h"
#include "stage/BridgeSetup.h"

namespace sw {

int RunHeadless(const AppOptions& opts) {
    PlayerPrefs::Open(PlayerPrefs::FileIn(opts.dataDir));
    if (opts.stage.empty()) {
        std::cerr << "spanwright: --headless needs a stage: --stage CODE_OR_FILE [--bridge FILE | --hint] [--run]\n";
        return 2;
    }
    std::string error;
    auto stage = LoadStage(opts.stage, error);
    if (!stage) {
        std::cerr << "spanwright: " << error << "\n";
        return 2;
    }
    BridgePlan plan;
    if (opts.hint) {
        plan = stage->hintBridge;
    } else if (!opts.bridge.empty()) {
        auto loaded = LoadBridgeFile(opts.bridge, error);
        if (!loaded) {
            std::cerr << "spanwright: " << error << "\n";
            return 2;
        }
        plan = *loaded;
    }

    Engine engine;
    AddGameSystems(engine, true);
    engine.AddSystem<RenderSystem>(Backend::Null);
    const float dt = Time::fixedDeltaTime;
    auto frame = [&] { engine.Frame(dt); };

    RegisterStageScene(*stage);
    SceneManager::LoadScene(stage->code);
    for (int i = 0; i < 10; ++i) frame();
    BridgeSetup* setup = CurrentStage();
    if (!setup) {
        std::cerr << "spanwright: stage " << stage->code << " did not start\n";
        return 2;
    }
    BuildReport report = BuildBridge(plan, frame);

    nlohmann::json out;
    out["stage"] = stage->code;
    out["beams"] = report.placed;
    out["refused"] = report.refused;
    std::string outcome = "not-run";
    double simSeconds = 0;
    int exitCode = 0;
    if (opts.run) {
        if (Camera* cam = Camera::Main())
            if (auto* gui = cam->gameObject->GetComponent<BridgeBuilderGUI>()) gui->Play();
        frame();
        // The player switches the start control on once the test view is up.
        SingleBar* start = nullptr;
        if (GameObject* bar = GameObject::Find("2N_RealButton2"))
            if (Transform* t = bar->transform.GetChild(3)) start = t->gameObject->GetComponent<SingleBar>();
        if (start) start->Switch(true);
        double begin = Time::time;
        int breaksBefore = Log::Count("Joint Hancur, force: ");
        int frames = static_cast<int>(std::lround(opts.seconds / dt));
        RunResult result = RunResult::Running;
        bool vehicles = VehicleCount() > 0;
        for (int i = 0; i < frames; ++i) {
            frame();
            result = CurrentRunResult();
            if (vehicles && result != RunResult::Running) break;
        }
        simSeconds = Time::time - begin;
        if (!vehicles) {
            outcome = "no-vehicles";
        } else if (result == RunResult::Passed) {
            outcome = "passed";
        } else {
            outcome = result == RunResult::Failed ? "failed" : "timeout";
            exitCode = 1;
        }
        out["broken"] = Log::Count("Joint Hancur, force: ") - breaksBefore;
        out["vehicles"] = VehicleCount();
        if (auto* monitor = FindObjectOfType<Force_Monitor>()) {
            out["max_force"] = {{"road", std::round(monitor->MaxForce_Road)},
                                {"steel1", std::round(monitor->MaxForce_Beam1)},
                                {"steel2", std::round(monitor->MaxForce_Beam2)}};
        }
    }
    frame();  // the controller refreshes cost and stars every frame
    out["cost"] = setup->FinalCostInt;
    out["stars"] = static_cast<int>(setup->TotalStar);
    out["outcome"] = outcome;
    out["score"] = static_cast<int>(setup->ScoreDisp);
    out["sim_seconds"] = std::round(simSeconds * 100) / 100;
    std::cout << out.dump() << std::endl;
    return exitCode;
}

}  // namespace sw
