/*
 * Checks CarControl_Connect, which turns speed, distance and target power into the acceleration
 * and brake demands that CarController applies to the wheels. Some tests set the fields and call
 * one method directly, so a single rule is checked without a frame in between. Others switch
 * IgnitionEngine on and step frames, because the launch hold, the power ramp and the cruise level
 * follow timers. Expected powers and finish brakes often carry the mass scale of 0.4.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DriveFixture.h"

namespace sw {
namespace {

using test::Drive;

// The control law with InputPower 8, Tempo_PWR 10, InputBrake 0.1 and Tempo_Brake 50. Demands
// start at 99 (acceleration) and 77 (brake) so a skipped step shows.
struct LawCase {
    const char* name;
    float speed;
    // Below speed 20 the law sets this flag itself; at 20 or more it runs only if the flag is
    // already set.
    bool startOK;
    float distance;
    float inputPower;
    float accel, brake;
    // Tells a skipped step, which leaves the flag false, from one that armed the start.
    bool startOKAfter;
};

class DriveLaw : public testing::TestWithParam<LawCase> {};

TEST_P(DriveLaw, DemandsFollowTheLaw) {
    const LawCase& c = GetParam();
    Drive d;
    d.drive->InputBrake = 0.1f;
    d.drive->Speed = c.speed;
    d.drive->StartOK = c.startOK;
    d.drive->InputPower = c.inputPower;
    d.power->Distance = c.distance;
    d.driver->CurrentAcceleration = 99;
    d.driver->currentBrake = 77;
    // CurrentBrake and currentBrake are two fields: the law writes its demand to the lower-case
    // one, and the other holds the brake that is shown.
    d.driver->CurrentBrake = 55;

    // Called directly, so no frame can change the speed or the demands between set-up and checks.
    d.drive->EngineControlUpdate();

    EXPECT_NEAR(d.driver->CurrentAcceleration, c.accel, 1e-4f);
    EXPECT_NEAR(d.driver->currentBrake, c.brake, 1e-4f);
    EXPECT_EQ(d.drive->StartOK, c.startOKAfter);
}

// Acceleration is InputPower - Speed / 10 and the brake is InputBrake + Speed² / 50, the latter
// above speed 4. At 19.5 that gives 8 - 1.95 = 6.05 and 0.1 + 380.25 / 50 = 7.705. With a target
// of 0 the acceleration is 0 and not negative, and up to speed 4 the brake is held at 1. A
// distance of 5 or less also brakes fully.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, DriveLaw,
    testing::Values(LawCase{"Speed20WithoutStartSkips", 20, false, 100, 8, 99, 77, false},
                    LawCase{"Speed20AfterStartRuns", 20, true, 100, 8, 6, 8.1f, true},
                    LawCase{"BelowTwentyArmsTheStart", 19.5f, false, 100, 8, 6.05f, 7.705f, true},
                    LawCase{"Speed4HasNoBrakeLaw", 4, false, 100, 8, 7.6f, 0, true},
                    LawCase{"AboveFourBrakesWithSpeedSquared", 4.5f, false, 100, 8, 7.55f, 0.505f, true},
                    LawCase{"Distance5BrakesFully", 3, false, 5, 8, 0, 1, true},
                    LawCase{"JustBeyond5Drives", 3, false, 5.01f, 8, 7.7f, 0, true},
                    LawCase{"NoTargetHoldsTheBrakes", 3, false, 100, 0, 0, 1, true},
                    LawCase{"NoTargetAboveFourUsesTheBrakeLaw", 10, false, 100, 0, 0, 2.1f, true},
                    LawCase{"TooFastGivesReverseTorque", 15, true, 100, 1, -0.5f, 4.6f, true}),
    [](const testing::TestParamInfo<LawCase>& i) { return std::string(i.param.name); });

TEST(DriveLaw, StopZoneShowsTheBrakeBeforeFullBrake) {
    Drive d;
    d.power->Distance = 2;
    d.driver->currentBrake = 0.3f;
    d.drive->EngineControlUpdate();
    // The shown brake still has the 0.3 from before the step. Were the full brake written first,
    // it would read 1.
    EXPECT_FLOAT_EQ(d.driver->CurrentBrake, 0.3f) << "SpeedChange runs before the full brake";
    EXPECT_FLOAT_EQ(d.driver->currentBrake, 1);
}

TEST(DriveSpeed, CountsOnlyTravelAlongX) {
    Drive d;
    // The first frame only fixes the x position from which the next one measures.
    d.go->transform.SetPosition({0.05f, 0, 0});
    d.Frames(1);
    d.go->transform.SetPosition({0.05f - 0.03f, -2, 0.5f});
    d.Frames(1);
    EXPECT_NEAR(d.drive->SpeedDirection, -0.03f, 1e-6f);
    // Speed is 100 times the distance moved along x in one frame: 0.03 gives 3. The moves of -2 in
    // y and 0.5 in z add nothing.
    EXPECT_NEAR(d.drive->Speed, 3, 1e-4f);
    d.Frames(1);
    EXPECT_FLOAT_EQ(d.drive->Speed, 0) << "a vehicle falling straight down has no speed";
}

// The launch hold: from the second ignited step until 0.8 s the target is 0 and the brakes are
// held; the suspension is stiff until 2 s.
TEST(DriveProgramme, LaunchHoldsTheBrakesFor08Seconds) {
    Drive d;
    // This target is used by the first ignited step alone; the hold then sets it to 0.
    d.drive->InputPower = 5;
    d.drive->IgnitionEngine = true;
    d.Frames(1);
    // The first ignited step still drives with the scene's target.
    EXPECT_FLOAT_EQ(d.driver->currentBrake, 0);
    EXPECT_FLOAT_EQ(d.drive->InputPower, 0);
    EXPECT_FLOAT_EQ(d.wheel->suspensionSpring.spring, 2.5f * 8000);
    const double t0 = Time::time;
    bool applied = false;  // the wheel driver may apply the demand one step later
    while (Time::time < t0 + 0.76 - 1e-6) {  // t0 is one step after ignition: the hold ends at 0.8 s after it
        d.Frames(1);
        ASSERT_FLOAT_EQ(d.drive->InputPower, 0) << "at " << Time::time - t0;
        ASSERT_FLOAT_EQ(d.driver->currentBrake, 1) << "at " << Time::time - t0;
        ASSERT_FLOAT_EQ(d.driver->CurrentAcceleration, 0);
        if (applied) { ASSERT_EQ(d.wheel->brakeTorque, d.driver->MaxBrakeTorque); }
        applied = true;
    }
    // Three frames of 0.02 s carry the clock from about t0 + 0.76 to t0 + 0.82, past the end of
    // the hold.
    d.Frames(3);
    EXPECT_GT(d.drive->InputPower, 0) << "the ramp begins at 0.8 s";
    EXPECT_FLOAT_EQ(d.driver->currentBrake, 0);
    while (Time::time < t0 + 1.96) d.Frames(1);
    EXPECT_FLOAT_EQ(d.wheel->suspensionSpring.spring, 2.5f * 8000);
    d.Frames(4);
    EXPECT_FLOAT_EQ(d.wheel->suspensionSpring.spring, 8000) << "normal suspension from 2 s";
}

// Ten ramp steps of 0.2 s from the first level by the listed shares of |PL2 - PL1|, then the
// cruise level, all scaled by 0.4.
struct RampCase {
    float pl1, pl2;
};

class DriveRamp : public testing::TestWithParam<RampCase> {};

TEST_P(DriveRamp, TenStepsThenCruise) {
    // The share is taken of the absolute difference, so the ramp climbs even when the second level
    // is lower. From 10 to 20 the first step is 0.4 x (10 + 1.5) = 4.6. From 20 to 10 it rises
    // from 8.6 to 11.9 and then drops to a cruise power of 4.
    const float shares[10] = {0.15f, 0.275f, 0.375f, 0.4875f, 0.6f, 0.73625f, 0.825f, 0.89875f, 0.94375f, 0.975f};
    const RampCase& c = GetParam();
    Drive d;
    d.drive->InputPWR_PL1 = c.pl1;
    d.drive->InputPWR_PL2 = c.pl2;
    d.drive->IgnitionEngine = true;
    d.Frames(1);
    const double t0 = Time::time;  // the step that saw the ignition
    std::vector<double> firedAt;
    // The tenth step is due at 2.6 s and cruise at 2.8 s, so stopping at 2.7 s catches the ten
    // steps without the cruise level.
    while (Time::time < t0 + 2.7) {
        d.Frames(1);
        while (firedAt.size() < d.LoggedPowers().size()) firedAt.push_back(Time::time - t0);
    }
    ASSERT_EQ(firedAt.size(), 10u);
    // Step n is due at 0.8 + 0.2 (n - 1) s; timers fire on the first frame after they are due.
    for (int n = 0; n < 10; ++n) {
        EXPECT_GE(firedAt[n], 0.8 + 0.2 * n - 1e-6) << "step " << n + 1;
        // Allows two frames of 0.02 s and a little rounding for a timer to fire after it is due.
        EXPECT_LE(firedAt[n], 0.8 + 0.2 * n + 0.041) << "step " << n + 1;
    }
    const std::vector<float> logged = d.LoggedPowers();
    for (int n = 0; n < 10; ++n)
        EXPECT_NEAR(logged[n], 0.4f * (c.pl1 + shares[n] * std::fabs(c.pl2 - c.pl1)), 1e-4f) << "step " << n + 1;
    EXPECT_NEAR(d.drive->LerpSpeed, std::fabs(c.pl2 - c.pl1) / 5, 1e-6f);
    while (Time::time < t0 + 2.84) d.Frames(1);
    EXPECT_NEAR(d.drive->InputPower, 0.4f * c.pl2, 1e-5f) << "cruise from 2.8 s";
}

// Covers a rising, a falling and a level pair; with 6 and 6 each step must give 0.4 x 6 = 2.4.
INSTANTIATE_TEST_SUITE_P(Levels, DriveRamp, testing::Values(RampCase{10, 20}, RampCase{20, 10}, RampCase{6, 6}));

TEST(DriveProgramme, RampMovesTheCentreOfMassBackAndReturnsIt) {
    Drive d;
    d.drive->Moving_COM = true;
    d.drive->IgnitionEngine = true;
    d.Frames(1);
    const Vec3 original{0.1f, -0.2f, 0.9f};
    // The position is stored when the programme starts, because it is the value restored after the
    // ramp.
    EXPECT_EQ(d.drive->PosisiAsli_COM, original);
    const double t0 = Time::time;
    while (Time::time < t0 + 1.0) d.Frames(1);
    EXPECT_NEAR(d.com->transform.LocalPosition().z, 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(d.com->transform.LocalPosition().x, 0.1f);
    while (Time::time < t0 + 2.9) d.Frames(1);
    EXPECT_EQ(d.com->transform.LocalPosition(), original);
}

TEST(DriveProgramme, IgnitionOffRearmsTheProgramme) {
    Drive d;
    d.drive->IgnitionEngine = true;
    d.Frames(2);
    // This flag marks the programme as started. It has to fall when the ignition goes off, or the
    // next ignition would not start the programme again.
    EXPECT_TRUE(d.drive->_TemporaryDelayPL1);
    d.drive->IgnitionEngine = false;
    d.Frames(1);
    EXPECT_FALSE(d.drive->_TemporaryDelayPL1);
    d.driver->currentBrake = 0.5f;
    d.Frames(1);
    EXPECT_FLOAT_EQ(d.driver->currentBrake, 0.5f) << "no demand is written with the ignition off";
}

class DriveMass : public testing::TestWithParam<float> {};

TEST_P(DriveMass, PowerScaleIsFourTenthsForAnyMass) {
    Drive d(GetParam());
    EXPECT_NEAR(d.drive->_adjustByMass, 0.4f, 1e-6f);
    EXPECT_FLOAT_EQ(d.drive->Read_MassVehicle, GetParam());
}

// The masses run from 1 to 60000, so a scale that depended on mass would show up in at least one
// of them.
INSTANTIATE_TEST_SUITE_P(Masses, DriveMass, testing::Values(1.0f, 250.0f, 1000.0f, 7777.5f, 60000.0f));

TEST(DriveMass, BrakeIsScaledOnceAtTwoTenthsOfASecond) {
    // Uses an engine and objects of its own, so that frames are counted from the moment the
    // component is added.
    Engine engine;
    GameObject* go = GameObject::Create("Car");
    auto* adjust = go->AddComponent<Adjust_Vehicle>();
    adjust->_Mass = 1500;
    auto* drive = go->AddComponent<CarControl_Connect>();
    drive->_adjustVehicleScript = adjust;
    drive->InputBrake = 0.5f;
    // Nine frames are 0.18 s, just before the scaling is due. The 40 after them leave time for a
    // second scaling, which would give 0.08 in place of 0.5 x 0.4 = 0.2.
    for (int i = 0; i < 9; ++i) engine.Frame(0.02f);
    EXPECT_FLOAT_EQ(drive->InputBrake, 0.5f);
    for (int i = 0; i < 40; ++i) engine.Frame(0.02f);
    EXPECT_NEAR(drive->InputBrake, 0.2f, 1e-6f);
}

TEST(DriveMass, NoMassLeavesThePowerScaleAtZero) {
    Drive d(0);
    // A mass of 0 must give a scale of 0, not the NaN of a division of zero by zero, which would
    // spread into the brake.
    EXPECT_FLOAT_EQ(d.drive->_adjustByMass, 0);
    EXPECT_FALSE(std::isnan(d.drive->InputBrake));
}

// Finish braking with TempoBreak1 10, TempoBreak2 20 and TempoPower1 0.5 (scaled by 0.4).
struct FinishCase {
    // Both comparisons with 2.3 are strict, so at exactly 2.3 neither branch runs. Above it the
    // brake is 10 x 0.4 = 4; below it the brake is released and the creep power is 0.5 x 0.4 =
    // 0.2.
    const char* name;
    float speed;
    float brake;  // 77: untouched
    bool paused;
};

class DriveFinish : public testing::TestWithParam<FinishCase> {};

TEST_P(DriveFinish, BrakesUntilBelowTheThreshold) {
    const FinishCase& c = GetParam();
    Drive d;
    d.drive->TempoBreak1 = 10;
    d.drive->TempoBreak2 = 20;
    d.drive->TempoPower1 = 0.5f;
    d.driver->currentBrake = 77;
    d.driver->CurrentAcceleration = 99;
    d.drive->Speed = c.speed;
    d.drive->BrakeFinish();
    EXPECT_NEAR(d.driver->currentBrake, c.brake, 1e-5f);
    // Both flags rise together as the pause begins.
    EXPECT_EQ(d.drive->_PauseBrake_Update, c.paused);
    EXPECT_EQ(d.drive->_TemporarySpeed_Update, c.paused);
    EXPECT_NEAR(d.driver->CurrentAcceleration, c.paused ? 0.2f : 99, 1e-5f) << "creep power only in the pause";
}

INSTANTIATE_TEST_SUITE_P(Threshold, DriveFinish,
                         testing::Values(FinishCase{"Exactly23NeitherBrakesNorPauses", 2.3f, 77, false},
                                         FinishCase{"AboveBrakesAtTheFirstLevel", 2.31f, 4, false},
                                         FinishCase{"BelowReleasesAndPauses", 2.29f, 0, true}),
                         [](const testing::TestParamInfo<FinishCase>& i) { return std::string(i.param.name); });

TEST(DriveFinish, PauseLastsThreeQuartersOfASecondThenHoldsTheFinalBrake) {
    Drive d;
    d.drive->TempoBreak1 = 10;
    d.drive->TempoBreak2 = 20;
    d.drive->TempoPower1 = 0.5f;
    d.power->Finished = true;
    // Already below 2.3, so the first call goes straight to the pause without braking at the first
    // level.
    d.drive->Speed = 1;
    d.drive->BrakeFinish();
    const double t0 = Time::time;
    // BrakeFinish is called again after each frame to show that repeated calls neither restart the
    // pause nor end it early.
    while (Time::time < t0 + 0.72) {
        d.Frames(1);
        d.drive->BrakeFinish();
        ASSERT_FLOAT_EQ(d.driver->currentBrake, 0) << "at " << Time::time - t0;
        ASSERT_FALSE(d.drive->_BeginBrake_Update);
    }
    EXPECT_EQ(d.power->RunOutcome(), RunResult::Running);
    while (Time::time < t0 + 0.8) d.Frames(1);
    EXPECT_TRUE(d.drive->_BeginBrake_Update);
    EXPECT_EQ(d.power->RunOutcome(), RunResult::Passed) << "the finish sequence has begun";
    d.drive->BrakeFinish();
    // The final brake is the second level with the mass scale, 20 x 0.4 = 8.
    EXPECT_FLOAT_EQ(d.driver->currentBrake, 8);
    EXPECT_FALSE(d.drive->_TemporarySpeed_Update);
}

TEST(DriveFinish, IgnitionOnClearsTheBrakeStages) {
    Drive d;
    d.drive->_PauseBrake_Update = true;
    d.drive->_BeginBrake_Update = true;
    d.drive->IgnitionEngine = true;
    // A marker value: with the ignition on, the call clears the flags and must leave the demand
    // alone.
    d.driver->currentBrake = 77;
    d.drive->BrakeFinish();
    EXPECT_FALSE(d.drive->_PauseBrake_Update);
    EXPECT_FALSE(d.drive->_BeginBrake_Update);
    EXPECT_FLOAT_EQ(d.driver->currentBrake, 77);
}

// The speed bands of Hapus with Power 2 and InputPower 4; speeds on a band edge change nothing.
struct BandCase {
    // The bands meet at 0.5, 1 and 4.5 and end at 5. Their limits are strict on both sides, so at
    // these four speeds no branch runs and both demands keep their markers.
    float speed;
    float accel, brake;  // 99 / 77: untouched
};

class DriveBands : public testing::TestWithParam<BandCase> {};

TEST_P(DriveBands, HapusDrivesBySpeedBand) {
    const BandCase& c = GetParam();
    Drive d;
    d.drive->Power = 2;
    d.drive->InputPower = 4;
    d.drive->Speed = c.speed;
    d.driver->CurrentAcceleration = 99;
    d.driver->currentBrake = 77;
    d.drive->Hapus();
    EXPECT_NEAR(d.driver->CurrentAcceleration, c.accel, 1e-5f) << "speed " << c.speed;
    EXPECT_NEAR(d.driver->currentBrake, c.brake, 1e-5f) << "speed " << c.speed;
}

INSTANTIATE_TEST_SUITE_P(Bands, DriveBands,
                         testing::Values(BandCase{0.2f, 5, 0}, BandCase{0.5f, 99, 77}, BandCase{0.7f, 3.5f, 0},
                                         BandCase{1, 99, 77}, BandCase{2, 1.9f, 0}, BandCase{4.5f, 99, 77},
                                         BandCase{4.7f, 0, 0.25f}, BandCase{5, 99, 77}));

TEST(DriveBands, DelayedBrakeReleasesIntoTheThirdPhase) {
    Drive d;
    d.drive->InputPower = 4;
    d.drive->DelayBrake();
    EXPECT_FLOAT_EQ(d.driver->currentBrake, 1);
    EXPECT_FLOAT_EQ(d.drive->Power, 1.2f);
    // Set by hand so that its fall to false shows the first timed stage, which is over by 1.1 s,
    // before the power changes.
    d.drive->SpeedOK = true;
    const double t0 = Time::time;
    while (Time::time < t0 + 1.1) d.Frames(1);
    EXPECT_FALSE(d.drive->SpeedOK);
    EXPECT_FLOAT_EQ(d.drive->Power, 1.2f);
    while (Time::time < t0 + 1.3) d.Frames(1);
    // The change from 1.2 to 8 falls between 1.1 s and 1.3 s after the call.
    EXPECT_FLOAT_EQ(d.drive->Power, 8);
    EXPECT_FLOAT_EQ(d.drive->incrementSpeed, 20);
}

TEST(DriveWheels, DemandsBecomeWheelTorques) {
    Drive d;
    // The set-up handed the torque limits over: 1000 motor, 100 brake.
    EXPECT_FLOAT_EQ(d.driver->MaxMotorTorque, 1000);
    EXPECT_FLOAT_EQ(d.driver->MaxBrakeTorque, 100);
    d.driver->CurrentAcceleration = 3;
    d.driver->currentBrake = 0.5f;
    d.Frames(1);
    // Pulled toward the (idle) input axis by AccelerationTorque x step = 100 x 0.02.
    EXPECT_FLOAT_EQ(d.driver->CurrentAcceleration, 1);
    // Demands are shares of the limits: 1 x 1000 for the motor and 0.5 x 100 = 50 for the brake.
    // The motor uses the demand after the pull toward the input axis, since 3 would give 3000.
    EXPECT_FLOAT_EQ(d.wheel->motorTorque, 1000);
    EXPECT_FLOAT_EQ(d.wheel->brakeTorque, 50);
    d.driver->SetEnable(false);
    d.Frames(1);
    EXPECT_FLOAT_EQ(d.wheel->motorTorque, 0) << "a disabled driver applies no motor torque";
    // One step at a rate of 10 gives 10 x 0.02 = 0.2, so a disabled driver still moves its shown
    // brake.
    EXPECT_NEAR(d.driver->CurrentBrake, 10 * 0.02f, 1e-6f) << "the shown brake climbs at AccelerationBrakeTorque";
}

}  // namespace
}  // namespace sw
