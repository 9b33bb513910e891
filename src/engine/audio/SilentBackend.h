#pragma once
// The null device: holds voices and their settings like a real output but makes no sound.
// Used headless, in tests, and whenever no sound device can be opened. Everything it was told
// can be read back, so tests see exactly what a device would have heard.

#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace sw {

class SilentBackend : public AudioBackend {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double startOffset = 0;  // where it was last started or sought to
        VoiceParams params;
        bool paused = false;
    };

    std::string Name() const override { return "silent"; }
    bool HasOutput() const override { return false; }

    VoiceHandle Start(const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
                      const VoiceParams& params) override;
    void SetParams(VoiceHandle voice, const VoiceParams& params) override;
    void Seek(VoiceHandle voice, double offsetSeconds) override;
    void Pause(VoiceHandle voice) override;
    void Resume(VoiceHandle voice) override;
    void Release(VoiceHandle voice, bool letFinish) override;
    void SetMasterGain(float gain) override { masterGain_ = gain; }
    void Tick() override {}
    int VoiceCount() const override { return static_cast<int>(voices_.size()); }
    int ClipCount() const override { return 0; }

    // Read-back: the voice as last set, or nullptr once released.
    const Voice* Find(VoiceHandle voice) const;
    float MasterGain() const { return masterGain_; }
    // How many times SetParams reached a live voice (changes are sent only when they differ).
    int ParamUpdates() const { return paramUpdates_; }

private:
    std::map<VoiceHandle, Voice> voices_;
    VoiceHandle next_ = 1;
    float masterGain_ = 1;
    int paramUpdates_ = 0;
};

}  // namespace sw
