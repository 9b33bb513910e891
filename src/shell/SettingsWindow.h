#pragma once
// The settings window ("SettingsCanvas", child 0 the window) of the menu and the pause panel:
// brightness, bridge style, fog, volume and the way to the language window. Every choice is
// kept at once and applied to the open scene at once.
//
// BuildLanguageWindow makes "LanguageCanvas" (child 0 the window, one button per language) and
// BuildFirstLanguage the first launch's chooser, which asks once and never again.

#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class Image;
class Slider;

class SettingsWindow : public Component {
  public:
    Ref<GameObject> Window;
    std::vector<Ref<Image>> brightnessFaces;  // levels 0, 1, 2
    std::vector<Ref<Image>> styleFaces;       // classic, modern
    std::vector<Ref<Image>> fogFaces;         // off, on
    Ref<Slider> volume;

    void Open();
    void Close();
    bool IsOpen() const;

    void SetBrightness(int level);
    // The style buttons' values: 1 classic, 2 modern.
    void SetStyle(int value);
    void SetFog(bool on);
    void SetVolume(float volume);
    void OpenLanguages();

    void Update() override;
};

// Marks the button of the current language in its window.
class LanguageButtons : public Component {
  public:
    std::vector<std::pair<std::string, Ref<Image>>> faces;  // language code, button face
    void Update() override;
};

// The click of the scene's buttons: the stage's sounds, else the menu's.
void ClickSound();

GameObject* BuildSettingsWindow();
GameObject* BuildLanguageWindow();
GameObject* BuildFirstLanguage();

}  // namespace sw
