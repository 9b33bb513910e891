/*
 * Handles the ways out of the finish panel. Start looks up the loader, the score and the rating
 * counter on "MapSceneManager" and reads the saved counts. Both Next entries end in
 * SuccesLoadScene, which blocks the button and then opens the menu at once or the next stage a
 * second later. CallBackButton loads nothing: it clears the finished flags so that building can go
 * on.
 */
#include "progression/NewScriptBackNext.h"

#include "camera/Lerper2.h"
#include "engine/core/Hierarchy.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/GameControl.h"
#include "progression/LevelLoad.h"
#include "progression/SavedProgress.h"
#include "progression/ScoreManager.h"
#include "shell/LocalizedText.h"
#include "vehicles/NewPower.h"

namespace sw {

void NewScriptBackNext::Start() {
    mapScene = GameObject::Find("MapSceneManager");
    // References that are already set are kept; the lookup fills only empty ones.
    if (!level) level = ComponentOf<LevelLoad>(mapScene);
    if (!score) score = ComponentOf<ScoreManager>(mapScene);
    if (!countads) countads = ComponentOf<CountAdsRate>(mapScene);
    CountingFinish = PlayerPrefs::GetInt(progress::kCountReviewKey, 0);
    MaxCount_Ads = PlayerPrefs::GetInt(progress::kMaxCountAdsInterKey, 0);
    CountingAdsInter = PlayerPrefs::GetInt(progress::kCountAdsInterKey, 0);
}

// Adds to the values Start has read. Called before Start, it would count from 0 and overwrite the
// saved totals.
void NewScriptBackNext::CountFinish() {
    ++CountingFinish;
    ++CountingAdsInter;
    PlayerPrefs::SetInt(progress::kCountReviewKey, CountingFinish);
    PlayerPrefs::SetInt(progress::kCountAdsInterKey, CountingAdsInter);
}

void NewScriptBackNext::NextSceneAds() {
    SuccesLoadScene();
}

void NewScriptBackNext::NextSceneAdsMenu() {
    // Must be set before the call, since SuccesLoadScene reads it to choose between menu and
    // stage.
    GotoMenu = true;
    NextSceneAds();
}

void NewScriptBackNext::SuccesLoadScene() {
    ShowPhrase(txt, Tr("Preparing Next Stage"));
    if (txtbutton) txtbutton->interactable = false;  // one load at a time
    if (Adsbackground) Adsbackground->SetActive(true);
    ShowPhrase(AdsbackgroundText, Tr("Preparing Next Stage..."));
    if (GotoMenu) {
        if (level) level->LoadMenu();
        return;
    }
    // The wait runs on the stage's loader, which stays up while the finish panel may be covered
    // by the map browser that chose the stage.
    Ref<NewScriptBackNext> self(this);
    // Without a loader the timer runs on this component, and LoadLevel then only hides the
    // background.
    Component* host = level ? static_cast<Component*>(level.get()) : this;
    // The host can outlive this panel, so the callback tests its reference before using it.
    host->Invoke(
        [self] {
            if (self) self->LoadLevel();
        },
        1, "LoadLater");
}

void NewScriptBackNext::LoadLevel() {
    if (level) level->LoadLevel2();
    if (Adsbackground) Adsbackground->SetActive(false);
}

// Goes to the menu, unlike the loader's method of the same name, which LoadLevel calls for the
// next stage.
void NewScriptBackNext::LoadLevel2() {
    if (level) level->LoadMenu();
    if (Adsbackground) Adsbackground->SetActive(false);
}

// Gives the Next button back its label and its clicks, both taken away by SuccesLoadScene.
void NewScriptBackNext::FailedLoadScene() {
    ShowPhrase(txt, Tr("Next Stage"));
    if (txtbutton) txtbutton->interactable = true;
}

void NewScriptBackNext::CallBackButton() {
    if (auto* flight = FindObjectOfType<Lerper2>(true)) {
        // Both flags are cleared before the button's own handlers run.
        flight->FinishDisp = false;
        flight->FinishDisp2 = false;
    }
    if (BackButton) BackButton->onClick.Invoke();
    Invoke([this] { OffFinished(); }, 1, "OffFinished");
}

void NewScriptBackNext::OffFinished() {
    for (NewPower* p : FindObjectsOfType<NewPower>(true)) p->Finished = false;
}

void NewScriptBackNext::saveStar() {
    if (score) score->SaveStar();
}

void NewScriptBackNext::OpenRate() {
    if (RateObj) RateObj->SetActive(true);
}

void NewScriptBackNext::OpenReview() {
    PlayerPrefs::SetInt(progress::kCountReviewKey, 0);
}

void NewScriptBackNext::CountadsRate() {
    if (countads) countads->CountadsRate();
}

}  // namespace sw
