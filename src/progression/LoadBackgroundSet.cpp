/*
 * Turns the code of the stage being opened into a number from 1 to 8 and puts the picture of that
 * number on the loading screen. Start takes the code from the scene's loader, then either shows
 * the early cover for a while or just sets the picture. The static PreviousLevel carries a scene
 * name from one instance to the next, which is how Start and EarlyLoad recognise an arrival from
 * the menu.
 */
#include "progression/LoadBackgroundSet.h"

#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "progression/LevelLoad.h"
#include "progression/SavedProgress.h"
#include "progression/ScoreManager.h"

namespace sw {

std::string LoadBackgroundSet::PreviousLevel;

namespace {
// The stage's loader, or in the menu the menu's.
LevelLoad* Loader() {
    if (auto* l = ComponentOf<LevelLoad>(GameObject::Find("MapSceneManager"))) return l;
    return ComponentOf<LevelLoad>(GameObject::Find("LoadSceneManager"));
}
}  // namespace

void LoadBackgroundSet::FromCode(const std::string& code) {
    LevelNameLast = code;
    // The letter is the code's last character, whatever the length of its map number.
    NameMap = code.empty() ? "" : code.substr(code.size() - 1);
    NameMapCorrection();
}

void LoadBackgroundSet::NameMapCorrection() {
    // "12C" arrives here as "C" and gives 'C' - 'A' + 1 = 3.
    if (NameMap.size() == 1 && NameMap[0] >= 'A' && NameMap[0] <= 'H') NumberMap = NameMap[0] - 'A' + 1;
}

void LoadBackgroundSet::ShowPicture() {
    // NumberMap starts at 0, so until a usable letter has been seen the image keeps the sprite it
    // already has.
    if (!BaseImage || NumberMap < 1 || NumberMap > 8) return;
    if (auto& s = img[static_cast<size_t>(NumberMap - 1)]) BaseImage->sprite = s;
}

void LoadBackgroundSet::Start() {
    if (Scene* s = gameObject->GetScene()) scene_ = s->name;
    Log::Write(PreviousLevel);
    if (LevelLoad* loader = Loader()) FromCode(loader->MapLoad);
    Sorry = PlayerPrefs::GetInt(progress::kSorryKey, 0);
    if (Early) {
        EarlyLoad();
        // The delayed call holds its own reference to the cover, so it can test that the object
        // still exists.
        Ref<GameObject> cover = ParentsObj;
        Invoke(
            [cover] {
                if (cover) cover->SetActive(false);
            },
            CoverSeconds, "HideCover");
    } else {
        NonEarlyLoad();
    }
    if (Sorry == 1) {
        const bool fromMenu = PreviousLevel == "Menu";
        if ((!fromMenu && !isMainMenu) || (fromMenu && !Early))
            if (Apologize) Apologize->SetActive(true);
    } else if (Apologize) {
        Apologize->SetActive(false);
    }
}

void LoadBackgroundSet::EarlyLoad() {
    if (auto* manager = ComponentOf<ScoreManager>(GameObject::Find("MapSceneManager")))
        FromCode(manager->SceneName);
    // Arriving from the menu overrides the letter: even "12C" then shows picture 1.
    if (PreviousLevel == "Menu") NumberMap = 1;
    ShowPicture();
}

void LoadBackgroundSet::NonEarlyLoad() {
    if (LevelLoad* loader = Loader()) FromCode(loader->MapLoad);
    ShowPicture();
}

void LoadBackgroundSet::OnDestroy() {
    PreviousLevel = scene_;
}

}  // namespace sw
