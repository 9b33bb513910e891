/*
 * Drives audio sources through an engine whose sound system runs in null mode, so playback can be
 * checked without a sound device. A test builds a source, calls its playback methods, and steps
 * the engine in fixed frames that move the sounds forward. It then compares what the source
 * reports with the voices, gains and pitches the silent backend holds. Frame counts stand in for
 * durations: a sound ends in the frame that reaches its length, so a remainder costs a whole extra
 * frame. Static state such as the listener volume, the time scale and the log outlives a test and
 * is reset by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace sw;

namespace {

// At the clips' 1 kHz rate one frame is 20 samples, so a 0.1 s clip lasts exactly 5 frames at
// pitch 1.
constexpr float kFrame = 0.02f;

// A clip of exactly `seconds` (1 kHz sample rate keeps the arithmetic obvious).
std::shared_ptr<AudioClip> Clip(double seconds, const char* name = "tone") {
    // Rounds instead of truncating, so a product that lands just under a whole number does not
    // lose a sample and shift a frame count.
    std::vector<float> s(static_cast<size_t>(std::lround(seconds * 1000)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(0.3f * i);
    return AudioClip::Create(name, 1000, std::move(s));
}

// Game code that changes a field during its Update, as a fader or an engine-pitch script would.
struct Tweak : Component {
    std::function<void()> fn;
    void Update() override {
        if (fn) fn();
        // Cleared after the call, so a tweak runs in one Update only and later frames see no
        // further change.
        fn = nullptr;
    }
};

// Googletest builds a new fixture object for each test, so each starts with its own engine, audio
// system and backend. Tests that look voices up by the literal handles 1, 2, 3 depend on that.
class AudioPlayback : public ::testing::Test {
protected:
    // Several tests count log messages, so lines left by an earlier test would spoil their totals.
    void SetUp() override { Log::Clear(); }
    // The listener volume is static and would otherwise carry over: the volume test leaves it at
    // 0.7.
    void TearDown() override { AudioListener::volume = 1.0f; }

    // The cast is to a reference, so a backend of another type throws std::bad_cast instead of
    // yielding null.
    SilentBackend& Backend() { return dynamic_cast<SilentBackend&>(audio->Backend()); }
    // Null once the backend no longer holds the voice, so dereference the result only while the
    // main sound is playing or paused.
    const SilentBackend::Voice* MainVoice(AudioSource* s) { return Backend().Find(s->MainVoice()); }

    AudioSource* Source(std::shared_ptr<AudioClip> clip, bool loop = false) {
        GameObject* go = GameObject::Create("Speaker");
        auto* s = go->AddComponent<AudioSource>();
        // Outside a ConstructionScope the component wakes inside AddComponent, when it has no clip
        // yet. Clearing the flag here matters for later: switching the source off and on again
        // must not start the clip by itself.
        s->playOnAwake = false;
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }

    // Frames until the source falls silent, or -1 if it still plays after `limit`.
    int FramesUntilSilent(AudioSource* s, int limit = 500) {
        // Counts from 1 because a frame runs before the check: the result includes the frame in
        // which the sound ended, and a source that is already silent gives 1, not 0.
        for (int i = 1; i <= limit; ++i) {
            engine.Frame(kFrame);
            if (!s->IsPlaying()) return i;
        }
        return -1;
    }

    Engine engine;
    // Must stay declared after engine, since members are initialised in declaration order and this
    // initialiser uses it.
    AudioSystem* audio = engine.AddSystem<AudioSystem>(AudioMode::Null);
};

}  // namespace

TEST_F(AudioPlayback, OneShotPlaysForItsLengthThenStops) {
    AudioSource* s = Source(Clip(0.1));
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    ASSERT_NE(MainVoice(s), nullptr);
    EXPECT_EQ(MainVoice(s)->clip, s->clip);
    EXPECT_FALSE(MainVoice(s)->params.loop);
    Frames(4);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.08f, 1e-5f);
    Frames(1);  // 0.1 s: the last sample has been played
    EXPECT_FALSE(s->IsPlaying());
    // The position falls back to 0 when the clip ends; it does not stay at the clip's length.
    EXPECT_EQ(s->Time(), 0.0f);
    EXPECT_EQ(Backend().VoiceCount(), 0);
    EXPECT_EQ(audio->ActiveSourceCount(), 0);
}

TEST_F(AudioPlayback, PitchScalesHowLongASoundLasts) {
    struct Case {
        float pitch;
        int frames;
    };
    // Frames are 0.2 / (0.02 * pitch), rounded up: pitch 0.5 gives 20, while pitch 3 gives 3.33
    // and so needs a 4th frame.
    for (Case c : {Case{1, 10}, Case{2, 5}, Case{0.5f, 20}, Case{0.25f, 40}, Case{3, 4}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource* s = Source(Clip(0.2));
        s->pitch = c.pitch;
        s->Play();
        EXPECT_EQ(MainVoice(s)->params.pitch, c.pitch);
        EXPECT_EQ(FramesUntilSilent(s), c.frames);
    }
}

TEST_F(AudioPlayback, PitchChangeWhilePlayingChangesTheRest) {
    AudioSource* s = Source(Clip(0.2));
    s->Play();
    Frames(5);  // halfway
    auto* tweak = s->gameObject->AddComponent<Tweak>();
    // Set from inside Update because the timing differs there: a change made between frames
    // already counts for the whole next step, as the pitch-zero test shows.
    tweak->fn = [s] { s->pitch = 2.0f; };
    engine.Frame(kFrame);  // this frame's step still ran at 1; the device hears 2 from its render on
    EXPECT_EQ(MainVoice(s)->params.pitch, 2.0f);
    EXPECT_NEAR(s->Time(), 0.12f, 1e-5f);
    // 0.08 s left at 0.04 s a frame.
    EXPECT_EQ(FramesUntilSilent(s), 2);
}

TEST_F(AudioPlayback, PitchZeroHoldsTheSound) {
    AudioSource* s = Source(Clip(0.1));
    s->Play();
    Frames(2);
    s->pitch = 0.0f;
    // One second, ten times the clip's length. The position stays at the 0.04 s reached before the
    // change, so not even the first of these frames advanced it.
    Frames(50);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.04f, 1e-5f);
}

TEST_F(AudioPlayback, LoopPlaysUntilStoppedAndWrapsItsTime) {
    AudioSource* s = Source(Clip(0.1), true);
    s->Play();
    EXPECT_TRUE(MainVoice(s)->params.loop);
    Frames(23);  // 0.46 s: four times round and a bit
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.06f, 1e-4f);
    EXPECT_EQ(Backend().VoiceCount(), 1);
    // Loop off: it plays to the end of the current pass, then stops.
    s->loop = false;
    // Goes from 0.06 to 0.08 s of the pass, so the sound is still alive and the backend can be
    // seen to have received the new loop flag. One more frame reaches 0.1 s and ends it.
    engine.Frame(kFrame);
    EXPECT_FALSE(MainVoice(s)->params.loop);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(FramesUntilSilent(s), 1);
}

TEST_F(AudioPlayback, StopEndsEverySoundAtOnce) {
    AudioSource* s = Source(Clip(1.0), true);
    s->Play();
    s->PlayOneShot(Clip(1.0, "bang"));
    Frames(3);
    EXPECT_EQ(Backend().VoiceCount(), 2);
    // No frame runs between this call and the checks: the voices must be gone when Stop returns.
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FALSE(s->IsPaused());
    EXPECT_EQ(s->Time(), 0.0f);
    EXPECT_EQ(s->OneShotCount(), 0);
    EXPECT_EQ(Backend().VoiceCount(), 0);
    EXPECT_EQ(audio->ActiveSourceCount(), 0);
    s->Stop();  // stopping a stopped source is harmless
    Frames(1);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioPlayback, PauseHoldsThePlaceAndResumes) {
    struct Case {
        const char* how;
        std::function<void(AudioSource*)> resume;
    };
    for (const Case& c : {Case{"Play", [](AudioSource* s) { s->Play(); }},
                          Case{"UnPause", [](AudioSource* s) { s->UnPause(); }}}) {
        SCOPED_TRACE(c.how);
        AudioSource* s = Source(Clip(0.1));
        s->Play();
        s->PlayOneShot(Clip(0.1, "bang"));
        Frames(2);
        VoiceHandle voice = s->MainVoice();
        s->Pause();
        EXPECT_FALSE(s->IsPlaying());
        EXPECT_TRUE(s->IsPaused());
        EXPECT_TRUE(MainVoice(s)->paused);
        // 0.4 s, far longer than either sound. The one-shot is still counted afterwards, so Pause
        // holds one-shots as well as the main clip.
        Frames(20);
        EXPECT_NEAR(s->Time(), 0.04f, 1e-5f);
        EXPECT_EQ(s->OneShotCount(), 1);
        c.resume(s);
        EXPECT_TRUE(s->IsPlaying());
        EXPECT_EQ(s->MainVoice(), voice);  // the same sound carries on, not a restart
        EXPECT_FALSE(MainVoice(s)->paused);
        // 0.04 s of 0.1 s was played before the pause, leaving 3 frames. The one-shot began with
        // the clip and has the same length, so both end in the same frame.
        EXPECT_EQ(FramesUntilSilent(s), 3);
        EXPECT_EQ(s->OneShotCount(), 0);
    }
}

TEST_F(AudioPlayback, PlayOnAPausedSourceWithANewClipStartsTheNewClip) {
    AudioSource* s = Source(Clip(0.1));
    s->Play();
    Frames(2);
    s->Pause();
    s->clip = Clip(0.3, "other");
    // Play resumes a paused source only while its clip is unchanged. With another clip the held
    // voice is given up, hence one voice, and the new sound runs its full 0.3 s, or 15 frames.
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->Time(), 0.0f);
    EXPECT_EQ(MainVoice(s)->clip->name, "other");
    EXPECT_EQ(Backend().VoiceCount(), 1);
    EXPECT_EQ(FramesUntilSilent(s), 15);
}

TEST_F(AudioPlayback, PlayAgainRestartsFromTheTop) {
    AudioSource* s = Source(Clip(0.1));
    s->Play();
    Frames(3);
    VoiceHandle first = s->MainVoice();
    s->Play();
    EXPECT_EQ(s->Time(), 0.0f);
    // A restart gets a new handle and the old one stops resolving, so a handle kept across Play
    // must not be reused.
    EXPECT_NE(s->MainVoice(), first);
    EXPECT_EQ(Backend().Find(first), nullptr);
    EXPECT_EQ(Backend().VoiceCount(), 1);
    EXPECT_EQ(FramesUntilSilent(s), 5);
}

TEST_F(AudioPlayback, SetTimeMovesThePlayhead) {
    AudioSource* s = Source(Clip(0.2));
    s->Play();
    s->SetTime(0.15f);
    EXPECT_FLOAT_EQ(s->Time(), 0.15f);
    // The offset is compared with the float 0.15f widened to double, not with 0.15, because
    // SetTime was given a float. The remaining 0.05 s is 2.5 frames, so silence comes in the 3rd.
    EXPECT_DOUBLE_EQ(MainVoice(s)->startOffset, 0.15f);
    EXPECT_EQ(FramesUntilSilent(s), 3);
    // While stopped it says where the next Play starts.
    s->SetTime(0.1f);
    s->Play();
    EXPECT_DOUBLE_EQ(MainVoice(s)->startOffset, 0.1f);
    EXPECT_EQ(FramesUntilSilent(s), 5);
    // Out of range: clamped into the clip.
    s->Play();
    s->SetTime(-1.0f);
    EXPECT_EQ(s->Time(), 0.0f);
    // Clamping to 0.2 s puts the playhead at the very end with nothing left to play, so the next
    // frame finishes it.
    s->SetTime(9.0f);
    EXPECT_FLOAT_EQ(s->Time(), 0.2f);
    EXPECT_EQ(FramesUntilSilent(s), 1);
}

TEST_F(AudioPlayback, NothingToPlayOrSwitchedOffDoesNothing) {
    AudioSource* s = Source(nullptr);
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(Backend().VoiceCount(), 0);

    s->clip = Clip(0.1);
    s->SetEnabled(false);
    s->Play();
    s->PlayOneShot(Clip(0.1));
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(Backend().VoiceCount(), 0);
    // One message for Play and one for PlayOneShot: this warning is repeated for each call.
    EXPECT_EQ(Log::Count("switched-off AudioSource of 'Speaker'"), 2);

    s->SetEnabled(true);
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(Log::Contains("PlayOneShot without a clip on 'Speaker'"));
}

TEST_F(AudioPlayback, SwitchingOffStopsAndSwitchingOnPlaysOnAwakeAgain) {
    struct Case {
        const char* what;
        std::function<void(AudioSource*, bool)> set;
    };
    for (const Case& c : {Case{"component", [](AudioSource* s, bool on) { s->SetEnabled(on); }},
                          Case{"object", [](AudioSource* s, bool on) { s->gameObject->SetActive(on); }},
                          Case{"parent", [](AudioSource* s, bool on) {
                                   s->transform->Parent()->gameObject->SetActive(on);
                               }}}) {
        SCOPED_TRACE(c.what);
        AudioSource* s = nullptr;
        {
            // Holds back Awake until the block closes, so the clip and loop flag are set when
            // play-on-awake looks at them. Without the scope the source would wake with no clip
            // and stay silent.
            ConstructionScope scope;
            GameObject* parent = GameObject::Create("Car");
            GameObject* go = GameObject::Create("Engine", &parent->transform);
            s = go->AddComponent<AudioSource>();
            s->clip = Clip(0.5);
            s->loop = true;
        }
        EXPECT_TRUE(s->IsPlaying()) << "playOnAwake";
        s->PlayOneShot(Clip(0.5, "horn"));
        Frames(3);
        c.set(s, false);
        EXPECT_FALSE(s->IsPlaying());
        EXPECT_EQ(s->OneShotCount(), 0);
        EXPECT_EQ(Backend().VoiceCount(), 0);
        Frames(2);
        c.set(s, true);
        EXPECT_TRUE(s->IsPlaying());
        EXPECT_EQ(s->Time(), 0.0f);
        // Only the main clip comes back, from its start; the horn dropped by switching off is not
        // revived.
        EXPECT_EQ(Backend().VoiceCount(), 1);
        Destroy(s->transform->Parent()->gameObject);
        // Destroy takes effect at the end of a frame. Without this one the looping voice would
        // still be counted in the next case.
        Frames(1);
    }
}

TEST_F(AudioPlayback, PlayOnAwakeNeedsTheFlagAndAnActiveObject) {
    struct Case {
        bool playOnAwake, active;
        bool playing;
    };
    for (Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.playOnAwake << c.active);
        AudioSource* s = nullptr;
        {
            ConstructionScope scope;
            GameObject* go = GameObject::Create("Speaker");
            go->SetActive(c.active);
            s = go->AddComponent<AudioSource>();
            s->clip = Clip(0.1);
            s->playOnAwake = c.playOnAwake;
        }
        EXPECT_EQ(s->IsPlaying(), c.playing);
        // An object that was inactive wakes only now, so the third case starts playing here; for
        // the first two the call changes nothing.
        s->gameObject->SetActive(true);
        EXPECT_EQ(s->IsPlaying(), c.playOnAwake);
        Destroy(s->gameObject);
        Frames(1);
    }
}

TEST_F(AudioPlayback, DestroyingGivesTheVoicesBack) {
    struct Case {
        const char* what;
        std::function<void(AudioSource*)> kill;
    };
    for (const Case& c : {Case{"object", [](AudioSource* s) { Destroy(s->gameObject); }},
                          Case{"component", [](AudioSource* s) { Destroy(s); }},
                          Case{"immediate", [](AudioSource* s) { Engine::Current()->DestroyImmediate(s); }}}) {
        SCOPED_TRACE(c.what);
        AudioSource* s = Source(Clip(1.0), true);
        s->Play();
        s->PlayOneShot(Clip(1.0, "bang"));
        Frames(1);
        // Guards the zero checks below, which would prove nothing if the voices had never started.
        // It also shows that the previous case left none behind.
        ASSERT_EQ(Backend().VoiceCount(), 2);
        c.kill(s);
        // The first two ways of destroying wait for the end of a frame, so one is run before the
        // voices are counted.
        Frames(1);
        EXPECT_EQ(Backend().VoiceCount(), 0);
        EXPECT_EQ(audio->ActiveSourceCount(), 0);
    }
}

TEST_F(AudioPlayback, OneShotsOverlapWithoutTouchingTheClip) {
    AudioSource* s = Source(Clip(0.2));
    auto mainClip = s->clip;
    s->volume = 0.8f;
    s->Play();
    Frames(1);
    s->PlayOneShot(Clip(0.06, "tick"), 0.5f);
    s->PlayOneShot(Clip(0.1, "tock"), 4.0f);  // scale clamps to 1
    EXPECT_EQ(s->clip, mainClip);
    EXPECT_EQ(s->OneShotCount(), 2);
    EXPECT_EQ(Backend().VoiceCount(), 3);
    EXPECT_NEAR(s->Time(), 0.02f, 1e-5f);
    // Three frames are 0.06 s, exactly the tick. Two more bring the tock to its 0.1 s, while the
    // main clip, started one frame earlier, stands at 0.12 of 0.2 s.
    Frames(3);
    EXPECT_EQ(s->OneShotCount(), 1);  // the 60 ms tick is done
    Frames(2);
    EXPECT_EQ(s->OneShotCount(), 0);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.12f, 1e-5f);
    EXPECT_EQ(Backend().VoiceCount(), 1);

    // A one-shot alone keeps the source playing but has no clip position.
    s->Stop();
    s->PlayOneShot(Clip(0.04, "tick"));
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->Time(), 0.0f);
    EXPECT_EQ(FramesUntilSilent(s), 2);
}

TEST_F(AudioPlayback, OneShotGainIsVolumeTimesScale) {
    AudioSource* s = Source(nullptr);
    s->volume = 0.8f;
    s->PlayOneShot(Clip(0.5, "tick"), 0.5f);
    s->PlayOneShot(Clip(0.5, "tock"), 4.0f);
    s->PlayOneShot(Clip(0.5, "tack"), std::nanf(""));
    std::vector<float> gains;
    // With no main clip, the one-shots take handles 1 to 3 in call order. The gains are 0.8 * 0.5
    // = 0.4, then 0.8 for the scale clamped to 1, and 0.8 again because a NaN scale counts as 1.
    for (VoiceHandle h = 1; h <= 3; ++h) gains.push_back(Backend().Find(h)->params.gain);
    EXPECT_FLOAT_EQ(gains[0], 0.4f);
    EXPECT_FLOAT_EQ(gains[1], 0.8f);
    EXPECT_FLOAT_EQ(gains[2], 0.8f);
}

TEST_F(AudioPlayback, TooManyOneShotsDropTheOldest) {
    AudioSource* s = Source(nullptr);
    // Hands out handles 1 to kMaxOneShots + 3, so the first three have to make way for the last
    // three.
    for (int i = 0; i < AudioSource::kMaxOneShots + 3; ++i) s->PlayOneShot(Clip(1.0));
    EXPECT_EQ(s->OneShotCount(), AudioSource::kMaxOneShots);
    EXPECT_EQ(Backend().VoiceCount(), AudioSource::kMaxOneShots);
    EXPECT_EQ(Backend().Find(1), nullptr);
    EXPECT_NE(Backend().Find(AudioSource::kMaxOneShots + 3), nullptr);
}

TEST_F(AudioPlayback, VolumesClampAndChangesAreHeardWithinTheFrame) {
    AudioSource* s = Source(Clip(1.0), true);
    struct Case {
        float write, read;
    };
    // The order matters: a NaN write is ignored and keeps the old value, so the last case reads
    // back the 0.3 written just before it.
    for (Case c : {Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.3f, 0.3f}, Case{std::nanf(""), 0.3f}}) {
        SCOPED_TRACE(c.write);
        s->volume = c.write;
        EXPECT_FLOAT_EQ(s->volume, c.read);
        AudioListener::volume = c.write;
        EXPECT_FLOAT_EQ(AudioListener::volume, c.read);
    }
    // Compound assignment clamps too: 0.3 doubles to 0.6, and adding 1 gives 1.6, which is stored
    // as 1.
    s->volume *= 2.0f;
    EXPECT_FLOAT_EQ(s->volume, 0.6f);
    s->volume += 1.0f;
    EXPECT_FLOAT_EQ(s->volume, 1.0f);
    s->pitch = 5.0f;
    EXPECT_EQ(s->pitch, 3.0f);
    s->pitch = -1.0f;
    EXPECT_EQ(s->pitch, 0.0f);
    s->pitch = 1.0f;

    s->volume = 0.5f;
    s->Play();
    // The listener volume is still 0.3 here, yet the voice's gain is 0.5: the listener's part goes
    // to the backend separately, as the master gain.
    EXPECT_FLOAT_EQ(MainVoice(s)->params.gain, 0.5f);
    auto* tweak = s->gameObject->AddComponent<Tweak>();
    tweak->fn = [s] {
        s->volume = 0.25f;
        AudioListener::volume = 0.7f;
    };
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(MainVoice(s)->params.gain, 0.25f);
    EXPECT_FLOAT_EQ(Backend().MasterGain(), 0.7f);
    // Only changes are sent.
    int updates = Backend().ParamUpdates();
    Frames(5);
    EXPECT_EQ(Backend().ParamUpdates(), updates);

    // Muted: silent, but the sound runs on.
    s->mute = true;
    Frames(1);
    EXPECT_EQ(MainVoice(s)->params.gain, 0.0f);
    float t = s->Time();
    Frames(2);
    EXPECT_NEAR(s->Time(), t + 2 * kFrame, 1e-5f);
    s->mute = false;
    Frames(1);
    EXPECT_FLOAT_EQ(MainVoice(s)->params.gain, 0.25f);
}

TEST_F(AudioPlayback, RealTimeUnlessTheSourceFollowsTimeScale) {
    struct Case {
        bool follow;
        float timeScale;
        int frames;  // -1: never ends
    };
    for (Case c : {Case{false, 0.5f, 10}, Case{false, 0.0f, 10}, Case{true, 0.5f, 20}, Case{true, 2.0f, 5},
                   Case{true, 0.0f, -1}}) {
        SCOPED_TRACE(testing::Message() << c.follow << " x" << c.timeScale);
        Time::timeScale = c.timeScale;
        AudioSource* s = Source(Clip(0.2));
        s->followTimeScale = c.follow;
        s->Play();
        // The time scale is folded into the pitch sent to the backend, and this already holds
        // right after Play, before a frame has run.
        EXPECT_FLOAT_EQ(MainVoice(s)->params.pitch, c.follow ? c.timeScale : 1.0f);
        EXPECT_EQ(FramesUntilSilent(s, 100), c.frames);
        // The case with time scale 0 never ends by itself, so its voice has to be stopped by hand.
        s->Stop();
    }
    // TearDown restores the listener volume but not this static, so it is put back here.
    Time::timeScale = 1;
}

// A plain TEST, because the fixture would add an AudioSystem. The log therefore has to be cleared
// by hand before its messages are counted.
TEST(AudioWithoutSystem, SourcesWarnOnceAndStaySilent) {
    Log::Clear();
    Engine engine;
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->clip = Clip(0.1);
    s->Play();
    s->PlayOneShot(Clip(0.1));
    EXPECT_FALSE(s->IsPlaying());
    engine.Frame(kFrame);
    // Two play calls and a frame add up to a single warning.
    EXPECT_EQ(Log::Count("no AudioSystem"), 1);
}

TEST(AudioSystemLife, ShutdownWithSoundsPlayingIsClean) {
    {
        Engine engine;
        auto* audio = engine.AddSystem<AudioSystem>(AudioMode::Null);
        EXPECT_EQ(AudioSystem::Current(), audio);
        EXPECT_FALSE(audio->HasOutput());
        EXPECT_EQ(audio->Backend().Name(), "silent");
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->clip = Clip(1.0);
        s->loop = true;
        s->Play();
        engine.Frame(kFrame);
        EXPECT_EQ(audio->ActiveSourceCount(), 1);
    }
    // Checked after the block has destroyed the engine with a looping sound still active; a stale
    // pointer here would outlive its system.
    EXPECT_EQ(AudioSystem::Current(), nullptr);
    // A new engine and system work as before.
    Engine engine;
    auto* audio = engine.AddSystem<AudioSystem>(AudioMode::Null);
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->clip = Clip(0.1);
    s->Play();
    EXPECT_EQ(audio->Backend().VoiceCount(), 1);
}
