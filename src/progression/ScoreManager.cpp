/*
 * Compares the stars of the current bridge with the stored ones and writes improvements. Start
 * caches the stored count in SavedStar, and the other steps compare against that copy, not the
 * store. SaveStar leaves the copy alone; Save3Star refreshes it at its end, so the gain has to be
 * worked out before that.
 */
#include "progression/ScoreManager.h"

#include "engine/core/Hierarchy.h"
#include "engine/prefs/PlayerPrefs.h"
#include "progression/SavedProgress.h"

namespace sw {

void ScoreManager::Start() {
    SavedStar = PlayerPrefs::GetInt(SceneName, 0);
    EventAnalitycsName = "Level" + SceneName;
    // These lookups go by child position, so reordering the canvas's children would pick other
    // objects.
    FinishDisp = ChildOf(GameObject::Find("D_CanvasDisp"), 3);
    GameObject* stars = ChildOf(FinishDisp, 5);
    StarObj2 = ChildOf(stars, 2);
    StarObj3 = ChildOf(stars, 3);
}

void ScoreManager::FinishStarDisp() {
    // The panel's first star is always shown.
    auto show = [](GameObject* go, bool on) {
        if (go) go->SetActive(on);
    };
    switch (CurrentStar) {
        case 1:
            show(StarObj2, false);
            show(StarObj3, false);
            break;
        case 2:
            show(StarObj2, true);
            show(StarObj3, false);
            break;
        case 3:
            show(StarObj2, true);
            show(StarObj3, true);
            break;
        default:
            break;
    }
}

void ScoreManager::PenambahanStar() {
    // With 1 saved and 3 earned the gain is 2; without an improvement the previous gain stays.
    if (SavedStar < CurrentStar) NilaiPenambahanStar = CurrentStar - SavedStar;
}

void ScoreManager::SaveStar() {
    if (progress::watchingReplay) return;
    if (SavedStar < CurrentStar) PlayerPrefs::SetInt(SceneName, CurrentStar);
}

void ScoreManager::Save3Star() {
    if (progress::watchingReplay) return;
    if (CurrentStar == 3) {
        PlayerPrefs::SetInt("3star" + SceneName, 1);
        // SavedStar still holds the count from before this run, even if SaveStar has already
        // written 3.
        if (SavedStar <= 2) Increase3StarCount = true;
        if (SavedStar == 3) Increase3StarCount = false;
    }
    SavedStar = PlayerPrefs::GetInt(SceneName, 0);
}

void ScoreManager::SaveTutorial() {
    if (progress::watchingReplay) return;
    PlayerPrefs::SetInt("Tutorial", 1);
}

}  // namespace sw
