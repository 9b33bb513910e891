#include "shell/FirstLanguage.h"

#include "engine/prefs/PlayerPrefs.h"
#include "presentation/AudioManager.h"
#include "progression/SavedSettings.h"
#include "shell/Localization.h"
#include "shell/SettingsWindow.h"

namespace sw {

void FirstLanguage::Start() {
    if (PlayerPrefs::GetInt(settings::kLanguageKey) == 1) gameObject->SetActive(false);
}

void FirstLanguage::confirm() {
    ClickSound();
    // What the chooser shows is what the player confirms, even if it was only the desktop's.
    Localization::Choose(Localization::Current());
    PlayerPrefs::SetInt(settings::kLanguageKey, 1);
    gameObject->SetActive(false);
}

}  // namespace sw
