/*
 * Sets up two sources, one for clicks and one for looping music, and drives both from a single
 * volume. Awake creates what is missing, and Start applies the volume before the music begins.
 */
#include "presentation/AudioMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "progression/SavedSettings.h"

namespace sw {

void AudioMenu::Awake() {
    volume_ = settings::Volume();  // the kept volume, unless set before the menu starts
    if (!Button) Button = SoundSynth::Click();
    if (!MusicClip) MusicClip = SoundSynth::MenuMusic();
    if (!Audio) {
        Audio = gameObject->AddComponent<AudioSource>();
        Audio->playOnAwake = false;
    }
    if (!Music) {
        // The music gets a child object of its own, so its clip, loop and volume stay apart from
        // the click source.
        GameObject* bed = GameObject::Create("MenuMusic", &gameObject->transform);
        Music = bed->AddComponent<AudioSource>();
        Music->playOnAwake = false;
    }
}

void AudioMenu::Start() {
    SetVolume(volume_);
    if (Music && MusicClip) {
        Music->clip = MusicClip;
        Music->loop = true;
        Music->Play();
    }
}

void AudioMenu::SetVolume(float volume) {
    // Clamping would let NaN through, so non-finite input becomes full volume; 1.4 gives 1 and
    // -0.2 gives 0.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    if (Audio) Audio->volume = volume_;
    if (Music) Music->volume = volume_ * MusicLevel;
}

void AudioMenu::ButtonClick() {
    if (!Audio) return;
    Audio->clip = Button;
    Audio->Play();
}

}  // namespace sw
