#include "content/StageRun.h"

#include <algorithm>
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
#include "vehicles/MoveShip.h"
#include "vehicles/SlowMotion.h"

namespace sw {

namespace {

// Switches the start control on a fixed number of physics steps after the run began.
class StartAfterSteps : public Component {
  public:
    Ref<SingleBar> start;
    void FixedUpdate() override {
        if (++steps_ != kSteps) return;
        if (start) start->Switch(true);
    }

  private:
    static constexpr int kSteps = 5;
    int steps_ = 0;
};

// Simulated seconds from loading the stage to the start of a test run, at least.
constexpr double kSettleSeconds = 4;

}  // namespace

std::optional<StageRunReport> RunStage(const StageData& stage, const BridgePlan& plan, bool run,
                                       float seconds, float frameSeconds, float timeScale) {
    Engine engine;
    AddGameSystems(engine, true);
    // Nothing is drawn in a headless run: no renderer at all, not even the null one.
    const float dt = frameSeconds > 0 ? frameSeconds : Time::fixedDeltaTime;
    auto frame = [&] { engine.Frame(dt); };

    RegisterStageScene(stage);
    SceneManager::LoadScene(stage.code);
    // Loading and drawing run one physics step a frame whatever the frame rate asked for: that
    // rate is the test run's (the waiting vehicles settle on their wheels meanwhile, and the
    // stage's start-up timers fall on the same steps).
    auto drawFrame = [&] { engine.Frame(Time::fixedDeltaTime); };
    for (int i = 0; i < 10; ++i) drawFrame();
    BridgeSetup* setup = CurrentStage();
    if (!setup) return std::nullopt;

    StageRunReport report;
    report.stage = stage.code;
    BuildReport built = BuildBridge(plan, drawFrame);
    report.beams = built.placed;
    report.refused = built.refused;

    if (run) {
        // The waiting vehicles settle on their wheels while the bridge is drawn; give them the
        // same simulated time however long the drawing took.
        while (Time::fixedTime < kSettleSeconds - 1e-6) drawFrame();
        if (Camera* cam = Camera::Main())
            if (auto* gui = cam->gameObject->GetComponent<BridgeBuilderGUI>()) gui->Play();
        if (timeScale > 0) SlowMotion::SetTimeScale(timeScale);
        // The player switches the start control on once the test view is up: a fixed number of
        // physics steps into the run, so every frame rate sees the same run.
        SingleBar* start = nullptr;
        if (GameObject* bar = GameObject::Find("2N_RealButton2"))
            if (Transform* t = bar->transform.GetChild(3)) start = t->gameObject->GetComponent<SingleBar>();
        const double begin = Time::fixedTime;
        GameObject* driver = GameObject::Create("HeadlessStart");
        driver->AddComponent<StartAfterSteps>()->start = start;
        // No pointer is left in a headless run: nothing to hover, press or pick under it.
        if (auto* pointer = engine.GetSystem<ColliderPointerSystem>()) pointer->enabled = false;
        if (auto* ui = engine.GetSystem<UiSystem>()) ui->routePointer = false;
        int breaksBefore = Log::Count("Joint Hancur, force: ");
        RunResult result = RunResult::Running;
        report.vehicles = VehicleCount();
        auto wallStart = std::chrono::steady_clock::now();
        MoveShip* ship = FindObjectOfType<MoveShip>();
        bool shipStuck = false;
        while (Time::fixedTime - begin < seconds - 1e-6) {
            frame();
            result = CurrentRunResult();
            if (report.vehicles > 0 && result != RunResult::Running) break;
            shipStuck = ship && ship->CourseState() == MoveShip::Course::Blocked && !ship->AllowColor;
            if (shipStuck) break;
        }
        report.runWallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const double end = result != RunResult::Running ? CurrentRunResultTime()
                                                        : std::min(Time::fixedTime, begin + seconds);
        report.simSeconds = std::round((end - begin) * 100) / 100;
        if (report.vehicles == 0)
            report.outcome = "no-vehicles";
        else if (shipStuck)
            report.outcome = "failed";
        else if (result == RunResult::Passed)
            report.outcome = "passed";
        else
            report.outcome = result == RunResult::Failed ? "failed" : "timeout";
        if (ship) {
            switch (ship->CourseState()) {
                case MoveShip::Course::None:
                    report.ship = "none";
                    break;
                case MoveShip::Course::Sailing:
                    report.ship = "sailing";
                    break;
                case MoveShip::Course::Passed:
                    report.ship = "passed";
                    break;
                case MoveShip::Course::Blocked:
                    report.ship = "blocked";
                    break;
            }
        }
        report.broken = Log::Count("Joint Hancur, force: ") - breaksBefore;
        if (auto* monitor = FindObjectOfType<Force_Monitor>())
            report.maxForce = {{"road", std::round(monitor->MaxForce_Road)},
                               {"steel1", std::round(monitor->MaxForce_Beam1)},
                               {"steel2", std::round(monitor->MaxForce_Beam2)},
                               {"cable", std::round(monitor->MaxForce_Cable)},
                               {"hydraulic", std::round(monitor->MaxForce_Hydro)},
                               {"reversed-hydraulic", std::round(monitor->MaxForce_RevHydro)}};
    }
    frame();  // the controller refreshes cost and stars every frame
    report.cost = setup->FinalCostInt;
    report.stars = static_cast<int>(setup->TotalStar);
    report.score = static_cast<int>(setup->ScoreDisp);
    return report;
}

}  // namespace sw
