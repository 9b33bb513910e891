/*
 * Picks an engine clip by vehicle kind, loops it and bends its pitch with speed. ExcuteAudio
 * decides between starting and stopping from the start control's current state, while FixedUpdate
 * adjusts the pitch whether or not the sound is playing. The volume is held in volume_current and
 * reaches the source when a clip starts.
 */
#include "presentation/AudioSemiLoop.h"

#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "shell/SingleBar.h"
#include "vehicles/CarControl_Connect.h"

namespace sw {

float AudioSemiLoop::PitchForSpeed(float speed) {
    // The cap equals 5 / 4.5, so the pitch doesn't jump at the limit; speed 4.5 plays the clip at
    // its natural pitch.
    if (speed > 5) return 1.1111112f;
    return speed / 4.5f;
}

void AudioSemiLoop::Awake() {
    if (!Car_Engine) Car_Engine = SoundSynth::CarEngine();
    if (!Truck_Engine) Truck_Engine = SoundSynth::TruckEngine();
    if (!HeadTruck_Engine) HeadTruck_Engine = SoundSynth::TractorEngine();
    if (!Audio) Audio = GetComponent<AudioSource>();
    if (!Audio) {
        Audio = gameObject->AddComponent<AudioSource>();
        Audio->playOnAwake = false;
    }
}

void AudioSemiLoop::Start() {
    if (!FromStartVehicle)
        if (GameObject* go = GameObject::Find("SC_StartChild")) FromStartVehicle = go->GetComponent<SingleBar>();
    if (Audio) Audio->clip = Car_Engine;
}

bool AudioSemiLoop::StartControlActive() const {
    // A missing start control counts as inactive, so ExcuteAudio then starts the sound.
    return FromStartVehicle && FromStartVehicle->Active;
}

void AudioSemiLoop::ExcuteAudio() {
    Log::Write("EngineSound");
    // Inactive here means the run is about to begin, so this must be called before the control
    // changes its state.
    if (!StartControlActive()) playEngineSound();
    if (StartControlActive()) StopAudio();
}

void AudioSemiLoop::playEngineSound() {
    Log::Write("PlayEngineSound");
    // Allowed blocks only starting; StopAudio works regardless of it.
    if (!Allowed || !Audio) return;
    // With several kinds present the last one started is heard.
    const std::pair<bool, std::shared_ptr<AudioClip>*> kinds[] = {
        {Car_VH, &Car_Engine}, {Truch_VH, &Truck_Engine}, {HeadTruck_VH, &HeadTruck_Engine}};
    for (const auto& [present, engineClip] : kinds) {
        if (!present) continue;
        Audio->volume = volume_current;
        Audio->clip = *engineClip;
        Audio->Play();
        Audio->loop = true;
    }
}

void AudioSemiLoop::StopAudio() {
    Log::Write("StopEngineSound");
    if (!Audio) return;
    Audio->loop = false;
    Audio->Stop();
}

void AudioSemiLoop::FixedUpdate() {
    if (EngineControl && Audio) Audio->pitch = PitchForSpeed(EngineControl->Speed);
}

}  // namespace sw
