/*
 * Checks the vehicle engine sound. The vehicle flags on AudioSemiLoop choose the clip, Allowed
 * decides whether it may sound, and the pitch is then updated from the speed of the linked
 * vehicle. EngineLoop supplies the loop and its source, while the tests set the flags before
 * starting the sound. The last test covers Test_SoundPitcher, a separate part with its own rule
 * for pitch.
 */
#include <gtest/gtest.h>

#include <string>

#include "Harness.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "presentation/AudioSemiLoop.h"
#include "presentation/Test_SoundPitcher.h"
#include "vehicles/CarControl_Connect.h"

namespace sw {
namespace {

// A loop with its source but no vehicle and no flags set, so a test shows in full what it switches
// on.
struct EngineLoop {
    test::Harness h;
    AudioSemiLoop* loop = nullptr;
    AudioSource* source = nullptr;

    EngineLoop() {
        {
            ConstructionScope scope;
            GameObject* go = GameObject::Create("AudioSemi");
            source = go->AddComponent<AudioSource>();
            source->playOnAwake = false;
            loop = go->AddComponent<AudioSemiLoop>();
            loop->volume_current = 0.7f;
        }
        h.Frames(1);
    }
};

// Allowed is left unset here. Both calls write their log line regardless, so the log alone does
// not prove that anything was heard.
TEST(AudioSemiLoop, StartsWithTheCarClipAndPlaysNothingOutsideTheRun) {
    EngineLoop e;
    ASSERT_NE(e.source->clip, nullptr);
    EXPECT_EQ(e.source->clip, e.loop->Car_Engine);
    e.loop->Car_VH = true;
    e.loop->playEngineSound();
    EXPECT_FALSE(e.source->IsPlaying());
    EXPECT_TRUE(Log::Contains("PlayEngineSound"));

    // The start button outside the run: the line is written, still nothing sounds.
    e.loop->ExcuteAudio();
    EXPECT_TRUE(Log::Contains("EngineSound"));
    EXPECT_FALSE(e.source->IsPlaying());
}

TEST(AudioSemiLoop, LastKindStartedIsHeardLoopingUntilStopped) {
    EngineLoop e;
    e.loop->Allowed = true;
    e.loop->Car_VH = true;
    e.loop->HeadTruck_VH = true;
    // Both kinds are flagged but there is one source, so the kind started last keeps it. Here that
    // is the head truck, not the car.
    e.loop->playEngineSound();
    EXPECT_EQ(e.source->clip, e.loop->HeadTruck_Engine);
    EXPECT_EQ(e.source->clip->name, "tractor");
    EXPECT_TRUE(e.source->loop);
    EXPECT_FLOAT_EQ(e.source->volume, 0.7f);
    e.h.Seconds(3);  // longer than the clip: a loop keeps going
    EXPECT_TRUE(e.source->IsPlaying());

    // Stopping also clears the loop flag, so the source is not left set to repeat.
    e.loop->StopAudio();
    EXPECT_FALSE(e.source->IsPlaying());
    EXPECT_FALSE(e.source->loop);
    EXPECT_EQ(Log::Count("StopEngineSound"), 1);
}

// The source already holds the car clip from start-up, so this flag must replace it.
TEST(AudioSemiLoop, TruckAloneGetsTheTruckClip) {
    EngineLoop e;
    e.loop->Allowed = true;
    e.loop->Truch_VH = true;
    e.loop->playEngineSound();
    EXPECT_EQ(e.source->clip->name, "truck");
    EXPECT_TRUE(e.source->IsPlaying());
}

// Pitch is speed / 4.5 with the speed held at 5. So 2.25 gives 0.5 and 5 gives about 1.111, and
// 5.01 and 40 stay at that value.
TEST(AudioSemiLoop, PitchRisesWithSpeedUpToFive) {
    struct Case {
        float speed, pitch;
    };
    for (Case c : {Case{0, 0}, Case{2.25f, 0.5f}, Case{4.5f, 1}, Case{5, 1.1111112f}, Case{5.01f, 1.1111112f},
                   Case{40, 1.1111112f}}) {
        SCOPED_TRACE(c.speed);
        EXPECT_FLOAT_EQ(AudioSemiLoop::PitchForSpeed(c.speed), c.pitch);
    }
}

TEST(AudioSemiLoop, PitchFollowsTheVehicleThatOwnsTheLoop) {
    EngineLoop e;
    auto* drive = GameObject::Create("Car")->AddComponent<CarControl_Connect>();
    // Held still so that its own measurement does not overwrite the speed set here.
    drive->SetEnabled(false);
    e.loop->Allowed = true;
    e.loop->Car_VH = true;
    e.loop->playEngineSound();
    e.h.Frames(1);
    EXPECT_FLOAT_EQ(e.source->pitch, 1) << "no vehicle yet: the clip's own pitch";
    // The vehicle is linked while the sound is already playing, so the pitch has to be refreshed
    // per frame and not just at the start.
    e.loop->EngineControl = drive;
    drive->Speed = 2.25f;
    e.h.Frames(1);
    EXPECT_FLOAT_EQ(e.source->pitch, 0.5f);
    // Without the cap this would be 9 / 4.5 = 2.
    drive->Speed = 9;
    e.h.Frames(1);
    EXPECT_FLOAT_EQ(e.source->pitch, 1.1111112f);
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

// The bench starts its sound without being asked, although the source has playOnAwake off.
TEST(Test_SoundPitcher, PlaysItsEngineAtAQuarterOfTheSpeed) {
    test::Harness h;
    Test_SoundPitcher* bench = nullptr;
    CarControl_Connect* car = nullptr;
    {
        ConstructionScope scope;
        GameObject* go = GameObject::Create("Bench");
        auto* source = go->AddComponent<AudioSource>();
        source->playOnAwake = false;
        bench = go->AddComponent<Test_SoundPitcher>();
        car = GameObject::Create("Car")->AddComponent<CarControl_Connect>();
        bench->CarEngine = car;
    }
    h.Frames(1);
    car->SetEnabled(false);  // its own measure would overwrite the speeds set here
    ASSERT_NE(bench->Audio, nullptr);
    EXPECT_TRUE(bench->Audio->IsPlaying());
    EXPECT_EQ(bench->Audio->clip->name, "car");
    // The factor is a plain quarter with no cap in this range: speed 8 gives pitch 2, and speed 0
    // gives pitch 0.
    for (float speed : {0.0f, 2.0f, 8.0f}) {
        car->Speed = speed;
        h.Frames(1);
        EXPECT_FLOAT_EQ(bench->Audio->pitch, speed * 0.25f);
    }
}

}  // namespace
}  // namespace sw
