#pragma once
// The stage loader, one in the menu ("LoadSceneManager") and one in every stage
// ("MapSceneManager"): loads the next or the chosen stage, the map or the menu in the
// background behind the loading screen, whose bar and percentage follow the load. In a stage
// it works out the next stage of the same map from the stage's code (by its whole map number:
// "12C" goes on to "12D"; after H the scene's own destination stays).
//
// Stages of map 16 are built from templates in the shared scene "PrefMapInstantiate"; every
// load of one goes there with the code carried by the session's GameControl.

#include <functional>
#include <string>

#include "engine/core/Engine.h"

namespace sw {

class Slider;
class Text;
class GameControl;
class ScoreManager;

class LevelLoad : public Component {
  public:
    Ref<GameObject> loadingScreen;
    Ref<Slider> progressSlider;
    Ref<Text> progressText;
    std::string MapLoad;   // the scene to load next
    std::string MapLoad2;  // in a stage: the back-to-map destination
    std::string MenuLoad;
    bool InsideMap = false;
    Ref<GameObject> Bridge;
    Ref<GameObject> StyleDisp;
    Ref<GameControl> control;
    bool MapPrefabs = false;
    Ref<ScoreManager> score;
    std::string MapLoadChoose;

    void Awake() override;
    void Start() override;
    void MapLoadName();
    // Back to the map (in a stage) or on to the chosen stage (in the menu).
    void LoadLevel();
    // The next (or chosen) stage.
    void LoadLevel2();
    void LoadMenu();
    void LoadLevelChooese();

    // Whether a load this loader started is under way.
    bool Loading() const { return loading_; }
    // Shows a load's reported progress (0 .. 0.9 while building) on the bar and as a percentage.
    void ShowProgress(float reported);
    // Whether a stage is built from a template in "PrefMapInstantiate" (map 16's stages).
    static bool BuiltFromTemplate(const std::string& code);
    // Registers a game scene that is not registered yet (a stage opened on its own has only
    // itself); true when `name` is registered afterwards. Set by the scene builders.
    static inline std::function<bool(const std::string& name)> ensureScene;

  private:
    // Loads `name` (a scene, or a stage code) in the background; a second load while one runs
    // is ignored, and an unknown scene is logged and leaves everything as it is.
    void Open(const std::string& name);
    Routine LoadAsync(std::string scene);
    bool loading_ = false;
};

}  // namespace sw
