#pragma once
// A mono sound held in memory: samples in -1..1 at a sample rate. Immutable once made, so the
// device copy of it never goes stale; share it with std::shared_ptr. A clip can also be made
// lazily: its length is known at once and its samples are made when first asked for, so sounds
// that only a silent output would have played cost nothing.

#include <cstdint>
#include <functional>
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
    // `sampleCount` samples that `make` produces on first use (cleaned like Create's; a result of
    // another length is cut or padded with silence to the promised one).
    static std::shared_ptr<AudioClip> CreateLazy(std::string name, int sampleRate, size_t sampleCount,
                                                 std::function<std::vector<float>()> make);

    std::string name;

    int Frequency() const { return sampleRate_; }
    int SampleCount() const { return static_cast<int>(count_); }
    // Seconds of sound at pitch 1.
    float Length() const { return static_cast<float>(LengthSeconds()); }
    double LengthSeconds() const { return static_cast<double>(count_) / sampleRate_; }
    const std::vector<float>& Samples() const;
    // Largest absolute sample.
    float Peak() const;
    // Whether the samples exist yet (a lazy clip nobody has asked for has none).
    bool SamplesMade() const { return !make_; }

  private:
    AudioClip(std::string n, int rate, std::vector<float> s);
    int sampleRate_;
    size_t count_ = 0;
    mutable std::vector<float> samples_;
    mutable std::function<std::vector<float>()> make_;
};

}  // namespace sw
