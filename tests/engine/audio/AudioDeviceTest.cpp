// Device mode. OpenAL Soft fixes its drivers on the first OpenAL call of a process, so the
// cases that choose a driver need a fresh process: CTest runs each case alone; when the whole
// program runs at once they skip rather than test the wrong thing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace sw;

namespace {

constexpr const char* kSilentLine = "Sound: no audio device, running silent";

#define NEED_FRESH_OPENAL()                  \
    if (OpenAlBackend::LibraryInitialised()) \
    GTEST_SKIP() << "OpenAL was already started in this process; run this case on its own"

// The same game-side story whatever the output: a 0.1 s sound lasts 5 frames, a loop runs on,
// a one-shot overlaps, and a destroyed speaker gives its voices back.
void PlaysLikeTheGameExpects(Engine& engine, AudioSystem& audio) {
    auto clip = AudioClip::Create("tone", 1000, std::vector<float>(100, 0.25f));
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->clip = clip;
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    for (int i = 0; i < 4; ++i) engine.Frame(0.02f);
    EXPECT_TRUE(s->IsPlaying());
    engine.Frame(0.02f);
    EXPECT_FALSE(s->IsPlaying());

    s->clip = SoundSynth::CarEngine();
    s->loop = true;
    s->Play();
    s->PlayOneShot(SoundSynth::Click());
    for (int i = 0; i < 30; ++i) engine.Frame(0.02f);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->OneShotCount(), 0);
    s->pitch = 1.5f;
    s->volume = 0.5f;
    s->Pause();
    engine.Frame(0.02f);
    s->UnPause();
    engine.Frame(0.02f);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(audio.Backend().VoiceCount(), 1);
    Destroy(s->gameObject);
    engine.Frame(0.02f);
    EXPECT_EQ(audio.Backend().VoiceCount(), 0);
    EXPECT_EQ(audio.ActiveSourceCount(), 0);
}

}  // namespace

TEST(AudioDevice, OpenAlNullOutputRunsTheDeviceBackend) {
    NEED_FRESH_OPENAL();
    // OpenAL Soft's own null driver: the whole OpenAL path, no speakers needed.
    setenv("ALSOFT_DRIVERS", "null", 1);
    Log::Clear();
    Engine engine;
    auto* audio = engine.AddSystem<AudioSystem>(AudioMode::Device);
    ASSERT_TRUE(audio->HasOutput()) << "OpenAL Soft's null driver did not open";
    EXPECT_NE(audio->Backend().Name().find("OpenAL"), std::string::npos);
    PlaysLikeTheGameExpects(engine, *audio);

    // A clip goes to the device once however many voices use it, and leaves it when the game
    // lets go of it (after the voices that were playing it out are done).
    {
        auto clip = SoundSynth::Create();
        std::vector<AudioSource*> speakers;
        for (int i = 0; i < 3; ++i) {
            speakers.push_back(GameObject::Create("Speaker")->AddComponent<AudioSource>());
            speakers.back()->PlayOneShot(clip);
        }
        EXPECT_EQ(audio->Backend().VoiceCount(), 3);
        int clipsWhilePlaying = audio->Backend().ClipCount();
        EXPECT_GE(clipsWhilePlaying, 1);
        for (auto* s : speakers) s->Stop();
        for (auto* s : speakers) s->PlayOneShot(clip);
        EXPECT_EQ(audio->Backend().ClipCount(), clipsWhilePlaying);
        for (auto* s : speakers) Destroy(s->gameObject);
    }
    for (int i = 0; i < 40; ++i) engine.Frame(0.02f);
    EXPECT_EQ(audio->Backend().VoiceCount(), 0);
    EXPECT_EQ(audio->Backend().ClipCount(), 0);

    // More voices than the device has: the extra ones are tracked silently, not lost.
    auto loop = SoundSynth::Water();
    std::vector<AudioSource*> crowd;
    for (int i = 0; i < 300; ++i) {
        crowd.push_back(GameObject::Create("Crowd")->AddComponent<AudioSource>());
        crowd.back()->clip = loop;
        crowd.back()->loop = true;
        crowd.back()->Play();
    }
    engine.Frame(0.02f);
    for (auto* s : crowd) EXPECT_TRUE(s->IsPlaying());
    EXPECT_GT(audio->Backend().VoiceCount(), 0);
    EXPECT_LE(audio->Backend().VoiceCount(), 300);
    for (auto* s : crowd) Destroy(s->gameObject);
    engine.Frame(0.02f);
    EXPECT_EQ(audio->Backend().VoiceCount(), 0);
    EXPECT_FALSE(Log::Contains("OpenAL error"));
}

TEST(AudioDevice, DeviceModeRunsWhetherOrNotThereIsADevice) {
    Log::Clear();
    Engine engine;
    auto* audio = engine.AddSystem<AudioSystem>(AudioMode::Device);
    if (audio->HasOutput()) {
        EXPECT_TRUE(Log::Contains("Sound: playing through OpenAL"));
        EXPECT_EQ(Log::Count(kSilentLine), 0);
    } else {
        EXPECT_EQ(Log::Count(kSilentLine), 1);
        EXPECT_EQ(audio->Backend().Name(), "silent");
    }
    PlaysLikeTheGameExpects(engine, *audio);
    EXPECT_FALSE(Log::Contains("OpenAL error"));
}

TEST(AudioDevice, NoDriverFallsBackToSilentWithOneLine) {
    NEED_FRESH_OPENAL();
    // A driver list naming nothing that exists: no device, on any machine.
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    Log::Clear();
    Engine engine;
    auto* audio = engine.AddSystem<AudioSystem>(AudioMode::Device);
    EXPECT_TRUE(OpenAlBackend::LibraryInitialised());
    EXPECT_FALSE(audio->HasOutput());
    EXPECT_EQ(Log::Count(kSilentLine), 1);
    EXPECT_EQ(Log::Count("Sound:"), 1);
    PlaysLikeTheGameExpects(engine, *audio);
    EXPECT_EQ(Log::Count("Sound:"), 1);
}

