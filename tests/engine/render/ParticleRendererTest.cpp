#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleRenderer.h"

namespace sw::test {
namespace {

using Particles = RenderFixture;

// Particles fall under gravity, lose speed to drag, stop on their floor and are dropped when
// their life is over; gravity's share is per particle (smoke rises, foam floats).
TEST_F(Particles, MoveFadeAndDie) {
    GameObject* go = GameObject::Create("Sparks");
    auto* p = go->AddComponent<ParticleRenderer>();
    p->gravity = {0, -10, 0};
    p->floorY = -1;
    Particle falling;
    falling.velocity = {1, 0, 0};
    falling.life = 1;
    Particle rising = falling;
    rising.gravityScale = -0.5f;
    rising.life = 2;
    p->Emit(falling);
    p->Emit(rising);
    p->Advance(0.1f);
    ASSERT_EQ(p->Count(), 2);
    EXPECT_NEAR(p->Particles()[0].velocity.y, -1, 1e-5f);
    EXPECT_NEAR(p->Particles()[1].velocity.y, 0.5f, 1e-5f);
    EXPECT_NEAR(p->Particles()[0].position.x, 0.1f, 1e-5f);
    for (int i = 0; i < 8; ++i) p->Advance(0.1f);
    EXPECT_GE(p->Particles()[0].position.y, -1) << "the floor holds it";
    p->Advance(0.15f);  // past the first one's life
    ASSERT_EQ(p->Count(), 1);
    EXPECT_GT(p->Particles()[0].position.y, 0);

    p->drag = 0.5f;
    p->Clear();
    p->Emit(falling);
    p->gravity = {0, 0, 0};
    p->Advance(0.2f);
    EXPECT_NEAR(p->Particles()[0].velocity.x, 0.9f, 1e-5f);
}

// All of a renderer's particles go to the frame as one batch of camera-facing quads in the
// blended pass; past the limit new ones are dropped.
TEST_F(Particles, DrawnAsOneBatchOfQuads) {
    MakeCamera();
    GameObject* go = GameObject::Create("Spray");
    auto* p = go->AddComponent<ParticleRenderer>();
    p->maxParticles = 5;
    for (int i = 0; i < 8; ++i) {
        Particle q;
        q.position = {static_cast<float>(i) * 0.3f, 0, 0};
        q.velocity = {0, 3, 0};
        q.stretch = 0.1f;
        p->Emit(q);
    }
    EXPECT_EQ(p->Count(), 5);
    engine.Frame(0.02f);
    const RenderQueue& q = render->Queue();
    ASSERT_EQ(q.Items().size(), 1u);
    EXPECT_TRUE(q.Items()[0].transparent);
    EXPECT_EQ(q.Items()[0].indexCount, 5u * 6u);
    EXPECT_EQ(q.Vertices().size(), 5u * 4u);
    // A stretched particle is longer along its motion (y) than across it.
    const auto& v = q.Vertices();
    float across = std::fabs(v[2].position.x - v[0].position.x);
    float along = std::fabs(v[1].position.y - v[0].position.y);
    EXPECT_GT(along, across);
}

// The renderer's sky and fog settings reach the frame; off by default.
TEST_F(Particles, SkyAndFogSettingsReachTheFrame) {
    MakeCamera();
    engine.Frame(0.02f);
    EXPECT_FALSE(render->Queue().sky.on);
    EXPECT_FALSE(render->Queue().fog.on);
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 12;
    RenderSettings::fogEndDistance = 80;
    RenderSettings::sky.enabled = true;
    RenderSettings::sky.glowTightness = 20;
    engine.Frame(0.02f);
    EXPECT_TRUE(render->Queue().sky.on);
    EXPECT_FLOAT_EQ(render->Queue().sky.glowTightness, 20);
    EXPECT_TRUE(render->Queue().fog.on);
    EXPECT_FLOAT_EQ(render->Queue().fog.start, 12);
    EXPECT_FLOAT_EQ(render->Queue().fog.end, 80);
    RenderSettings::Reset();
    engine.Frame(0.02f);
    EXPECT_FALSE(render->Queue().sky.on);
}

}  // namespace
}  // namespace sw::test
