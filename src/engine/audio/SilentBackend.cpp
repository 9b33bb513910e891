/*
 * Keeps each voice as a plain record in a map and touches no device. Calls on an unknown or
 * released handle do nothing.
 */
#include "engine/audio/SilentBackend.h"

namespace sw {

// Gives a non-zero handle for any clip, even a null or empty one.
VoiceHandle SilentBackend::Start(const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
                                 const VoiceParams& params) {
    VoiceHandle h = next_++;
    if (next_ == 0) next_ = 1;
    voices_[h] = Voice{clip, offsetSeconds, params, false};
    return h;
}

void SilentBackend::SetParams(VoiceHandle voice, const VoiceParams& params) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.params = params;
    // Counts only updates that found their voice.
    ++paramUpdates_;
}

// Overwrites the recorded offset; time never moves it.
void SilentBackend::Seek(VoiceHandle voice, double offsetSeconds) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.startOffset = offsetSeconds;
}

void SilentBackend::Pause(VoiceHandle voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void SilentBackend::Resume(VoiceHandle voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

// Nothing sounds, so there is no tail to finish and the record goes at once.
void SilentBackend::Release(VoiceHandle voice, bool /*letFinish*/) { voices_.erase(voice); }

const SilentBackend::Voice* SilentBackend::Find(VoiceHandle voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace sw

