#pragma once
// A bench's engine sound: plays its clip from the start and pitches it by a vehicle's speed.

#include <memory>

#include "engine/core/Engine.h"

namespace sw {

class AudioSource;
class AudioClip;
class CarControl_Connect;

class Test_SoundPitcher : public Component {
  public:
    Ref<AudioSource> Audio;
    std::shared_ptr<AudioClip> Jeep_Engine;
    Ref<CarControl_Connect> CarEngine;

    void Start() override;
    void Update() override;
};

}  // namespace sw
