/*
 * Turns a stage name into a scene, loads it in the background and shows the progress. The Load
 * methods choose which stored name goes to Open, which swaps in the template scene where needed,
 * records the choice on GameControl and starts LoadAsync. Inside a stage, Start leaves the
 * configured target in MapLoad2 and moves MapLoad on to the next stage.
 */
#include "progression/LevelLoad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/GameControl.h"
#include "progression/SavedProgress.h"
#include "progression/ScoreManager.h"

namespace sw {

namespace {
constexpr const char* kTemplateScene = "PrefMapInstantiate";
}

bool LevelLoad::BuiltFromTemplate(const std::string& code) {
    auto s = progress::ParseStage(code);
    return s && s->map == progress::kMaps;
}

void LevelLoad::Awake() {
    // Taken in Awake because Start may replace MapLoad with the next stage.
    MapLoadChoose = MapLoad;
}

void LevelLoad::Start() {
    // These fallbacks go by child position (8, then 3, then 2), so reordering the canvas's
    // children changes what they find.
    if (!loadingScreen) loadingScreen = ChildOf(GameObject::Find("D_CanvasDisp"), 8);
    if (!progressSlider) progressSlider = ComponentOf<Slider>(ChildOf(loadingScreen, 3));
    if (!progressText && progressSlider)
        progressText = ComponentOf<Text>(ChildOf(progressSlider->gameObject, 2));
    control = GameControl::Instance();
    if (!score) score = GetComponent<ScoreManager>();
    if (InsideMap) {
        // Must come before MapLoadName, which overwrites MapLoad when there is a next stage.
        MapLoad2 = MapLoad;
        MapLoadName();
    }
    MenuLoad = "Menu";
}

void LevelLoad::MapLoadName() {
    if (!score) return;
    if (auto next = progress::NextStageOf(score->SceneName)) MapLoad = *next;
}

void LevelLoad::LoadLevel() {
    if (InsideMap) {
        // The placed bridge goes with the stage (a stage built from a template as well: it
        // too goes back to the map rather than nowhere).
        if (GameObject* beams = GameObject::Find("BridgeBeamsContainer")) Destroy(beams);
        Open(MapLoad2);
        return;
    }
    if (StyleDisp) StyleDisp->SetActive(false);
    Open(MapLoad);
}

void LevelLoad::LoadLevel2() {
    Open(MapLoad);
}

void LevelLoad::LoadMenu() {
    Open(MenuLoad.empty() ? "Menu" : MenuLoad);
}

void LevelLoad::LoadLevelChooese() {
    Open(MapLoadChoose);
}

void LevelLoad::Open(const std::string& name) {
    if (loading_) return;
    std::string scene = name;
    // Stages of the last map use the shared scene in every case; other stages do so only with
    // MapPrefabs set and from outside a stage.
    if (BuiltFromTemplate(name) || (MapPrefabs && !InsideMap && progress::ParseStage(name))) {
        if (!control) control = GameControl::Instance();
        // Set before the load starts, since InstantiateMap reads it when the shared scene opens.
        if (control) control->KodeMap = name;
        scene = kTemplateScene;
    }
    // ensureScene gets one chance to provide a scene that is not there; the check is then
    // repeated.
    if (!SceneManager::Has(scene) && ensureScene) ensureScene(scene);
    if (!SceneManager::Has(scene)) {
        Log::Warning("Stage loader: there is no scene '" + scene + "' to open");
        return;
    }
    if (!control) control = GameControl::Instance();
    if (control) {
        // Tests the requested name, because for a templated stage the scene variable holds the
        // shared scene's name instead.
        control->CoverOnOpen = progress::ParseStage(name).has_value();
        if (control->CoverOnOpen) control->LastStage = name;
    }
    StartCoroutine(LoadAsync(scene), "LoadAsync");
}

Routine LevelLoad::LoadAsync(std::string scene) {
    auto op = SceneManager::LoadSceneAsync(scene);
    if (!op) co_return;
    // Set only once a load is under way, so a load that could not start does not block later calls
    // to Open.
    loading_ = true;
    if (loadingScreen) loadingScreen->SetActive(true);
    while (!op->isDone) {
        ShowProgress(op->progress);
        co_await NextFrame{};
    }
    loading_ = false;
}

void LevelLoad::ShowProgress(float reported) {
    // A report of 0.9 counts as complete: 0.45 shows as 50 %, anything higher than 0.9 stays at
    // 100 %, and a value that is not finite shows as 0 %.
    const float p = std::isfinite(reported) ? std::clamp(reported / 0.9f, 0.0f, 1.0f) : 0.0f;
    Log::Write(FormatFloat(p));
    if (progressSlider) progressSlider->SetValue(p);
    if (progressText) progressText->text = std::to_string(static_cast<int>(std::lround(p * 100))) + " %";
}

}  // namespace sw
