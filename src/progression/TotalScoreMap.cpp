#include "progression/TotalScoreMap.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "progression/ScoreManager.h"
#include "shell/Localization.h"
#include "stage/BridgeSetup.h"

namespace sw {

void TotalScoreMap::Initilize() {
    ++runs_;
    GameObject* setupGo = GameObject::Find("BridgeSetup");
    Setup = setupGo ? setupGo->GetComponent<BridgeSetup>() : nullptr;
    GameObject* managerGo = GameObject::Find("MapSceneManager");
    NameStageNow = managerGo ? managerGo->GetComponent<ScoreManager>() : nullptr;
    if (NameStageNow) CurrentMap = NameStageNow->SceneName;
    NumberMap = CurrentMap.substr(0, 1);
    NowScore = Setup ? static_cast<int>(Setup->ScoreDisp) : 0;
    LastScore = PlayerPrefs::GetInt("score" + CurrentMap, 0);
    if (GameObject* previous = GameObject::Find("PreviousScoreText"))
        if (auto* label = previous->GetComponent<Text>())
            label->text = Tr("Previous Score : ") + std::to_string(LastScore);
    // Progress comes from bridges the player built: a run of the stage's own hint bridge shows
    // its result and saves nothing.
    if (Setup && Setup->HintBridgeStanding()) {
        PenambahanStar = 0;
        Incr3StarCount = false;
        return;
    }

    // Best score of the stage.
    if (NowScore > LastScore) PlayerPrefs::SetInt("score" + CurrentMap, NowScore);

    // Totals of the map and of all maps.
    TotalScoreThisMap = 0;
    for (char letter = 'A'; letter <= 'H'; ++letter)
        TotalScoreThisMap += PlayerPrefs::GetInt("score" + NumberMap + letter, 0);
    PlayerPrefs::SetInt("scoremap" + NumberMap, TotalScoreThisMap);
    TotalScoreAllMap = 0;
    for (int map = 1; map <= 5; ++map) TotalScoreAllMap += PlayerPrefs::GetInt("scoremap" + std::to_string(map), 0);
    PlayerPrefs::SetInt("totalscoremap", TotalScoreAllMap);

    if (NameStageNow) {
        NameStageNow->PenambahanStar();
        NameStageNow->SaveStar();
        NameStageNow->Save3Star();
        NameStageNow->SaveTutorial();
        NameStageNow->PenambahanStar();
        Incr3StarCount = NameStageNow->Increase3StarCount;
        PenambahanStar = NameStageNow->NilaiPenambahanStar;
    }
}

}  // namespace sw
