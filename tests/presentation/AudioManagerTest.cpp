/*
 * Checks how the volume slider and the effect calls reach the audio sources. AudioStage builds a
 * small scene in which the manager takes the slider's value during the first frame and passes it
 * to the engine loop and, scaled down, to the ambient source. The effect calls share a single
 * source, so a new effect replaces the one before. The last test uses a bare manager to cover a
 * stage without slider or effects source.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Harness.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"
#include "presentation/AudioManager.h"
#include "presentation/AudioSemiLoop.h"

namespace sw {
namespace {

// Adds fillers first so that the named child lands at index childrenBefore. This holds for a
// parent that has no children yet; existing ones would push it further back.
GameObject* Chain(GameObject* parent, int childrenBefore, const char* name) {
    for (int i = 0; i < childrenBefore; ++i) GameObject::Create("Filler", &parent->transform);
    return GameObject::Create(name, &parent->transform);
}

// "Audio" with the effects source, the engine loop and the ambient source, and the pause
// panel's volume slider where the stage layout puts it.
struct AudioStage {
    // Declared first, so the harness exists before the scene is built in the constructor body.
    test::Harness h;
    AudioManager* manager = nullptr;
    AudioSource* effects = nullptr;
    AudioSource* engine = nullptr;
    AudioSemiLoop* loop = nullptr;
    AudioSource* ambient = nullptr;
    Slider* slider = nullptr;

    // The slider gets its value before the closing frame runs, so tests start with the volume
    // already passed on. Without a slider the pointer stays null.
    explicit AudioStage(bool withSlider, float volume = 0.8f) {
        {
            ConstructionScope scope;
            if (withSlider) {
                GameObject* canvas = GameObject::Create("D_CanvasDisp");
                // Read from the inside out, this is the child path 2, 0, 3, 0 below the canvas.
                // The positions matter, which is why the fillers are needed.
                GameObject* holder = Chain(Chain(Chain(Chain(canvas, 2, "Pause"), 0, "Box"), 3, "Volume"), 0, "Slider");
                slider = holder->AddComponent<Slider>();
                slider->SetValue(volume);
            }
            GameObject* audio = GameObject::Create("Audio");
            effects = audio->AddComponent<AudioSource>();
            // Nothing may sound by itself, or IsPlaying would prove nothing about the manager.
            effects->playOnAwake = false;
            manager = audio->AddComponent<AudioManager>();
            GameObject* semi = GameObject::Create("AudioSemi", &audio->transform);
            engine = semi->AddComponent<AudioSource>();
            engine->playOnAwake = false;
            loop = semi->AddComponent<AudioSemiLoop>();
            ambient = GameObject::Create("Sea", &audio->transform)->AddComponent<AudioSource>();
            ambient->playOnAwake = false;
            manager->Other1 = engine;
            manager->Other2 = ambient;
            // Scales the ambient source: a slider at 0.8 gives 0.8 * 0.5 = 0.4.
            manager->AdjustVol_Laut = 0.5f;
        }
        h.Frames(1);
    }
};

TEST(AudioManager, SliderSetsEffectsEngineAndAmbientVolumes) {
    AudioStage s(true);
    EXPECT_FLOAT_EQ(s.manager->FromSlide, 0.8f);
    EXPECT_FLOAT_EQ(s.engine->volume, 0.8f);
    EXPECT_FLOAT_EQ(s.loop->volume_current, 0.8f);
    EXPECT_FLOAT_EQ(s.ambient->volume, 0.4f);

    // Not read again until asked.
    s.slider->SetValue(0.3f);
    s.h.Frames(1);
    EXPECT_FLOAT_EQ(s.manager->FromSlide, 0.8f);
    // The new slider value arrives with this call, and the ambient volume follows as 0.3 * 0.5 =
    // 0.15.
    s.manager->UpdateVolume();
    EXPECT_FLOAT_EQ(s.manager->FromSlide, 0.3f);
    EXPECT_FLOAT_EQ(s.ambient->volume, 0.15f);
}

// A row holds the call to make, the clip it must select and the factor applied on top of the
// slider volume.
struct EffectCase {
    const char* name;
    std::function<void(AudioManager&)> play;
    const char* clip;
    float volumeFactor;
};

class AudioEffects : public ::testing::TestWithParam<EffectCase> {};

TEST_P(AudioEffects, EachEffectTakesOverTheOneSourceAtTheSliderVolume) {
    const EffectCase& c = GetParam();
    AudioStage s(true);
    // Something else is playing; the effect cuts it off and starts from the beginning.
    s.manager->Break();
    // These frames give the first sound time to move on, so a position of 0 afterwards means a
    // real restart. That also covers the Break row, which replays the same clip.
    s.h.Frames(3);
    c.play(*s.manager);
    ASSERT_NE(s.effects->clip, nullptr);
    EXPECT_EQ(s.effects->clip->name, c.clip);
    EXPECT_TRUE(s.effects->IsPlaying());
    EXPECT_FLOAT_EQ(s.effects->Time(), 0);
    // The effect must be the source's main clip. A one-shot would be layered over the old sound
    // instead of replacing it.
    EXPECT_EQ(s.effects->OneShotCount(), 0);
    // For Break this is 0.8 * 0.75 = 0.6; the other rows keep the full 0.8.
    EXPECT_FLOAT_EQ(s.effects->volume, 0.8f * c.volumeFactor);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, AudioEffects,
    ::testing::Values(EffectCase{"Button", [](AudioManager& m) { m.ButtonClick(); }, "click", 1},
                      EffectCase{"Create", [](AudioManager& m) { m.CreateClick(); }, "create", 1},
                      EffectCase{"Delete", [](AudioManager& m) { m.DeleteSound(); }, "delete", 1},
                      EffectCase{"Destroy", [](AudioManager& m) { m.DestroyClick(); }, "refuse", 1},
                      EffectCase{"Break", [](AudioManager& m) { m.Break(); }, "metal_break", 0.75f}),
    [](const auto& info) { return std::string(info.param.name); });

// The audio object carries just the manager, and the clip assigned inside the scope must survive
// start-up instead of giving way to the built-in one.
TEST(AudioManager, WithoutASliderEffectsPlayAtFullVolumeAndStageClipsAreKept) {
    test::Harness h;
    auto custom = AudioClip::Create("stage-create", 8000, std::vector<float>(800, 0.1f));
    AudioManager* m = nullptr;
    {
        ConstructionScope scope;
        GameObject* audio = GameObject::Create("Audio");
        m = audio->AddComponent<AudioManager>();
        m->Create = custom;
    }
    h.Frames(1);
    ASSERT_NE(m->Audio.get(), nullptr) << "an effects source is provided when the stage has none";
    m->CreateClick();
    EXPECT_EQ(m->Audio->clip, custom);
    EXPECT_FLOAT_EQ(m->Audio->volume, 1);
    // The test sound leaves the volume as it was.
    m->Audio->volume = 0.5f;
    m->TesterCall();
    EXPECT_TRUE(m->Audio->IsPlaying());
    EXPECT_FLOAT_EQ(m->Audio->volume, 0.5f);
}

}  // namespace
}  // namespace sw
