/*
 * Drives the stage buttons, which show a stage's title, stored stars and preview and pass its code
 * on through LevelLoad::MapLoad. ParentMapControl and ParentMapControl_inGame each join a map
 * number and a letter into ThisMap, the key for everything they show. Their ConfirmLoad sets the
 * code first and then invokes another button's click action. InvokeNext forwards a click to the
 * in-game control two levels above it.
 */
#include "progression/StageButtons.h"

#include "engine/core/Hierarchy.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SwipeMenu.h"
#include "engine/ui/Text.h"
#include "progression/LevelLoad.h"
#include "progression/MapPanel.h"
#include "progression/SavedProgress.h"
#include "progression/ScoreIconManager.h"
#include "shell/LocalizedText.h"

namespace sw {

namespace {

void ShowStars(ScoreIconManager* icons, int stars) {
    if (!icons) return;
    icons->ScoreIcon = stars;
    icons->UpdataScore();
}

// Hides (or shows again) child 0 of every other stage button tagged "ParentsMap".
void OtherParents(GameObject* self, bool show) {
    for (GameObject* go : GameObject::FindGameObjectsWithTag("ParentsMap"))
        if (go != self)
            if (GameObject* c = ChildOf(go, 0)) c->SetActive(show);
}


// Looked up afresh on each call; callers test for null before using it.
LevelLoad* StageLoader() {
    return ComponentOf<LevelLoad>(GameObject::Find("MapSceneManager"));
}

}  // namespace

void ParentMapControl::Start() {
    if (!LevelManager) LevelManager = ComponentOf<LevelLoad>(GameObject::Find("LoadSceneManager"));
    // Map "12" and letter "C" give "12C". This has to precede UpdateData, which reads the stars
    // under that code.
    if (ParentMapScript) ThisMap = ParentMapScript->NumberMap + InputMapCode;
    // Picks the sprite that UpdateData then puts on the preview image, so it runs first.
    PreveiewImage();
    UpdateData();
}

void ParentMapControl::PreveiewImage() {
    if (!ParentMapScript || InputMapCode.size() != 1) return;
    // 'A' gives index 0 and 'H' gives 7; any other character leaves the sprite as it was.
    const int l = InputMapCode[0] - 'A';
    if (l >= 0 && l < 8) PreviewSprite = ParentMapScript->PreviewSprite[static_cast<size_t>(l)];
}

void ParentMapControl::UpdateData() {
    CurrentStar = progress::StoredStars(ThisMap);
    ShowPhrase(TitleText, Tr("MAP {0}", ThisMap));
    if (ButtonText) ButtonText->text = ThisMap;
    ShowStars(StarManage, CurrentStar);
    if (PreviewObject && PreviewSprite) PreviewObject->sprite = PreviewSprite;
}

void ParentMapControl::DeleteOtherParents() {
    OtherParents(gameObject, false);
    ConfirmMap();
}

void ParentMapControl::ReopenOtherParents() {
    OtherParents(gameObject, true);
}

void ParentMapControl::ConfirmMap() {
    // Outside a game the choice is not recorded here; ConfirmLoad writes it to LevelManager
    // instead.
    if (!IsinGame) return;
    if (LevelLoad* l = StageLoader()) l->MapLoad = ThisMap;
}

void ParentMapControl::ConfirmLoad() {
    // The release that ends a swipe of the carousel must not count as choosing the stage.
    if (carousel && carousel->Swiped()) return;
    if (IsinGame) {
        ConfirmMap();
        if (NextButton) NextButton->onClick.Invoke();
        return;
    }
    // Set before the click action is invoked, so its handlers already find the new code.
    if (LevelManager) LevelManager->MapLoad = ThisMap;
    if (!ByPassLoad) ByPassLoad = ComponentOf<Button>(GameObject::Find("ByPassMaterial_LoadLevel"));
    if (ByPassLoad) ByPassLoad->onClick.Invoke();
}

void ParentMapControl_inGame::Start() {
    // The finish panel's Next (the panel may be hidden under the browser).
    if (!NextButton)
        NextButton =
            ComponentOf<Button>(FindDescendant(ChildOf(GameObject::Find("D_CanvasDisp"), 3), "FinishNext"));
    if (number_Map) ThisMap = number_Map->NumberMap + InputMapCode;
    UpdateData();
    ColorIconMap();
}

void ParentMapControl_inGame::UpdateData() {
    CurrentStar = progress::StoredStars(ThisMap);
    ShowPhrase(TitleText, Tr("MAP {0}", ThisMap));
    if (ButtonText) ButtonText->text = ThisMap;
    ShowStars(StarManage, CurrentStar);
    if (PreviewObject && PreviewSprite) PreviewObject->sprite = PreviewSprite;
}

void ParentMapControl_inGame::ColorIconMap() {
    // One stored star is enough for the passed colour. UpdateData does not touch this tint, so
    // after the star count changes this has to be called again.
    if (ColorMap) ColorMap->color = progress::StoredStars(ThisMap) > 0 ? kPassedColor : kUnpassedColor;
}

void ParentMapControl_inGame::DeleteOtherParents() {
    // Unlike the method of the same name in ParentMapControl, this only hides the others and does
    // not choose the stage.
    OtherParents(gameObject, false);
}

void ParentMapControl_inGame::ReopenOtherParents() {
    OtherParents(gameObject, true);
}

void ParentMapControl_inGame::ConfirmMap() {
    if (LevelLoad* l = StageLoader()) l->MapLoad = ThisMap;
}

void ParentMapControl_inGame::ConfirmLoad() {
    ConfirmMap();
    if (NextButton) NextButton->onClick.Invoke();
}

void Number_Map::Start() {
    LoadScriptManager = StageLoader();
}

void Number_Map::BackMenu() {
    if (LoadScriptManager) LoadScriptManager->LoadLevel();
}

void InvokeNext::Start() {
    // A target that is already set is kept; otherwise the search climbs exactly two parents, and
    // if either is missing StartNext does nothing.
    if (target) return;
    Transform* up = transform->Parent();
    up = up ? up->Parent() : nullptr;
    if (up) target = up->gameObject->GetComponent<ParentMapControl_inGame>();
}

void InvokeNext::StartNext() {
    if (target) target->ConfirmLoad();
}

}  // namespace sw
