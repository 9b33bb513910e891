#include "content/WatchAgain.h"

#include <algorithm>
#include <cmath>

#include "content/BridgeFile.h"
#include "content/BridgeScript.h"
#include "content/PlayerBridge.h"
#include "content/ReplayPlayer.h"
#include "content/RunWatch.h"
#include "content/StageScene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scenes/SceneManager.h"
#include "progression/SavedProgress.h"
#include "shell/Localization.h"
#include "shell/StageGuide.h"
#include "stage/BridgeSetup.h"

namespace sw {

namespace {

std::optional<Replay> g_last;

}  // namespace

std::optional<Replay> ReplayOfLiveRun() {
    RunWatch* watch = RunWatch::Current();
    BridgeSetup* setup = CurrentStage();
    const StageData* stage = LastBuiltStage();
    if (!watch || !watch->Decided() || !setup || !setup->OnOff2 || !stage) return std::nullopt;
    const RunRecord& r = watch->Record();
    RunInputs inputs;
    // However long the player took to build, the waiting vehicles were at rest long before the
    // run began, and every run starts from a fresh physics world: a longer wait gives the same
    // run (a test checks it), so the replay waits no longer than this before its run.
    constexpr double kLongestSettle = 10;
    inputs.settleSeconds = std::clamp(watch->RunStart() - watch->StageSince(), 0.0, kLongestSettle);
    inputs.startPresses = watch->StartPresses();
    // The window's runs have no time limit; the replay's must not come before the decision.
    inputs.seconds = std::max(30.0, std::ceil(r.steps * static_cast<double>(Time::fixedDeltaTime)) + 1);
    StageRunReport report;
    TakeRunResult(report, r);
    // A stage of the game's own folder is found again by its code, any other by its file.
    std::error_code ec;
    const bool own = !stage->file.empty() &&
                     std::filesystem::equivalent(stage->file, StagesDir() / (stage->code + ".json"), ec);
    return ReplayOf(*stage, own ? stage->code : stage->file.string(), CurrentBridge(setup), inputs, report);
}

const std::optional<Replay>& WatchAgain::Last() {
    return g_last;
}

bool WatchAgain::Available() {
    const StageData* stage = LastBuiltStage();
    return g_last && stage && CurrentStage() && g_last->stageCode == stage->code && !progress::watchingReplay;
}

void WatchAgain::Open() {
    if (!Available()) return;
    Engine::Current()->RunAfterFrame([] {
        if (!g_last || !LastBuiltStage()) return;
        const Replay replay = *g_last;
        const StageData stage = *LastBuiltStage();
        // The replay's stage is not the player's: nothing kept is drawn on it or saved from it,
        // and no guide starts on it.
        const bool keep = PlayerBridge::keepForPlayer;
        const bool guide = StageGuide::playForNewPlayers;
        PlayerBridge::keepForPlayer = false;
        StageGuide::playForNewPlayers = false;
        ReplayPlayer* player = PlayReplay(replay, stage, Tr("The replay of your run"));
        player->ofLiveRun = true;
        player->onClose = [keep, guide, stage, plan = replay.bridge] {
            PlayerBridge::keepForPlayer = keep;
            StageGuide::playForNewPlayers = guide;
            RegisterStageScene(stage);
            SceneManager::LoadScene(stage.code);
            // The kept bridge comes back by itself; a bridge that is not kept is drawn again.
            if (!keep || PlayerPrefs::File().empty()) {
                GameObject* driver = GameObject::Create("BridgeScript");
                Engine::Current()->DontDestroyOnLoad(driver);
                driver->AddComponent<BridgeScript>()->plan = plan;
            }
        };
    });
}

void WatchAgain::Update() {
    RunWatch* watch = RunWatch::Current();
    if (watch && watch->Decided() && watch->Runs() != runsSeen_ && !progress::watchingReplay && setup &&
        setup->OnOff2) {
        runsSeen_ = watch->Runs();
        if (auto replay = ReplayOfLiveRun()) g_last = std::move(replay);
    }
    const bool show = Available();
    for (const Ref<GameObject>& b : buttons)
        if (GameObject* go = b; go && go->ActiveSelf() != show) go->SetActive(show);
}

}  // namespace sw
