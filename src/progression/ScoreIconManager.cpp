#include "progression/ScoreIconManager.h"

#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Text.h"
#include "progression/GameControl.h"
#include "progression/ScoreManager.h"
#include "stage/BridgeSetup.h"

namespace sw {

namespace {
void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void ScoreIconManager::UpdataScore() {
    if (ScoreIcon < 0 || ScoreIcon > 3) return;
    Show(Star1, ScoreIcon >= 1);
    Show(Star2, ScoreIcon >= 2);
    Show(Star3, ScoreIcon >= 3);
}

void TextControl::OnEnable() {
    if (!_setup) _setup = FindObjectOfType<BridgeSetup>();
    if (NameStageDisp)
        if (Scene* s = SceneManager::GetActiveScene()) NameStageDisp->text = s->name;
    if (!_setup) return;
    if (ScoreDisp) ScoreDisp->text = "Score : " + FormatFloat(_setup->ScoreDisp);
    switch (static_cast<int>(_setup->TotalStar)) {
        case 1:
            Show(Star2, false);
            Show(Star3, false);
            break;
        case 2:
            Show(Star2, true);
            Show(Star3, false);
            break;
        case 3:
            Show(Star2, true);
            Show(Star3, true);
            break;
        default:
            break;
    }
}

void SaveManager::SaveNext() {
    if (countscript) countscript->CountadsRate();
    if (scorescript) scorescript->SaveStar();
}

}  // namespace sw
