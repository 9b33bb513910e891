/*
 * Plays short effects through one shared source and keeps the scene's other sources at the
 * player's volume. Awake fills in missing clips and the source, then Start looks for the slider
 * and calls UpdateVolume, which stores the level in FromSlide. Effects read that stored level, not
 * the slider.
 */
#include "presentation/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Hierarchy.h"
#include "engine/ui/Slider.h"
#include "presentation/AudioMenu.h"
#include "presentation/AudioSemiLoop.h"
#include "progression/SavedSettings.h"

namespace sw {

AudioManager* AudioManager::OfScene() {
    if (auto* named = ComponentOf<AudioManager>(GameObject::Find("Audio"))) return named;
    return FindObjectOfType<AudioManager>();
}

void AudioManager::Awake() {
    // The game ships no sound files: a stage that sets no clip gets the synthesised one.
    if (!Destroy) Destroy = SoundSynth::Refuse();
    if (!Create) Create = SoundSynth::Create();
    if (!Button) Button = SoundSynth::Click();
    if (!Delete) Delete = SoundSynth::Delete();
    if (!BreakMetal) BreakMetal = SoundSynth::MetalBreak();
    if (!Tester) Tester = SoundSynth::Click();
    if (!Audio) Audio = GetComponent<AudioSource>();
    if (!Audio) {
        Audio = gameObject->AddComponent<AudioSource>();
        Audio->playOnAwake = false;
    }
}

void AudioManager::Start() {
    if (!Slide) {
        // The slider is found by child position, so reordering the children under "D_CanvasDisp"
        // breaks this lookup and the kept volume is used instead.
        GameObject* holder = ChildOf(ChildOf(ChildOf(ChildOf(GameObject::Find("D_CanvasDisp"), 2), 0), 3), 0);
        if (holder) Slide = holder->GetComponent<Slider>();
    }
    UpdateVolume();
}

void AudioManager::UpdateVolume() {
    // Without the pause panel's slider (the menu) the kept volume applies.
    const float v = Slide ? Slide->Value() : settings::Volume();
    // The effects source itself is not touched here; it takes the new level with the next effect
    // that sets its volume.
    FromSlide = v;
    if (Other1) {
        Other1->volume = v;
        // The loop copies volume_current to its source whenever the engine starts, so setting only
        // the source would be undone then.
        if (auto* loop = Other1->GetComponent<AudioSemiLoop>()) loop->volume_current = v;
    }
    if (Other2) Other2->volume = v * AdjustVol_Laut;
}

void AudioManager::PlayEffect(const std::shared_ptr<AudioClip>& effect) {
    if (!Audio) return;
    Audio->clip = effect;
    Audio->Play();
}

void AudioManager::ClickInScene() {
    if (AudioManager* audio = OfScene())
        audio->ButtonClick();
    else if (auto* menu = FindObjectOfType<AudioMenu>())
        menu->ButtonClick();  // the menu has its own click
}

void AudioManager::ButtonClick() {
    PlayEffect(Button);
    // Set on each effect because the source is shared and Break leaves it at a lower level.
    if (Audio) Audio->volume = FromSlide;
}

void AudioManager::CreateClick() {
    PlayEffect(Create);
    if (Audio) Audio->volume = FromSlide;
}

void AudioManager::DeleteSound() {
    PlayEffect(Delete);
    if (Audio) Audio->volume = FromSlide;
}

void AudioManager::DestroyClick() {
    PlayEffect(Destroy);
    if (Audio) Audio->volume = FromSlide;
}

void AudioManager::Break() {
    PlayEffect(BreakMetal);
    // Quieter than the other effects: a slider at 0.8 gives 0.6.
    if (Audio) Audio->volume = FromSlide * 0.75f;
}

void AudioManager::TesterCall() {
    // Sets no volume, so it plays at whatever level the source last had.
    PlayEffect(Tester);
}

}  // namespace sw
