#pragma once
// The language window: child 0 of "LanguageCanvas", one button per language. A press switches
// every text at once and keeps the choice.

#include "engine/core/Engine.h"

namespace sw {

class AudioManager;

class LanguageWindow : public Component {
  public:
    Ref<GameObject> LanguageObject;  // the window
    Ref<GameObject> Audio;
    Ref<AudioManager> audioScript;

    void Start() override;
    void OpenLanguageWIndow();
    void CloseLanguageWIndow();
    // The language button of `code`.
    void Choose(const std::string& code);
};

}  // namespace sw
