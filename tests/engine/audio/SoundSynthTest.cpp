#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"

using namespace sw;

namespace {

struct Expect {
    std::string name;
    float minSeconds, maxSeconds;
    bool loop;
};

const std::vector<Expect>& Table() {
    static const std::vector<Expect> t{
        {"click", 0.01f, 0.06f, false},     {"create", 0.08f, 0.3f, false},
        {"delete", 0.08f, 0.35f, false},    {"refuse", 0.15f, 0.5f, false},
        {"metal_break", 0.5f, 0.7f, false}, {"car", 0.5f, 1.0f, true},
        {"truck", 0.5f, 1.0f, true},        {"tractor", 0.5f, 1.0f, true},
        {"water", 2.0f, 6.0f, true},        {"menu_music", 8.0f, 20.0f, true},
    };
    return t;
}

double Mean(const std::vector<float>& s) {
    return std::accumulate(s.begin(), s.end(), 0.0) / s.size();
}

double Rms(const std::vector<float>& s) {
    double e = 0;
    for (float v : s) e += double(v) * v;
    return std::sqrt(e / s.size());
}

// The typical step between neighbouring samples inside the clip.
double RmsStep(const std::vector<float>& s) {
    double e = 0;
    for (size_t i = 1; i < s.size(); ++i) e += double(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    return std::sqrt(e / (s.size() - 1));
}

// How many times larger the jump from the last sample back to the first is than an ordinary
// step: a click at the loop point shows up as a big number.
double SeamRatio(const AudioClip& c) {
    const auto& s = c.Samples();
    return std::fabs(double(s.front()) - s.back()) / RmsStep(s);
}

// The same for the slope: a loop that joins up in value but turns a corner at the seam buzzes.
double SlopeSeamRatio(const AudioClip& c) {
    const auto& s = c.Samples();
    const size_t n = s.size();
    double e = 0;
    for (size_t i = 2; i < n; ++i) {
        const double d2 = double(s[i]) - 2.0 * s[i - 1] + s[i - 2];
        e += d2 * d2;
    }
    const double typical = std::sqrt(e / double(n - 2));
    const double atSeam = std::max(std::fabs(double(s[0]) - 2.0 * s[n - 1] + s[n - 2]),
                                   std::fabs(double(s[1]) - 2.0 * s[0] + s[n - 1]));
    return atSeam / typical;
}

// The loop's strongest repetition rate in 10..400 Hz (circular autocorrelation).
double RepetitionHz(const AudioClip& c) {
    const auto& s = c.Samples();
    const int n = c.SampleCount(), rate = c.Frequency();
    int bestLag = 0;
    double best = -1;
    for (int lag = rate / 400; lag <= rate / 10; ++lag) {
        double r = 0;
        for (int i = 0; i < n; ++i) r += double(s[i]) * s[(i + lag) % n];
        if (r > best) best = r, bestLag = lag;
    }
    return double(rate) / bestLag;
}

class AudioSynthEach : public ::testing::TestWithParam<Expect> {};

}  // namespace

TEST_P(AudioSynthEach, IsCleanFullRangeSound) {
    const Expect& e = GetParam();
    auto c = SoundSynth::Make(e.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, e.name);
    EXPECT_EQ(c->Frequency(), SoundSynth::kSampleRate);
    EXPECT_GE(c->Length(), e.minSeconds);
    EXPECT_LE(c->Length(), e.maxSeconds);
    EXPECT_EQ(SoundSynth::IsLoop(e.name), e.loop);
    const auto& s = c->Samples();
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
    // Loud enough to use, never flat-topped.
    EXPECT_GT(c->Peak(), 0.3f);
    EXPECT_LE(c->Peak(), 0.95f);
    EXPECT_EQ(std::count_if(s.begin(), s.end(), [](float v) { return std::fabs(v) >= 0.999f; }), 0);
    EXPECT_LT(std::fabs(Mean(s)), 0.005) << "DC offset";
    // Silence with a click or two would still pass the checks above.
    EXPECT_GT(Rms(s), 0.02);
}

TEST_P(AudioSynthEach, SameSeedSameSamplesOtherSeedOtherSamples) {
    const Expect& e = GetParam();
    auto a = SoundSynth::Make(e.name, 7), b = SoundSynth::Make(e.name, 7),
         other = SoundSynth::Make(e.name, 8);
    // (Compared whole: printing 44100 samples on a failure helps nobody.)
    EXPECT_TRUE(a->Samples() == b->Samples());
    EXPECT_FALSE(a->Samples() == other->Samples());
    EXPECT_EQ(a->SampleCount(), other->SampleCount());
}

TEST_P(AudioSynthEach, StartsWithoutAPopAndEndsCleanly) {
    const Expect& e = GetParam();
    auto c = SoundSynth::Make(e.name);
    const auto& s = c->Samples();
    // Whatever the sound, its first sample is (near) silence: starting it cannot click.
    EXPECT_LT(std::fabs(s.front()), 0.02f * c->Peak());
    if (e.loop) {
        EXPECT_LT(SeamRatio(*c), 3.0) << "click at the loop point";
        EXPECT_LT(SlopeSeamRatio(*c), 4.0) << "a corner at the loop point";
    } else {
        EXPECT_LT(std::fabs(s.back()), 0.001f);
        // An attack, not a step: the first tenth of a millisecond stays well below the peak.
        float opening = 0;
        for (int i = 0; i < SoundSynth::kSampleRate / 10000; ++i)
            opening = std::max(opening, std::fabs(s[i]));
        EXPECT_LT(opening, 0.3f * c->Peak());
    }
}

TEST_P(AudioSynthEach, KnowsItsLengthBeforeItsSamplesAreMade) {
    // A seed no other test asks for: the clip is new, so nothing has made its samples yet.
    const Expect& e = GetParam();
    auto c = SoundSynth::Make(e.name, 991);
    EXPECT_FALSE(c->SamplesMade());
    int promised = c->SampleCount();
    int warnings = Log::Count("samples, not the");
    EXPECT_EQ(static_cast<int>(c->Samples().size()), promised);
    EXPECT_TRUE(c->SamplesMade());
    EXPECT_EQ(Log::Count("samples, not the"), warnings) << "the recipe made another length than it promised";
}

INSTANTIATE_TEST_SUITE_P(AudioSynth, AudioSynthEach, ::testing::ValuesIn(Table()),
                         [](const auto& info) { return info.param.name; });

TEST(AudioSynth, NamesAreTheTable) {
    std::vector<std::string> want;
    for (auto& e : Table()) want.push_back(e.name);
    EXPECT_EQ(SoundSynth::Names(), want);
    EXPECT_EQ(SoundSynth::Make("trombone"), nullptr);
    EXPECT_EQ(SoundSynth::Make(""), nullptr);
    EXPECT_FALSE(SoundSynth::IsLoop("trombone"));
}

TEST(AudioSynth, SeamCheckCatchesABrokenLoop) {
    // A sine that stops mid-cycle: the kind of loop that clicks every time round.
    std::vector<float> s(22050);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(2 * 3.14159265 * 101.3 * i / 44100.0);
    auto broken = AudioClip::Create("broken", 44100, s);
    EXPECT_GT(SeamRatio(*broken), 3.0);
    // A loop of bounces, |sin|: it joins in value but turns a corner at the seam.
    std::vector<float> corner(22050);
    for (size_t i = 0; i < corner.size(); ++i)
        corner[i] = 0.5f * std::fabs(std::sin(3.14159265 * 3.0 * double(i) / corner.size()));
    EXPECT_GT(SlopeSeamRatio(*AudioClip::Create("corner", 44100, corner)), 4.0);
    // ...while one with whole cycles passes.
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(2 * 3.14159265 * 100.0 * i / 44100.0);
    EXPECT_LT(SeamRatio(*AudioClip::Create("whole", 44100, s)), 3.0);
}

TEST(AudioSynth, EnginesRunAtDifferentPitchesAndAreHarmonicRich) {
    auto car = SoundSynth::CarEngine(), truck = SoundSynth::TruckEngine(),
         tractor = SoundSynth::TractorEngine();
    double carHz = RepetitionHz(*car), truckHz = RepetitionHz(*truck), tractorHz = RepetitionHz(*tractor);
    EXPECT_GT(carHz, truckHz * 1.3);
    EXPECT_GT(truckHz, tractorHz * 1.3);
    for (auto& c : {car, truck, tractor}) {
        SCOPED_TRACE(c->name);
        // The mean frequency (from the step-to-signal ratio) is far above the repetition rate:
        // the sound is made of many harmonics, not a hum.
        double meanHz = RmsStep(c->Samples()) / Rms(c->Samples()) * c->Frequency() / (2 * 3.14159265);
        EXPECT_GT(meanHz, 6 * RepetitionHz(*c));
    }
}
