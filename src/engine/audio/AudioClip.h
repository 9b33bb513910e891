#pragma once
// A mono sound held in memory: samples in -1..1 at a sample rate. Immutable once made, so the
// device copy of it never goes stale; share it with std::shared_ptr.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace sw {

class AudioClip {
public:
    static constexpr int kMinSampleRate = 1000;
    static constexpr int kMaxSampleRate = 192000;

    // Float samples. Non-finite samples become 0 and the rest are clamped to -1..1, so a bad
    // generator can never reach the speakers at more than full scale. Throws
    // std::invalid_argument for a sample rate outside kMinSampleRate..kMaxSampleRate.
    static std::shared_ptr<AudioClip> Create(std::string name, int sampleRate, std::vector<float> samples);
    // Signed 16-bit samples (-32768 reads as exactly -1).
    static std::shared_ptr<AudioClip> CreatePcm16(std::string name, int sampleRate, std::span<const int16_t> samples);

    std::string name;

    int Frequency() const { return sampleRate_; }
    int SampleCount() const { return static_cast<int>(samples_.size()); }
    // Seconds of sound at pitch 1.
    float Length() const { return static_cast<float>(LengthSeconds()); }
    double LengthSeconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }
    const std::vector<float>& Samples() const { return samples_; }
    // Largest absolute sample.
    float Peak() const;

private:
    AudioClip(std::string n, int rate, std::vector<float> s);
    int sampleRate_;
    std::vector<float> samples_;
};

}  // namespace sw
