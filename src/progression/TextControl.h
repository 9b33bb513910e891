#pragma once
// Result labels. TextControl, whenever its object becomes visible, shows the stage's name and
// "Score : " with the controller's score, and the second and third star by the current rating.
// ScoreIconManager shows a group of three stars for a stored star count (0 to 3; any other
// value changes nothing).

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
class Text;

class TextControl : public Component {
  public:
    Ref<Text> NameStageDisp;
    Ref<Text> ScoreDisp;
    Ref<BridgeSetup> _setup;
    Ref<GameObject> Star2;
    Ref<GameObject> Star3;

    void Refresh();
    void OnEnable() override;
};

class ScoreIconManager : public Component {
  public:
    Ref<GameObject> Star1;
    Ref<GameObject> Star2;
    Ref<GameObject> Star3;
    int ScoreIcon = 0;

    void UpdataScore();
};

}  // namespace sw
