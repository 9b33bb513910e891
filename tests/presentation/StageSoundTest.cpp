// What the first stage makes heard, read back from the null device: every effect at the event
// that makes it, at the pause panel's volume, and the engine loop of the run.

#include <gtest/gtest.h>

#include <string>

#include "StageKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentBackend.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "presentation/AudioManager.h"
#include "presentation/AudioSemiLoop.h"
#include "shell/SingleBar.h"
#include "shell/ToolPanel.h"
#include "stage/BridgeSetup.h"

namespace sw {
namespace {

// Default values stand for silence, so a test compares against "" without checking for a missing
// voice first.
struct Heard {
    std::string clip;  // "" when nothing sounds
    float gain = 0;
    bool loop = false;
};

// Follows a source to its main voice on the null device and copies what that voice plays. A null
// source, a voice the device can't find, a voice without a clip and a backend other than
// SilentBackend all give the same empty Heard, so "" alone doesn't tell which link was missing.
Heard HeardFrom(const AudioSource* s) {
    auto* device = dynamic_cast<SilentBackend*>(&AudioSystem::Current()->Backend());
    const SilentBackend::Voice* v = device && s ? device->Find(s->MainVoice()) : nullptr;
    if (!v || !v->clip) return {};
    return {v->clip->name, v->params.gain, v->params.loop};
}

// Stage 1A running in a harness, with a volume slider at 0.8 wired to the scene's AudioManager.
// The audio pointer may be null, so each test asserts it before calling Effects(), which
// dereferences it unchecked.
struct FirstStage {
    StageData data;
    std::unique_ptr<test::StageHarness> h;
    AudioManager* audio = nullptr;
    Slider* volume = nullptr;

