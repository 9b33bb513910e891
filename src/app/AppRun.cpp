#include "app/AppRun.h"

#include <iostream>
#include <optional>

#include "app/DemoScene.h"
#include "app/WindowMode.h"
#include "content/BridgeScript.h"
#include "content/GameRuntime.h"
#include "content/ReplayPlayer.h"
#include "content/SaveStatusNotice.h"
#include "content/StageData.h"
#include "content/StageScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scenes/SceneManager.h"
#include "stage/BridgeBuilderGUI.h"

namespace sw {

int RunWindow(const AppOptions& opts) {
    PlayerPrefs::Open(PlayerPrefs::FileIn(opts.dataDir));
    Log::SetFile(opts.dataDir / "spanwright.log");
    std::optional<StageData> stage;
    // Until the menu exists the window opens on the first stage (the demo scene only if no
    // stage files are found).
    std::string code = opts.stage.empty() ? "1A" : opts.stage;
    {
        std::string error;
        stage = LoadStage(code, error);
        if (!stage && !opts.stage.empty()) {
            std::cerr << "spanwright: " << error << "\n";
            return 2;
        }
    }
    std::optional<BridgePlan> plan;
    if (stage) {
        std::string error;
        if (!ChooseBridge(opts, *stage, plan, error)) {
            std::cerr << "spanwright: " << error << "\n";
            return 2;
        }
    }
    // A replay is checked before the window opens: re-simulated headless, it must end as recorded.
    std::optional<Replay> replay;
    std::optional<StageData> replayStage;
    const std::string replayName = "replay " + opts.replay.string();
    if (!opts.replay.empty()) {
        std::string error;
        replay = LoadReplayFile(opts.replay, error);
        if (replay) replayStage = LoadReplayStage(*replay, replayName, error);
        if (!replay || !replayStage || !VerifyReplay(*replay, *replayStage, replayName, error)) {
            std::cerr << "spanwright: " << error << "\n";
            PlayerPrefs::Close();
            return 2;
        }
    }
    BridgeBuilderGUI::showOverlay = opts.dev;
    WindowOptions w;
    w.screenshotPath = opts.screenshot;
    w.frames = opts.frames;
    w.width = opts.windowWidth;
    w.height = opts.windowHeight;
    w.addSystems = [](Engine& e) { AddGameSystems(e, false); };
    const int exitCode = RunWindowed(w, [&](Engine& e) {
        AddSaveStatusNotice(e);
        if (replay) {
            PlayReplay(*replay, *replayStage, replayName);
        } else if (stage) {
            RegisterStageScene(*stage);
            SceneManager::LoadScene(stage->code);
            if (plan) {
                // Draw the given bridge once the stage is up, the way a player would.
                GameObject* driver = GameObject::Create("BridgeScript");
                e.DontDestroyOnLoad(driver);
                auto* script = driver->AddComponent<BridgeScript>();
                script->plan = *plan;
                script->runWhenDone = opts.run;
            }
        } else {
            BuildDemoScene(e);
        }
    });
    // One last try for changes the file did not take; what still cannot be saved is logged.
    PlayerPrefs::Close();
    return exitCode;
}

}  // namespace sw
