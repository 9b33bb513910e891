/*
 * Works out from the saved stars and the tutorial flag which stage buttons can be used and how
 * they look. The progress and tutorial locks each write their own flag into the one
 * StageButtonState of a button, and Apply combines the flags after each write, so the result does
 * not depend on which lock starts first. The stage codes they compare are built in ButtonColor's
 * Awake.
 */
#include "progression/MapPanel.h"

#include "engine/core/Hierarchy.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/SavedProgress.h"

namespace sw {

namespace {
bool TutorialDone() {
    return PlayerPrefs::GetInt(progress::kTutorialKey, 0) == 1;
}
}  // namespace

void ButtonColor::Awake() {
    // NumberMap "12" gives "12A" to "12H".
    for (int l = 0; l < 8; ++l) MapKode[static_cast<size_t>(l)] = NumberMap + static_cast<char>('A' + l);
    DoubleDigitMap = NumberMap.size() == 2;
}

void ButtonColor::UpdateStar() {
    // A count outside 0 to 3 leaves the star icons as they were.
    if (CurrentStar < 0 || CurrentStar > 3) return;
    ShowObject(Star1, CurrentStar >= 1);
    ShowObject(Star2, CurrentStar >= 2);
    ShowObject(Star3, CurrentStar >= 3);
}

void StageButtonState::Apply() {
    const bool open = Open();
    if (button) button->interactable = open;
    if (label) label->color.a = open ? 1.0f : 0.5f;
    // A stage that does not exist yet says so instead of showing a lock.
    ShowObject(lockIcon, available && !open);
}

// Whichever lock asks first creates the state; later ones get the same object. The label is looked
// for on child 0.
StageButtonState* StageButtonState::Of(GameObject* go) {
    if (!go) return nullptr;
    if (auto* s = go->GetComponent<StageButtonState>()) return s;
    auto* s = go->AddComponent<StageButtonState>();
    s->button = go->GetComponent<Button>();
    if (GameObject* first = ChildOf(go, 0)) s->label = first->GetComponent<Text>();
    return s;
}

void ColorButtonMap::Start() {
    if (ParentMap) MapTitle = ParentMap->NumberMap + ThisCodeMap;
    if (!image) image = GetComponent<Image>();
    if (image) image->color = progress::StoredStars(MapTitle) > 0 ? kPassedColor : kUnpassedColor;
}

void InteractableButton::Start() {
    // Kode 3 is stage D and consults MapKode[2], the code of stage C. Stage A has no predecessor
    // in its own panel and takes KodeOnlyA.
    if (Kode == 0 || !BaseButton)
        KodeMap = KodeOnlyA;
    else
        KodeMap = BaseButton->MapKode[static_cast<size_t>(Kode - 1)];
    StageButtonState* state = StageButtonState::Of(gameObject);
    // Locks compare stage codes of the whole map number: stars on "10H" open nothing but "11A".
    state->progressOpen = KodeMap.empty() || progress::StoredStars(KodeMap) > 0;
    state->Apply();
}

void LockControl::Start() {
    TotalStar = progress::TotalStars();
    if (InputText) InputText->text = std::to_string(TotalStar);
    if (MinimumText) MinimumText->text = "/" + std::to_string(minimumStar);
    // The comparison is strict: with a minimum of 10, the tenth star hides the lock.
    ShowObject(gameObject, TotalStar < minimumStar);
}

void LockTutorial::Start() {
    const bool done = TutorialDone();
    for (auto& m : Map) {
        if (!m) continue;
        StageButtonState* state = StageButtonState::Of(m);
        state->tutorialOpen = done;
        state->Apply();
        ShowObject(ChildOf(m, 1), !done);
    }
}

void LockTutorial2::Start() {
    const bool done = TutorialDone();
    for (auto& o : lockObject) ShowObject(o, !done);
    for (auto& b : lockButton)
        if (b) b->SetEnabled(done);
}

}  // namespace sw
