#pragma once
// Connects the in-run buttons to the stage's sounds: the click of the effects and the engine
// loop that the start button starts and stops.

#include "engine/core/Engine.h"

namespace sw {

class AudioManager;
class AudioSemiLoop;

class Audio_RealButton2 : public Component {
  public:
    Ref<GameObject> _AudioObject;  // "Audio"
    Ref<AudioManager> _audioManager;
    Ref<AudioSemiLoop> _semiAudio;  // on child 0 of "Audio"

    void ButtonAudio();
    void ExcuteSemi_Audio();
    // The one in the scene, if any.
    static Audio_RealButton2* OfScene();

    void Start() override;

  private:
    void Find();
};

}  // namespace sw
