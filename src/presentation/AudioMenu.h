#pragma once
// The menu's sounds: its own click source for the buttons and a music bed under them.

#include <memory>

#include "engine/core/Engine.h"

namespace sw {

class AudioSource;
class AudioClip;

class AudioMenu : public Component {
  public:
    Ref<AudioSource> Audio;  // the click source
    std::shared_ptr<AudioClip> Button;
    Ref<AudioSource> Music;  // the music bed, looped while the menu is up
    std::shared_ptr<AudioClip> MusicClip;
    // The music sits this far under the clicks.
    float MusicLevel = 0.35f;

    void ButtonClick();
    // The player's volume, 0..1, for the clicks and the music.
    void SetVolume(float volume);
    float Volume() const { return volume_; }

    void Awake() override;
    void Start() override;

  private:
    float volume_ = 1;
};

}  // namespace sw
