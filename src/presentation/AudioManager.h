#pragma once
// The stage's sound effects: one effects source on "Audio" that each effect takes over, cutting
// off whatever played before. The volume comes from the pause panel's slider and is also handed
// to the engine loop and the ambient source.

#include <memory>

#include "engine/core/Engine.h"

namespace sw {

class AudioSource;
class AudioClip;
class Slider;

class AudioManager : public Component {
  public:
    Ref<AudioSource> Audio;              // the effects source
    std::shared_ptr<AudioClip> Destroy;  // a beam refused or removed
    std::shared_ptr<AudioClip> Create;   // a beam created
    std::shared_ptr<AudioClip> Button;
    std::shared_ptr<AudioClip> Delete;  // a beam tapped in delete mode
    std::shared_ptr<AudioClip> BreakMetal;
    std::shared_ptr<AudioClip> Tester;
    std::shared_ptr<AudioClip> EngineStart;  // not played
    Ref<Slider> Slide;
    // Effects volume: the slider's last value (full volume until a slider has been read).
    float FromSlide = 1;
    Ref<AudioSource> Other1;  // the engine loop
    Ref<AudioSource> Other2;  // the ambient sound
    float AdjustVol_Laut = 1;

    void ButtonClick();
    void CreateClick();
    void DeleteSound();
    void DestroyClick();
    void Break();
    void TesterCall();
    void UpdateVolume();

    // The scene's sound effects: the AudioManager on "Audio", else any in the scene; null in a
    // scene without sound.
    static AudioManager* OfScene();
    // The button-click sound of the scene's effects (the menu's click in the menu), when the
    // scene has sound.
    static void ClickInScene();

    void Awake() override;
    void Start() override;

  private:
    void PlayEffect(const std::shared_ptr<AudioClip>& effect);
};

}  // namespace sw
