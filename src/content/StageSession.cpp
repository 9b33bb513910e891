#include "content/StageSession.h"

#include "content/RunWatch.h"
#include "content/StageScene.h"
#include "engine/core/Hierarchy.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "shell/SingleBar.h"
#include "stage/BridgeBuilderGUI.h"
#include "stage/BridgeSetup.h"

namespace sw {

StageSession::StageSession(std::function<void(float)> advance) : advance_(std::move(advance)) {}

bool StageSession::Load(const StageData& stage) {
    // Every test of a bridge begins in fresh physics worlds, as the first one of a program does:
    // the scene before goes first, then the worlds are made anew.
    Engine* engine = Engine::Current();
    for (Scene* scene : engine->Scenes()) engine->UnloadScene(scene);
    if (auto* physics = engine->GetSystem<PhysicsSystem>()) physics->Renew();
    RegisterStageScene(stage);
    SceneManager::LoadScene(stage.code);
    loadedAt_ = Time::fixedTime;
    // Loading runs one physics step a frame whatever the frame rate of the run: the waiting
    // vehicles settle on their wheels meanwhile, and the stage's start-up timers fall on the
    // same steps.
    for (int i = 0; i < 10; ++i) StepFrame();
    return CurrentStage() != nullptr;
}

BuildReport StageSession::Build(const BridgePlan& plan) {
    return BuildBridge(plan, [this] { StepFrame(); });
}

void StageSession::StartRun(const RunInputs& inputs) {
    // The waiting vehicles settle while the bridge is drawn; give them the same simulated time
    // however long the drawing took.
    while (Time::fixedTime - loadedAt_ < inputs.settleSeconds - 1e-6) StepFrame();
    // The player's presses of the start control, on the same steps of every replay of the run.
    std::vector<int> later;
    for (int s : inputs.startPresses) {
        if (s > 1) {
            later.push_back(s);
        } else if (auto* start = ComponentOf<SingleBar>(ChildOf(GameObject::Find("2N_RealButton2"), 3))) {
            start->Switch(!start->Active);  // before the run's first step
        }
    }
    if (RunWatch* watch = RunWatch::Current()) {
        watch->limitSeconds = inputs.seconds;
        watch->pressPlan = later;
        runsBefore_ = watch->Runs();
    }
    if (Camera* cam = Camera::Main())
        if (auto* gui = cam->gameObject->GetComponent<BridgeBuilderGUI>()) gui->Play();
}

bool StageSession::Running() const {
    RunWatch* watch = RunWatch::Current();
    return watch && runsBefore_ >= 0 && watch->Runs() > runsBefore_;
}

bool StageSession::Decided() const {
    RunWatch* watch = RunWatch::Current();
    return watch && runsBefore_ >= 0 && watch->Runs() > runsBefore_ && watch->Decided();
}

}  // namespace sw
