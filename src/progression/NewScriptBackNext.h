#pragma once
// The finish panel's navigation: Next goes on to the next stage (after a second, while the
// button says so), or to the menu; Back returns to the bridge; and the counters the rating
// prompts and the advertising read.

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class LevelLoad;
class ScoreManager;
class CountAdsRate;
class Text;
class Button;
class NewPower;
class Lerper2;

class NewScriptBackNext : public Component {
  public:
    Ref<Component> sharesetup;
    Ref<GameObject> mapScene;
    Ref<LevelLoad> level;
    Ref<ScoreManager> score;
    Ref<CountAdsRate> countads;
    Ref<Text> txt;          // the Next button's label
    Ref<Button> txtbutton;  // the Next button
    Ref<GameObject> RateObj;
    Ref<Button> BackButton;  // the panel's own back-to-building control
    Ref<GameObject> Adsbackground;
    Ref<Text> AdsbackgroundText;
    int CountingFinish = 0;
    int MaxCount_Ads = 0;
    int CountingAdsInter = 0;
    bool GotoMenu = false;

    void Start() override;
    void CountFinish();
    void NextSceneAds();
    void NextSceneAdsMenu();
    void SuccesLoadScene();
    void LoadLevel();
    void LoadLevel2();
    void FailedLoadScene();
    void CallBackButton();
    void OffFinished();
    void saveStar();
    void OpenRate();
    void OpenReview();
    void CountadsRate();
};

}  // namespace sw
