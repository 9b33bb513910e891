/*
 * Start turns the stage code held by GameControl into a template and places it at the origin; when
 * any step of that fails, control falls through to the warning and the menu.
 */
#include "progression/InstantiateMap.h"

#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "progression/GameControl.h"
#include "progression/SavedProgress.h"

namespace sw {

void InstantiateMap::Start() {
    control = GameControl::Instance();
    const std::string code = control ? control->KodeMap : "";
    auto stage = progress::ParseStage(code);
    // The map is checked before the letter is used, since M16 holds templates for map kMaps alone.
    if (stage && stage->map == progress::kMaps && M16[static_cast<size_t>(stage->letter)]) {
        if (Instantiate(M16[static_cast<size_t>(stage->letter)], Vec3{0, 0, 0}, Quat::Identity())) return;
    }
    Log::Warning("Stage '" + code + "' has no template in the shared scene; back to the menu");
    SceneManager::LoadScene("Menu");
}

void LoadScene::Load() {
    if (!SceneManager::LoadScene(sceneName)) Log::Warning("There is no scene '" + sceneName + "' to open");
}

}  // namespace sw
