#pragma once
// A sound player on a game object: one main clip (Play/Pause/Stop, optionally looping) plus
// any number of overlapping fire-and-forget one-shots.
//
// Its state (playing, paused, position, when a one-shot ends) is kept here on the frame clock,
// the same with speakers or without, so the game behaves identically headless. Sounds run on
// real time like a loudspeaker does (a paused game does not freeze them) unless
// followTimeScale is set. Switching the component or its object off stops every sound of it;
// switching it back on plays the clip again when playOnAwake is set.

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClampedFloat.h"
#include "engine/core/Component.h"

namespace sw {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
public:
    // One-shots held at once per source; one more drops the oldest.
    static constexpr int kMaxOneShots = 16;

    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    // Read by every update, so changes while playing are heard within the frame they are made.
    bool loop = false;
    ClampedFloat volume{1.0f, 0.0f, 1.0f};
    // Playback rate: 2 plays an octave up and twice as fast, 0 holds the sound where it is.
    ClampedFloat pitch{1.0f, 0.0f, 3.0f};
    bool mute = false;  // silent, but the sound runs on
    bool playOnAwake = true;
    // Plays at pitch x Time::timeScale, so slow motion slows (and 0 freezes) the sound with the
    // world. For sounds of the simulation, not for the interface.
    bool followTimeScale = false;

    // Starts the clip from the beginning (or from where SetTime put it), restarting it if it
    // plays; on a paused source it resumes instead, unless the clip was changed meanwhile.
    // Does nothing without a clip; refused (with a warning) while the component is off.
    void Play();
    // Stops the clip and every one-shot; the position goes back to 0.
    void Stop();
    // Holds the clip and the one-shots where they are.
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever is playing, at volume x volumeScale (0..1). It leaves
    // `clip` alone, and Stop/Pause act on it too.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

    // The clip or any one-shot is sounding (paused ones are not).
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the main clip (0 when stopped).
    float Time() const;
    // Moves the main clip to `seconds` (clamped into it); while stopped, where Play will start.
    void SetTime(float seconds);

    // For tools and tests: the backend voice of the main clip (0 when none) and the
    // one-shots still sounding.
    VoiceHandle MainVoice() const { return main_ ? main_->handle : 0; }
    int OneShotCount() const { return static_cast<int>(oneShots_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double time = 0;
        bool paused = false;
        float volumeScale = 1;
        VoiceHandle handle = 0;
        VoiceParams sent;
    };

    AudioSystem* Attach(const char* what);
    void Advance(double realSeconds);
    void Sync();
    void Detach();
    bool HasVoices() const { return main_.has_value() || !oneShots_.empty(); }
    VoiceParams ParamsFor(const Voice& v, bool isMain) const;
    float Rate() const;
    void Release(Voice& v, bool letFinish);

    AudioSystem* system_ = nullptr;  // set while this source has voices
    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    double startTime_ = 0;
};

}  // namespace sw
