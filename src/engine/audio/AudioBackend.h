#pragma once
// What the AudioSystem asks of a sound output. The game-side state of every sound (playing,
// paused, position, when a one-shot ends) is kept by AudioSource itself, the same whatever the
// backend; a backend only makes (or pretends to make) the noise. That is what lets headless
// runs and tests behave exactly like the game with speakers.

#include <cstdint>
#include <memory>
#include <string>

namespace sw {

class AudioClip;

// A backend's voice. 0 means "none": the sound is tracked but not heard (no device voice was
// free, or the clip is empty).
using VoiceHandle = std::uint32_t;

struct VoiceParams {
    float gain = 1;   // 0..1, source volume x one-shot scale, 0 when muted
    float pitch = 1;  // playback rate, >= 0
    bool loop = false;
    bool operator==(const VoiceParams&) const = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // For the log and diagnostics ("OpenAL Soft", "silent").
    virtual std::string Name() const = 0;
    // False when nothing reaches speakers.
    virtual bool HasOutput() const = 0;

    // Starts `clip` at `offsetSeconds` into it. The backend keeps the clip alive while it plays.
    virtual VoiceHandle Start(const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
                              const VoiceParams& params) = 0;
    virtual void SetParams(VoiceHandle voice, const VoiceParams& params) = 0;
    virtual void Seek(VoiceHandle voice, double offsetSeconds) = 0;
    virtual void Pause(VoiceHandle voice) = 0;
    virtual void Resume(VoiceHandle voice) = 0;
    // Gives the voice back. `letFinish`: the game considers it done, but the device may still
    // have its last milliseconds queued, so let those play out instead of cutting them.
    virtual void Release(VoiceHandle voice, bool letFinish) = 0;

    // Master volume (AudioListener::volume), 0..1.
    virtual void SetMasterGain(float gain) = 0;
    // Housekeeping once per frame: reaps voices that finished playing out, frees device copies
    // of clips nobody holds any more.
    virtual void Tick() = 0;

    // Voices held for the game (ones left to finish playing out are not counted).
    virtual int VoiceCount() const = 0;
    // Clips copied to device memory.
    virtual int ClipCount() const = 0;
};

}  // namespace sw
