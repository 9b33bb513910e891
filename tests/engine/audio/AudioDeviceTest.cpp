// Device mode. OpenAL Soft fixes its drivers on the first OpenAL call of a process, so the
// cases that choose a driver need a fresh process: CTest runs each case alone; when the whole
// program runs at once they skip rather than test the wrong thing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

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

#define NEED_FRESH_OPENAL()                                                                  \
    if (OpenAlBackend::LibraryInitialised())                                                 \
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
