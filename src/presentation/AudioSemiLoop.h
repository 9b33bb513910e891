#pragma once
// The engine sound of the run: the engine clip of the vehicle kinds present, looped while the
// vehicles drive, its pitch following the measured speed of the vehicle that owns it.

#include <memory>

#include "engine/core/Engine.h"

namespace sw {

class AudioSource;
class AudioClip;
class CarControl_Connect;
class SingleBar;

class AudioSemiLoop : public Component {
public:
    Ref<AudioSource> Audio;
    // The engine may sound: set for the test phase, cleared on leaving it and at the finish.
    bool Allowed = false;
    Ref<CarControl_Connect> EngineControl;  // the vehicle whose speed sets the pitch
    Ref<SingleBar> FromStartVehicle;        // the start control on "SC_StartChild"
    bool Car_VH = false;
    bool Truch_VH = false;
    bool HeadTruck_VH = false;
    std::shared_ptr<AudioClip> Car_Engine;
    std::shared_ptr<AudioClip> Truck_Engine;
    std::shared_ptr<AudioClip> HeadTruck_Engine;
    float volume_current = 1;

    // The start button: starts the engine when the run is about to start, stops it when the
    // run is about to stop.
    void ExcuteAudio();
    void playEngineSound();
    void StopAudio();

    // Pitch for a measured speed: rises with speed up to 5 and stays there above it.
    static float PitchForSpeed(float speed);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    bool StartControlActive() const;
};

}  // namespace sw
