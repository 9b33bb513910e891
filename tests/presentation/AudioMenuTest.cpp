/*
 * Runs the menu's music and clicks against the silent device and checks the voices that device
 * holds, so clip, loop flag and gain are those that reach the output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Harness.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentBackend.h"
#include "presentation/AudioManager.h"
#include "presentation/AudioMenu.h"

namespace sw {
namespace {

// Gives null when the device is another kind, the source is null or no voice is found. It needs a
// live audio system, since Current() is dereferenced unchecked.
const SilentBackend::Voice* VoiceOf(const AudioSource* s) {
    auto* device = dynamic_cast<SilentBackend*>(&AudioSystem::Current()->Backend());
    return device && s ? device->Find(s->MainVoice()) : nullptr;
}

TEST(AudioMenu, MusicLoopsUnderTheClicksAtThePlayersVolume) {
    test::Harness h;
    auto* menu = GameObject::Create("AudioMenu")->AddComponent<AudioMenu>();
    menu->SetVolume(0.6f);
    h.Frames(2);
    const auto* music = VoiceOf(menu->Music);
    ASSERT_NE(music, nullptr) << "the music bed plays with the menu";
    EXPECT_EQ(music->clip->name, "menu_music");
    EXPECT_TRUE(music->params.loop);
    EXPECT_FLOAT_EQ(music->params.gain, 0.6f * menu->MusicLevel);

    // The test creates no AudioManager, so this static call has to reach the menu's own click
    // source.
    AudioManager::ClickInScene();  // what the menu's buttons press
    h.Frames(1);
    const auto* click = VoiceOf(menu->Audio);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->clip->name, "click");
    EXPECT_FLOAT_EQ(click->params.gain, 0.6f);
    EXPECT_NE(VoiceOf(menu->Music), nullptr) << "a click does not stop the music";

    // A volume from outside is held to 0..1.
    for (float bad : {-1.0f, 7.0f, std::numeric_limits<float>::quiet_NaN()}) {
        menu->SetVolume(bad);
        // A NaN that slipped through would fail here as well, because comparisons with NaN are
        // false.
        EXPECT_GE(menu->Volume(), 0.0f);
        EXPECT_LE(menu->Volume(), 1.0f);
    }
    menu->SetVolume(0);
    h.Frames(1);
    // Volume 0 silences the music without ending it: the voice must still exist to be read here.
    EXPECT_FLOAT_EQ(VoiceOf(menu->Music)->params.gain, 0.0f);

    Destroy(menu->gameObject);
    h.Frames(1);
    EXPECT_EQ(AudioSystem::Current()->Backend().VoiceCount(), 0) << "leaving the menu ends its music";
}

}  // namespace
}  // namespace sw
