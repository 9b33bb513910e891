/*
 * Passes button presses on to two sound components, looking them up again before each press, so
 * that a press may come before Start and does nothing when its component isn't found.
 */
#include "presentation/Audio_RealButton2.h"

#include "engine/core/Hierarchy.h"
#include "presentation/AudioManager.h"
#include "presentation/AudioSemiLoop.h"

namespace sw {

void Audio_RealButton2::Find() {
    // The object comes first because both components are reached through it; references already
    // set are kept.
    if (!_AudioObject) _AudioObject = GameObject::Find("Audio");
    if (!_audioManager) _audioManager = ComponentOf<AudioManager>(_AudioObject);
    if (!_semiAudio) _semiAudio = ComponentOf<AudioSemiLoop>(ChildOf(_AudioObject, 0));
}

void Audio_RealButton2::Start() {
    Find();
}

Audio_RealButton2* Audio_RealButton2::OfScene() {
    return FindObjectOfType<Audio_RealButton2>();
}

void Audio_RealButton2::ButtonAudio() {
    Find();
    if (_audioManager) _audioManager->ButtonClick();
}

void Audio_RealButton2::ExcuteSemi_Audio() {
    Find();
    if (_semiAudio) _semiAudio->ExcuteAudio();
}

}  // namespace sw
