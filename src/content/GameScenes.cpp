/*
 * Ties scene names to the code that builds them, one name at a time or all at once.
 * RegisterGameScene checks the fixed names first and reads anything else as a stage code. Stage
 * scenes are built in two steps, reading the file and then creating the objects, with the result
 * passed between them through a shared pointer.
 */
#include "content/GameScenes.h"

#include <memory>
#include <optional>

#include "content/MenuScene.h"
#include "content/ProgressUi.h"
#include "content/StageData.h"
#include "content/StageScene.h"
#include "content/WarmUpScenes.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "progression/InstantiateMap.h"
#include "progression/LevelLoad.h"
#include "progression/SavedProgress.h"

namespace sw {

namespace {

// When a stage file turns faulty between the menu and the load, the scene sends the player
// back to the menu instead of leaving an empty screen.
class BackToMenu : public Component {
  public:
    void Start() override { SceneManager::LoadScene("Menu"); }
};

// Both steps hold the same `data`. The first fills it at every load, so a changed file is picked
// up; if reading fails it stays empty, and the second step then builds only the object that
// returns to the menu. `extra` runs after a successful build.
std::vector<SceneManager::BuildStep> StageSteps(const std::string& code, std::function<void()> extra = {}) {
    auto data = std::make_shared<std::optional<StageData>>();
    return {[code, data] {
                std::string error;
                *data = LoadStage(code, error);
                if (!*data) Log::Warning(error + "; back to the menu");
            },
            [data, extra] {
                if (*data) {
                    BuildStageScene(**data);
                    if (extra) extra();
                } else {
                    GameObject::Create("BackToMenu")->AddComponent<BackToMenu>();
                }
            }};
}

// The file is read when the prefab is made, not here. The builder creates the whole stage but
// returns only the object named BridgeSetup, or null when the file is faulty.
Prefab TemplateOf(const std::string& code) {
    return Prefab{"M" + code, [code]() -> GameObject* {
                      std::string error;
                      auto data = LoadStage(code, error);
                      if (!data) {
                          Log::Warning(error);
                          return nullptr;
                      }
                      BuildStageScene(*data);
                      return GameObject::Find("BridgeSetup");
                  }};
}

}  // namespace

// Checks only that the file exists; faulty content comes to light when the scene loads.
bool RegisterStage(const std::string& code) {
    if (!StageFileExists(code)) return false;
    SceneManager::RegisterSteps(code, StageSteps(code));
    return true;
}

void RegisterLoadedStage(const StageData& data) {
    // The scene owns a copy, so it can be loaded again after the caller's data is gone.
    auto copy = std::make_shared<StageData>(data);
    // The data is already read, so the first step is empty.
    SceneManager::RegisterSteps(data.code, {[] {}, [copy] { BuildStageScene(*copy); }});
}

namespace {

void RegisterTemplateScene() {
    SceneManager::Register("PrefMapInstantiate", [] {
        auto* inst = GameObject::Create("InstantiateMap")->AddComponent<InstantiateMap>();
        for (int l = 0; l < progress::kStagesPerMap; ++l) {
            const std::string code = progress::StageCode(progress::kMaps, l);
            if (StageFileExists(code)) inst->M16[static_cast<size_t>(l)] = TemplateOf(code);
        }
    });
}

}  // namespace

bool RegisterGameScene(const std::string& name) {
    // Lets LevelLoad register a scene by name when it needs one.
    LevelLoad::ensureScene = RegisterGameScene;
    if (name == "Menu") {
        RegisterMenuScene();
        return true;
    }
    if (name == "PrefMapInstantiate") {
        RegisterTemplateScene();
        return true;
    }
    if (name == kWarmUpStage) {
        // The warm-up is stage 1A with its own additions built on top.
        SceneManager::RegisterSteps(kWarmUpStage, StageSteps("1A", [] { BuildWarmUpStage(); }));
        return true;
    }
    auto stage = progress::ParseStage(name);
    // Map number kMaps exists only as templates, so its codes are turned down here even when their
    // files exist.
    return stage && stage->map < progress::kMaps && RegisterStage(name);
}

// Stages without a file are passed over, so gaps in a map do no harm.
void RegisterGameScenes() {
    RegisterGameScene("Menu");
    for (int m = 1; m < progress::kMaps; ++m)
        for (int l = 0; l < progress::kStagesPerMap; ++l) RegisterStage(progress::StageCode(m, l));
    RegisterGameScene("PrefMapInstantiate");
    RegisterGameScene(kWarmUpStage);
}

}  // namespace sw
