/*
 * Makes clips either from ready samples or from a generator that runs on the first call to
 * Samples. Both ways check the sample rate first and pass generated or given samples through
 * Clean, so readers get finite values in -1..1. The sample count is fixed at creation, and the
 * length is computed from it without making the samples.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"

namespace sw {

namespace {

void CheckRate(const std::string& name, int sampleRate) {
    if (sampleRate < AudioClip::kMinSampleRate || sampleRate > AudioClip::kMaxSampleRate)
        throw std::invalid_argument("AudioClip '" + name + "': sample rate " + std::to_string(sampleRate) +
                                    " is outside " + std::to_string(AudioClip::kMinSampleRate) + ".." +
                                    std::to_string(AudioClip::kMaxSampleRate));
}

// Finiteness is tested first because clamp lets NaN through; infinity becomes silence too, so
// {1.5, -inf, NaN} turns into {1, 0, 0}.
void Clean(std::vector<float>& samples) {
    for (float& v : samples) v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}

}  // namespace

AudioClip::AudioClip(std::string n, int rate, std::vector<float> s)
    : name(std::move(n)), sampleRate_(rate), count_(s.size()), samples_(std::move(s)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int sampleRate, std::vector<float> samples) {
    CheckRate(name, sampleRate);
    Clean(samples);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), sampleRate, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::CreateLazy(std::string name, int sampleRate, size_t sampleCount,
                                                 std::function<std::vector<float>()> make) {
    CheckRate(name, sampleRate);
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), sampleRate, {}));
    // Replaces the 0 taken from the empty vector, so the length is right before any sample exists.
    clip->count_ = sampleCount;
    clip->make_ = std::move(make);
    // Without a generator the clip counts as made at once, so it needs its silence now.
    if (!clip->make_) clip->samples_.assign(sampleCount, 0.0f);
    return clip;
}

const std::vector<float>& AudioClip::Samples() const {
    if (make_) {
        std::vector<float> s = make_();
        // Cleared only after the call returns: if the generator throws, the next call tries again.
        // Dropping it also frees whatever it captured.
        make_ = nullptr;
        if (s.size() != count_)
            Log::Warning("AudioClip '" + name + "': made " + std::to_string(s.size()) + " samples, not the " +
                         std::to_string(count_) + " promised");
        s.resize(count_, 0.0f);
        Clean(s);
        samples_ = std::move(s);
    }
    return samples_;
}

std::shared_ptr<AudioClip> AudioClip::CreatePcm16(std::string name, int sampleRate, std::span<const int16_t> samples) {
    std::vector<float> f(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) f[i] = samples[i] / 32768.0f;
    return Create(std::move(name), sampleRate, std::move(f));
}

// Goes through Samples, so asking for the peak of a lazy clip generates it. An empty clip gives 0.
float AudioClip::Peak() const {
    float p = 0;
    for (float v : Samples()) p = std::max(p, std::fabs(v));
    return p;
}

}  // namespace sw
