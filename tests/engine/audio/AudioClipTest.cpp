/*
 * Builds small clips from float or 16-bit samples and checks the length, peak and sample values
 * they report, which sample rates creation refuses by throwing, and what becomes of samples
 * outside the unit range; no engine or audio device is started.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/audio/AudioClip.h"

using namespace sw;

TEST(AudioClip, LengthIsSamplesOverRate) {
    auto c = AudioClip::Create("half", 44100, std::vector<float>(22050, 0.1f));
    EXPECT_EQ(c->name, "half");
    EXPECT_EQ(c->Frequency(), 44100);
    EXPECT_EQ(c->SampleCount(), 22050);
    EXPECT_FLOAT_EQ(c->Length(), 0.5f);
    // With no samples, length is 0 / 8000 and the peak must still come out as 0.
    auto empty = AudioClip::Create("empty", 8000, {});
    EXPECT_EQ(empty->Length(), 0.0f);
    EXPECT_EQ(empty->Peak(), 0.0f);
}

TEST(AudioClip, Pcm16MapsOntoUnitRange) {
    // Dividing by 32768 takes -32768 to exactly -1, while 32767 stops just short of 1, so the peak
    // of 1 below comes from the negative end.
    const int16_t pcm[] = {-32768, -16384, 0, 16384, 32767};
    auto c = AudioClip::CreatePcm16("pcm", 22050, pcm);
    ASSERT_EQ(c->SampleCount(), 5);
    EXPECT_EQ(c->Samples()[0], -1.0f);
    EXPECT_EQ(c->Samples()[1], -0.5f);
    EXPECT_EQ(c->Samples()[2], 0.0f);
    EXPECT_EQ(c->Samples()[3], 0.5f);
    EXPECT_FLOAT_EQ(c->Samples()[4], 32767.0f / 32768.0f);
    EXPECT_EQ(c->Peak(), 1.0f);
}

TEST(AudioClip, SampleRateMustBeUsable) {
    struct Case {
        int rate;
        bool ok;
    };
    // Both limits are inclusive: 1000 and 192000 pass, one step outside throws.
    for (Case c : {Case{0, false}, Case{-44100, false}, Case{999, false}, Case{1000, true}, Case{192000, true},
                   Case{192001, false}}) {
        SCOPED_TRACE(c.rate);
        if (c.ok)
            EXPECT_NO_THROW(AudioClip::Create("x", c.rate, {0.0f}));
        else
            EXPECT_THROW(AudioClip::Create("x", c.rate, {0.0f}), std::invalid_argument);
    }
}

TEST(AudioClip, DamagedSamplesNeverReachFullScale) {
    const float inf = std::numeric_limits<float>::infinity();
    auto c = AudioClip::Create("bad", 8000, {std::nanf(""), inf, -inf, 1.5f, -2.0f, 0.25f, -1.0f});
    // NaN and both infinities become 0, while finite overshoots clamp to the nearer limit, 1.5 to
    // 1 and -2 to -1.
    EXPECT_EQ(c->Samples(), (std::vector<float>{0, 0, 0, 1, -1, 0.25f, -1}));
    EXPECT_EQ(c->Peak(), 1.0f);
}