TEST(AudioDevice, NullModeLeavesOpenAlAlone) {
    NEED_FRESH_OPENAL();
    Log::Clear();
    Engine engine;
    auto* audio = engine.AddSystem<AudioSystem>(AudioMode::Null);
    PlaysLikeTheGameExpects(engine, *audio);
    EXPECT_FALSE(OpenAlBackend::LibraryInitialised());
    EXPECT_EQ(Log::Count("Sound:"), 0);
}

namespace {

// A WAV file as mono floats (channel 0), whatever sample format OpenAL Soft chose.
bool ReadWav(const std::filesystem::path& file, std::vector<float>& out, int& rate) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](size_t at) { return static_cast<unsigned>(b[at] | (b[at + 1] << 8)); };
    auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | (u16(at + 2) << 16)); };
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return false;
    unsigned format = 0, channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = u32(at + 4);
        const size_t body = at + 8;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            format = u16(body);
            channels = u16(body + 2);
            rate = static_cast<int>(u32(body + 4));
            bits = u16(body + 14);
            if (format == 0xFFFE) format = u16(body + 24);  // the sub-format of an extensible header
        } else if (std::memcmp(b.data() + at, "data", 4) == 0 && channels > 0) {
            const size_t frame = channels * bits / 8;
            const size_t end = std::min(b.size(), body + std::min<size_t>(size, b.size()));
            for (size_t f = body; f + frame <= end; f += frame) {
                if (format == 3 && bits == 32) {
                    float v;
                    std::memcpy(&v, b.data() + f, 4);
                    out.push_back(v);
                } else if (format == 1 && bits == 16) {
                    out.push_back(static_cast<int16_t>(u16(f)) / 32768.0f);
                } else if (format == 1 && bits == 32) {
                    out.push_back(static_cast<int32_t>(u32(f)) / 2147483648.0f);
                } else if (format == 1 && bits == 8) {
                    out.push_back((b[f] - 128) / 128.0f);
                } else {
                    return false;
                }
            }
            return true;
        }
        at = body + size + (size & 1);
    }
    return false;
}

// Stretches of sound (above `threshold`, in 10 ms windows) as [first, last) sample ranges.
std::vector<std::pair<size_t, size_t>> Sounding(const std::vector<float>& s, int rate, float threshold) {
    std::vector<std::pair<size_t, size_t>> out;
    const size_t w = static_cast<size_t>(rate) / 100;
    bool on = false;
    for (size_t at = 0; at + w <= s.size(); at += w) {
        float peak = 0;
        for (size_t i = at; i < at + w; ++i) peak = std::max(peak, std::fabs(s[i]));
        if (peak > threshold && !on) out.push_back({at, at + w});
        if (peak > threshold) out.back().second = at + w;
        on = peak > threshold;
    }
    return out;
}

double RmsOf(const std::vector<float>& s, size_t from, size_t to) {
    double e = 0;
    for (size_t i = from; i < to; ++i) e += double(s[i]) * s[i];
    return to > from ? std::sqrt(e / double(to - from)) : 0;
}

}  // namespace

TEST(AudioDevice, SamplesReachTheDeviceAtTheSourcesVolume) {
    NEED_FRESH_OPENAL();
    // OpenAL Soft's wave writer is a real output device that records what it is sent.
    const auto dir = std::filesystem::temp_directory_path() / ("sw-wave-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto wav = dir / "out.wav", conf = dir / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\n[wave]\nfile = " << wav.string() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    {
        Log::Clear();
        Engine engine;
        auto* audio = engine.AddSystem<AudioSystem>(AudioMode::Device);
        ASSERT_TRUE(audio->HasOutput()) << "the wave writer did not open";
        std::vector<float> tone(44100 / 4);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.8f * std::sin(2 * 3.14159265 * 440.0 * i / 44100.0);
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->clip = AudioClip::Create("tone", 44100, tone);
        auto realFrames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                engine.Frame(0.02f);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        };
        realFrames(10);
        s->volume = 1.0f;
        s->Play();
        realFrames(25);
        s->volume = 0.25f;
        s->Play();
        realFrames(25);
        EXPECT_FALSE(Log::Contains("OpenAL error"));
    }
    std::vector<float> heard;
    int rate = 0;
    ASSERT_TRUE(ReadWav(wav, heard, rate)) << "no readable recording at " << wav;
    ASSERT_GT(rate, 0);
    auto parts = Sounding(heard, rate, 0.02f);
    ASSERT_EQ(parts.size(), 2u) << "two tones with silence around them";
    // Inside each tone, away from its edges: the pitch that was played, at the volume set.
    double rms[2];
    for (int k = 0; k < 2; ++k) {
        const size_t from = parts[k].first + rate / 20, to = parts[k].second - rate / 20;
        ASSERT_GT(to, from + rate / 20);
        int crossings = 0;
        for (size_t i = from + 1; i < to; ++i) crossings += (heard[i - 1] < 0) != (heard[i] < 0);
        EXPECT_NEAR(crossings / 2.0 / (double(to - from) / rate), 440, 10);
        rms[k] = RmsOf(heard, from, to);
    }
    EXPECT_GT(rms[0], 0.1);
    EXPECT_NEAR(rms[0] / rms[1], 4.0, 0.4) << "a quarter of the volume is a quarter of the signal";
    std::filesystem::remove_all(dir);
}
