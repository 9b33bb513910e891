/*
 * Opens and closes the window and hands the chosen code to Localization, which switches the texts
 * and saves the choice.
 */
#include "shell/LanguageWindow.h"

#include "engine/core/Hierarchy.h"
#include "presentation/AudioManager.h"
#include "shell/Localization.h"
#include "shell/SettingsWindow.h"

namespace sw {

void LanguageWindow::Start() {
    if (!LanguageObject) LanguageObject = ChildOf(GameObject::Find("LanguageCanvas"), 0);
    if (!Audio) Audio = GameObject::Find("Audio");
    // Goes after Audio, from which it is read; a reference set beforehand is kept.
    if (!audioScript) audioScript = ComponentOf<AudioManager>(Audio);
}

void LanguageWindow::OpenLanguageWIndow() {
    if (LanguageObject) LanguageObject->SetActive(true);
    if (audioScript) audioScript->UpdateVolume();
    ClickSound();
}

void LanguageWindow::CloseLanguageWIndow() {
    if (LanguageObject) LanguageObject->SetActive(false);
}

void LanguageWindow::Choose(const std::string& code) {
    ClickSound();
    Localization::Choose(code);
}

}  // namespace sw
