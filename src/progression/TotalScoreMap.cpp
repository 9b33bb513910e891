#include "progression/TotalScoreMap.h"

#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "progression/LeaderboardMap.h"
#include "progression/ProcessDataAchievements.h"
#include "progression/SavedProgress.h"
#include "progression/ScoreManager.h"
#include "progression/ServiceOutbox.h"
#include "shell/Localization.h"
#include "shell/LocalizedText.h"
#include "stage/BridgeSetup.h"

namespace sw {

namespace {

int WholeScore(float score) {
    if (!std::isfinite(score)) return 0;
    return static_cast<int>(
        std::clamp(std::trunc(static_cast<double>(score)), double(INT_MIN), double(INT_MAX)));
}

// A partner on the finish panel (this object's parent) or on this object, made here when the
// panel has none.
template <class T>
T* PanelPartner(GameObject* self) {
    Transform* parent = self->transform.Parent();
    if (parent)
        if (auto* t = parent->gameObject->GetComponentInChildren<T>(true)) return t;
    if (auto* t = self->GetComponent<T>()) return t;
    return self->AddComponent<T>();
}

}  // namespace

void TotalScoreMap::FindPartners() {
    if (!leadermap) leadermap = PanelPartner<LeaderboardMap>(gameObject);
    if (!AchievScript) AchievScript = PanelPartner<ProcessDataAchievements>(gameObject);
}

void TotalScoreMap::Initilize() {
    ++runs_;
    FindPartners();

    // 1. The stage.
    GameObject* setupGo = GameObject::Find("BridgeSetup");
    Setup = setupGo ? setupGo->GetComponent<BridgeSetup>() : nullptr;
    GameObject* managerGo = GameObject::Find("MapSceneManager");
    NameStageNow = managerGo ? managerGo->GetComponent<ScoreManager>() : nullptr;
    if (NameStageNow) CurrentMap = NameStageNow->SceneName;
    const auto stage = progress::ParseStage(CurrentMap);
    NumberMap = stage ? std::to_string(stage->map) : "";
    Done(1);

    // 2. The run's score.
    NowScore = Setup ? WholeScore(Setup->ScoreDisp) : 0;
    Done(2);

    // 3. The boards of the stage's map.
    if (leadermap) {
        leadermap->LeaderMap = stage ? stage->map : 0;
        leadermap->ExcuteLeaderboard();
    }
    Done(3);

    if (!stage) {
        Log::Warning("Result: the stage code '" + CurrentMap + "' names no stage; nothing is saved");
        return;
    }
    LastScore = progress::StoredBestScore(CurrentMap);
    // Progress comes from bridges the player built: a run of the stage's own hint bridge shows
    // its result and saves nothing.
    if ((Setup && Setup->HintBridgeStanding()) || progress::watchingReplay) {
        PenambahanStar = 0;
        Incr3StarCount = false;
        if (GameObject* previous = GameObject::Find("PreviousScoreText"))
            if (auto* label = previous->GetComponent<Text>())
                ShowPhrase(label, Tr("Previous Score : {0}", LastScore));
        return;
    }

    PrefsTransaction group;
    progress::ServiceOutbox::BeginRun();

    // 4. Best score of the stage.
    if (NowScore > LastScore) PlayerPrefs::SetInt(progress::ScoreKey(CurrentMap), NowScore);
    Done(4);

    // 5. Total of the stage's own map.
    TotalScoreThisMap = progress::MapScoreSum(stage->map);
    if (leadermap) leadermap->CurrentScore = TotalScoreThisMap;
    PlayerPrefs::SetInt(progress::MapTotalKey(stage->map), TotalScoreThisMap);
    Done(5);

    // 6. Total of all maps.
    TotalScoreAllMap = progress::OverallScoreSum();
    if (leadermap) leadermap->TotalMapScore = TotalScoreAllMap;
    PlayerPrefs::SetInt(progress::kOverallTotalKey, TotalScoreAllMap);
    Done(6);

    // 7. The best before this run.
    if (GameObject* previous = GameObject::Find("PreviousScoreText"))
        if (auto* label = previous->GetComponent<Text>())
            ShowPhrase(label, Tr("Previous Score : {0}", LastScore));
    Done(7);

    // 8.
    if (AchievScript) {
        AchievScript->numberStage = NumberMap;
        AchievScript->NameStage = CurrentMap;
    }
    Done(8);

    // 9. Stars. A second finish in the same scene starts from no gain, so an earlier gain is
    // never reported twice.
    if (NameStageNow) {
        NameStageNow->NilaiPenambahanStar = 0;
        NameStageNow->Increase3StarCount = false;
        NameStageNow->PenambahanStar();
        NameStageNow->SaveStar();
        NameStageNow->Save3Star();
        NameStageNow->SaveTutorial();
        NameStageNow->PenambahanStar();
        Incr3StarCount = NameStageNow->Increase3StarCount;
        PenambahanStar = NameStageNow->NilaiPenambahanStar;
    }
    if (AchievScript) {
        AchievScript->Increas3StarCount = Incr3StarCount;
        AchievScript->penambahanStar = PenambahanStar;
    }
    Done(9);

    // 10. The totals, to the map's board and to the all-maps board.
    if (leadermap) {
        leadermap->OnAddScoreToLeaderBorad();
        leadermap->OnAddScoreToLeaderBorad_Total();
    }
    Done(10);

    // 11. Achievements.
    IntializeDataAchievement();
    Done(11);

    progress::ServiceOutbox::EndRun();
    if (!group.Commit())
        Log::Warning("Result: the run's progress is kept in memory until the settings file takes it");
    Done(12);
    progress::ServiceOutbox::Deliver();
}

void TotalScoreMap::IntializeDataAchievement() {
    if (!AchievScript) FindPartners();
    if (AchievScript) AchievScript->ExcuteAllOreder();
}

}  // namespace sw
