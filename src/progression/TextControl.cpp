/*
 * Copies the stage controller's score and rating, or a stored star count, into labels and star
 * icons. Values are read only when a refresh is asked for, so later changes need another call.
 */
#include "progression/TextControl.h"

#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Text.h"
#include "shell/Localization.h"
#include "stage/BridgeSetup.h"

namespace sw {

void TextControl::OnEnable() {
    Refresh();
}

void TextControl::Refresh() {
    if (!_setup) _setup = FindObjectOfType<BridgeSetup>(true);
    if (NameStageDisp)
        if (Scene* scene = SceneManager::GetActiveScene()) NameStageDisp->text = scene->name;
    BridgeSetup* s = _setup;
    // Without a controller the stage name is still set, but score and stars keep what they showed.
    if (!s) return;
    if (ScoreDisp) ScoreDisp->text = Tr("Score : ") + FormatFloat(s->ScoreDisp);
    // A rating outside 1 to 3 matches no branch and leaves both icons as they were.
    const int stars = static_cast<int>(s->TotalStar);
    if (stars == 1) {
        ShowObject(Star2, false);
        ShowObject(Star3, false);
    } else if (stars == 2) {
        ShowObject(Star2, true);
        ShowObject(Star3, false);
    } else if (stars == 3) {
        ShowObject(Star2, true);
        ShowObject(Star3, true);
    }
}

void ScoreIconManager::UpdataScore() {
    if (ScoreIcon < 0 || ScoreIcon > 3) return;
    ShowObject(Star1, ScoreIcon >= 1);
    ShowObject(Star2, ScoreIcon >= 2);
    ShowObject(Star3, ScoreIcon >= 3);
}

}  // namespace sw
