#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sw {

AudioClip::AudioClip(std::string n, int rate, std::vector<float> s)
    : name(std::move(n)), sampleRate_(rate), samples_(std::move(s)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int sampleRate, std::vector<float> samples) {
    if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate)
        throw std::invalid_argument("AudioClip '" + name + "': sample rate " + std::to_string(sampleRate) +
                                    " is outside " + std::to_string(kMinSampleRate) + ".." +
                                    std::to_string(kMaxSampleRate));
    for (float& v : samples) v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), sampleRate, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::CreatePcm16(std::string name, int sampleRate, std::span<const int16_t> samples) {
    std::vector<float> f(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) f[i] = samples[i] / 32768.0f;
    return Create(std::move(name), sampleRate, std::move(f));
}

float AudioClip::Peak() const {
    float p = 0;
    for (float v : samples_) p = std::max(p, std::fabs(v));
    return p;
}

}  // namespace sw
