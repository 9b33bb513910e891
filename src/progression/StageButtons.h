#pragma once
// The stage buttons of the map panels: in the menu a press opens the stage through the menu's
// loader; in the finish panel's map browser it sets the stage's loader on the chosen stage and
// presses Next. Each shows its code, its preview picture, its best stars and whether it has
// been passed.

#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace sw {

class Text;
class Image;
class Button;
class LevelLoad;
class ButtonColor;
class ScoreIconManager;
class SwipeMenu;
struct Sprite;

class ParentMapControl : public Component {
  public:
    std::string InputMapCode;  // the letter
    std::string ThisMap;       // the stage code
    Ref<Text> TitleText;
    Ref<Text> ButtonText;
    std::shared_ptr<Sprite> PreviewSprite;
    Ref<Image> PreviewObject;
    int CurrentStar = 0;
    Ref<ScoreIconManager> StarManage;
    Ref<LevelLoad> LevelManager;
    bool IsinGame = false;
    Ref<LevelLoad> level;
    Ref<GameObject> mapScene;
    Ref<Button> NextButton;
    Ref<ButtonColor> ParentMapScript;
    Ref<Button> ByPassLoad;
    // A press that was a swipe of this carousel is not a choice.
    Ref<SwipeMenu> carousel;

    void Start() override;
    void PreveiewImage();
    void UpdateData();
    void DeleteOtherParents();
    void ReopenOtherParents();
    void ConfirmMap();
    void ConfirmLoad();
};

class Number_Map;

class ParentMapControl_inGame : public Component {
  public:
    std::string InputMapCode;
    std::string ThisMap;
    Ref<Text> TitleText;
    Ref<Text> ButtonText;
    std::shared_ptr<Sprite> PreviewSprite;
    Ref<Image> PreviewObject;
    int CurrentStar = 0;
    Ref<ScoreIconManager> StarManage;
    Ref<LevelLoad> LevelManager;
    Ref<GameObject> mapScene;
    Ref<Number_Map> number_Map;
    Ref<Image> ColorMap;
    Ref<Button> NextButton;  // the finish panel's Next

    void Start() override;
    void UpdateData();
    void ColorIconMap();
    void DeleteOtherParents();
    void ReopenOtherParents();
    void ConfirmMap();
    void ConfirmLoad();
};

// The map number of an in-stage panel.
class Number_Map : public Component {
  public:
    std::string NumberMap;
    Ref<LevelLoad> LoadScriptManager;

    void Start() override;
    void BackMenu();
};

// Runs the choice of the in-stage stage button two levels up (for animation or button events).
class InvokeNext : public Component {
  public:
    Ref<ParentMapControl_inGame> target;
    void Start() override;
    void StartNext();
};

}  // namespace sw
