#include "shell/SingleBar.h"

#include <cmath>

#include "engine/core/Hierarchy.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "presentation/Audio_RealButton2.h"
#include "progression/SavedProgress.h"
#include "stage/BridgeSetup.h"

namespace sw {

void SingleBar::Start() {
    // The stage builder may have wired them already.
    if (!Bar)
        Bar = isColorForce ? ChildOf(ChildOf(GameObject::Find("1N_CanvasButton2"), 2), 0)
                           : ChildOf(GameObject::Find("Run"), 0);
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
    Check = 0;
    shownActive_ = Active = false;
    // The stress view stays as the player left it, from stage to stage and between sessions.
    if (isColorForce && PlayerPrefs::GetInt(kStressViewKey, 0) == 1) Check = 1;
    savedOn_ = IsOn();
}

void SingleBar::Call() {
    // The engine loop reads the state before the press: off means the traffic is about to go.
    if (StartVehicle)
        if (Audio_RealButton2* audio = Audio_RealButton2::OfScene()) audio->ExcuteSemi_Audio();
    Check += 1;
}

bool SingleBar::IsOn() const {
    return std::fmod(Check, 2.0f) == 1.0f;
}

void SingleBar::Switch(bool on) {
    if (IsOn() != on) Call();
    Active = on;
    shownActive_ = on;
}

void SingleBar::Update() {
    // Code that wrote Active since the last frame switched the toggle.
    if (Active != shownActive_ && Active != IsOn()) {
        Active = IsOn();
        Call();
    }
    // A replay's presses are its own.
    if (StartVehicle && Setup && Setup->OnOff2 && !progress::watchingReplay &&
        Input::GetKeyDown(KeyCode::Space))
        Call();

    const bool on = IsOn();
    if (Bar) Bar->SetActive(on);
    Active = on;
    if (!StartVehicle && Setup) Setup->Color = on;
    if (isColorForce && on != savedOn_) {
        savedOn_ = on;
        PlayerPrefs::SetInt(kStressViewKey, on ? 1 : 0);
    }
    // The start control is only on while a test runs.
    if (StartVehicle && Setup && !Setup->OnOff2) Check = 0;
    shownActive_ = Active;
    if (Text* caption = Caption) {
        const std::string want = (IsOn() ? onText : offText).str();
        if (!want.empty() && caption->text != want) caption->text = want;
    }
}

}  // namespace sw
