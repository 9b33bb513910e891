/*
 * Checks that tapping a beam's handle deletes the beam only while delete mode is on. The fixture
 * makes a beam with a child handle that points back at it; the stage setup arms or disarms the
 * handle, and the tests call its mouse handler directly instead of feeding pointer input.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "presentation/AudioManager.h"
#include "stage/BridgeSetup.h"
#include "stage/Click2D.h"
#include "stage/Destroyer.h"

namespace sw {
namespace {

struct DeleteHandle {
    test::Harness h;
    BridgeSetup* setup = nullptr;
    AudioManager* audio = nullptr;
    GameObject* beam = nullptr;
    Click2D* handle = nullptr;

    DeleteHandle() {
        {
            ConstructionScope scope;
            setup = GameObject::Create("BridgeSetup")->AddComponent<BridgeSetup>();
            GameObject* a = GameObject::Create("Audio");
            // Keeps the source silent at start, so a playing source can only mean that the tap
            // started it.
            a->AddComponent<AudioSource>()->playOnAwake = false;
            audio = a->AddComponent<AudioManager>();
            beam = GameObject::Create("BridgeBeam");
            beam->AddComponent<Destroyer>();
            GameObject* check = GameObject::Create("CheckObj", &beam->transform);
            check->tag = "PointChecker";
            check->AddComponent<BoxCollider2D>()->size = {4, 4};
            handle = check->AddComponent<Click2D>();
            handle->Destroyed = beam;
        }
        h.Frames(1);
    }
};

TEST(Click2D, TapOutsideDeleteModeDoesNothing) {
    DeleteHandle d;
    // The fixture never assigns this field; the handle has found the audio manager itself by the
    // end of the first frame.
    ASSERT_EQ(d.handle->Audio.get(), d.audio);
    Ref<GameObject> beam = d.beam;
    d.handle->OnMouseDown();
    d.h.Frames(1);
    EXPECT_TRUE(beam);
    EXPECT_FALSE(d.audio->Audio->IsPlaying());
}

TEST(Click2D, TapInDeleteModeRemovesTheBeamWithTheDeleteSound) {
    DeleteHandle d;
    // The Ref turns false once the beam is destroyed, which the raw pointer in the fixture could
    // not show. The sound is checked straight after the tap, the removal a frame later.
    Ref<GameObject> beam = d.beam;
    d.setup->DeleteBeamON();
    ASSERT_TRUE(d.handle->BisaDihapus);
    d.handle->OnMouseDown();
    EXPECT_TRUE(d.audio->Audio->IsPlaying());
    EXPECT_EQ(d.audio->Audio->clip, d.audio->Delete);
    d.h.Frames(1);
    EXPECT_FALSE(beam);
}

TEST(Click2D, DeleteModeOffDisarmsTheHandle) {
    DeleteHandle d;
    Ref<GameObject> beam = d.beam;
    d.setup->DeleteBeamON();
    d.setup->DeleteBeamOFF();
    EXPECT_FALSE(d.handle->BisaDihapus);
    d.handle->OnMouseDown();
    d.h.Frames(1);
    EXPECT_TRUE(beam);
}

}  // namespace
}  // namespace sw
