/*
 * Starts a looping engine sound and sets its pitch from the vehicle's speed each frame.
 */
#include "presentation/Test_SoundPitcher.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "vehicles/CarControl_Connect.h"

namespace sw {

void Test_SoundPitcher::Start() {
    if (!Jeep_Engine) Jeep_Engine = SoundSynth::CarEngine();
    if (!Audio) Audio = GetComponent<AudioSource>();
    if (!Audio) return;
    Audio->clip = Jeep_Engine;
    Audio->loop = true;
    Audio->Play();
}

void Test_SoundPitcher::Update() {
    // Speed 4 gives pitch 1, and a standing vehicle gives 0.
    if (Audio && CarEngine) Audio->pitch = CarEngine->Speed * 0.25f;
}

}  // namespace sw