    FirstStage() {
        std::string error;
        auto stage = LoadStage("1A", error);
        EXPECT_TRUE(stage) << error;
        // ASSERT can't be used in a constructor, so a failed load is only recorded and the harness
        // is built from default data.
        if (stage) data = *stage;
        h = std::make_unique<test::StageHarness>(data);
        audio = AudioManager::OfScene();
        // The volume control the pause panel gives the player, at 0.8.
        volume = GameObject::Create("Volume")->AddComponent<Slider>();
        volume->SetValue(0.8f);
        if (audio) {
            audio->Slide = volume;
            audio->UpdateVolume();
        }
        h->Frames(1);
    }
    Heard Effects() const { return HeardFrom(audio->Audio); }
    // Press and release get a frame each, so the stage sees the key held for one frame and up
    // again before the next step.
    void Key(KeyCode k) {
        Input::FeedKey(k, true);
        h->Frames(1);
        Input::FeedKey(k, false);
        h->Frames(1);
    }
};

TEST(StageSound, EveryEffectSoundsAtItsEventAtThePanelsVolume) {
    FirstStage s;
    ASSERT_NE(s.audio, nullptr);
    EXPECT_EQ(s.Effects().clip, "");

    s.Key(KeyCode::G);  // the grid button
    EXPECT_EQ(s.Effects().clip, "click");
    EXPECT_FLOAT_EQ(s.Effects().gain, 0.8f);

    s.h->DrawBeam("road", {-4, 0}, {-3, 0});
    ASSERT_EQ(s.h->BeamCount(), 1);
    EXPECT_EQ(s.Effects().clip, "create");
    EXPECT_FLOAT_EQ(s.Effects().gain, 0.8f);

    // A beam past the budget is refused.
    s.h->setup()->MaxScore = s.h->setup()->FinalCost + 1;
    // The budget now leaves room for a cost of just 1, which this steel beam exceeds.
    s.h->DrawBeam("steel1", {-3, 0}, {-2, 1});
    s.h->Frames(3);
    EXPECT_EQ(s.Effects().clip, "refuse");
    EXPECT_FLOAT_EQ(s.Effects().gain, 0.8f);
    // The stage's own budget goes back before the delete part, so the refusal doesn't carry over.
    s.h->setup()->MaxScore = s.data.MaxScore;

    auto* tools = FindObjectOfType<ToolPanel>();
    ASSERT_NE(tools, nullptr);
    s.h->Frames(30);
    tools->EnterDelete();
    s.h->Frames(30);
    const int before = s.h->BeamCount();
    // The middle of the road beam drawn from x = -4 to x = -3.
    s.h->Tap({-3.5f, 0, 0});
    s.h->Frames(3);
    EXPECT_EQ(s.h->BeamCount(), before - 1);
    EXPECT_EQ(s.Effects().clip, "delete");
    EXPECT_FLOAT_EQ(s.Effects().gain, 0.8f);
}

TEST(StageSound, ABreakingJointRingsAtThreeQuartersAndTheEngineFollowsTheRun) {
    FirstStage s;
    ASSERT_NE(s.audio, nullptr);
    auto* loop = FindObjectOfType<AudioSemiLoop>();
    ASSERT_NE(loop, nullptr);
    // The volume reaches the engine loop and the river as well as the effects.
    EXPECT_FLOAT_EQ(loop->volume_current, 0.8f);
    ASSERT_NE(s.audio->Other1, nullptr);
    ASSERT_NE(s.audio->Other2, nullptr);
    EXPECT_FLOAT_EQ(s.audio->Other1->volume, 0.8f);
    EXPECT_FLOAT_EQ(s.audio->Other2->volume, 0.8f * s.audio->AdjustVol_Laut);
    EXPECT_LT(s.audio->AdjustVol_Laut, 1.0f) << "the river stays under the effects";

    // A bare deck: the car breaks it.
    BridgePlan deck;
    // Eight road beams end to end, from x = -4 to x = 4, with nothing bracing them.
    for (int x = -4; x < 4; ++x) deck.beams.push_back({"road", {float(x), 0}, {float(x + 1), 0}});
    s.h->Build(deck);
    s.h->TestBridge();
    s.h->Seconds(3);
    ASSERT_TRUE(s.h->setup()->OnOff2);
    EXPECT_EQ(HeardFrom(s.audio->Other2).clip, "water");
    EXPECT_TRUE(HeardFrom(s.audio->Other2).loop);
    EXPECT_FLOAT_EQ(HeardFrom(s.audio->Other2).gain, 0.8f * s.audio->AdjustVol_Laut);
    EXPECT_EQ(HeardFrom(s.audio->Other1).clip, "") << "no engine before the start control";

    for (SingleBar* b : FindObjectsOfType<SingleBar>())
        if (b->StartVehicle) b->Switch(true);
    s.h->Seconds(1);
    Heard engine = HeardFrom(s.audio->Other1);
    EXPECT_EQ(engine.clip, "car");
    EXPECT_TRUE(engine.loop);
    EXPECT_FLOAT_EQ(engine.gain, 0.8f);
    EXPECT_GT(s.audio->Other1->pitch, 0.0f) << "the car moves, the engine is heard";

    // Stepping one frame at a time stops on the frame that logs the break, so the effect is read
    // before a later one can replace it. The loop also ends after 600 frames, hence the assertion
    // that follows.
    for (int i = 0; i < 600 && !s.h->LogContains("Joint Hancur"); ++i) s.h->Frames(1);
    ASSERT_TRUE(s.h->LogContains("Joint Hancur")) << "the deck held";
    EXPECT_EQ(s.Effects().clip, "metal_break");
    // Three quarters of the panel's volume: 0.8 * 0.75 = 0.6.
    EXPECT_FLOAT_EQ(s.Effects().gain, 0.6f);

    s.h->BackToDraw();
    s.h->Frames(2);
    EXPECT_EQ(HeardFrom(s.audio->Other1).clip, "") << "the engine stops with the run";
    EXPECT_EQ(HeardFrom(s.audio->Other2).clip, "") << "and so does the river";
}

}  // namespace
}  // namespace sw
