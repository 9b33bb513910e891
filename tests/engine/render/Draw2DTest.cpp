#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/Draw2D.h"
#include "engine/render/OverlayBatch.h"

namespace sw::test {
namespace {

using RenderDraw2D = RenderFixture;

TEST_F(RenderDraw2D, PassesRunByOrderThenByWhenTheyWereAdded) {
    std::vector<std::string> ran;
    int late = Draw2D::AddOverlayPass(10, [&] { ran.push_back("late"); });
    int first = Draw2D::AddOverlayPass(-5, [&] { ran.push_back("first"); });
    int tieA = Draw2D::AddOverlayPass(0, [&] { ran.push_back("tie A"); });
    int tieB = Draw2D::AddOverlayPass(0, [&] { ran.push_back("tie B"); });
    engine.Frame(0.02f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "tie A", "tie B", "late"}));

    ran.clear();
    Draw2D::RemoveOverlayPass(tieA);
    engine.Frame(0.02f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "tie B", "late"}));
    for (int h : {late, first, tieB}) Draw2D::RemoveOverlayPass(h);
}

TEST_F(RenderDraw2D, APassMayRemoveOrAddPassesWhileTheyRun) {
    std::vector<std::string> ran;
    int victim = 0, added = 0;
    int killer = Draw2D::AddOverlayPass(0, [&] {
        ran.push_back("killer");
        Draw2D::RemoveOverlayPass(victim);
        if (!added) added = Draw2D::AddOverlayPass(5, [&] { ran.push_back("added"); });
    });
    victim = Draw2D::AddOverlayPass(1, [&] { ran.push_back("victim"); });
    engine.Frame(0.02f);
    EXPECT_EQ(ran, (std::vector<std::string>{"killer"}))
        << "removed before its turn; new ones start next frame";
    ran.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(ran, (std::vector<std::string>{"killer", "added"}));
    Draw2D::RemoveOverlayPass(killer);
    Draw2D::RemoveOverlayPass(added);
}

TEST_F(RenderDraw2D, QueueHoldsTheFramesQuadsInSubmissionOrder) {
    Draw2D::Quad(Rect(1, 1, 1, 1), Color::Red());  // before any frame: dropped when the frame starts
    int a = Draw2D::AddOverlayPass(1, [] { Draw2D::Quad(Rect(10, 0, 5, 5), Color::White()); });
    int b = Draw2D::AddOverlayPass(0, [] {
        Quad2D q;
        q.pixels = Rect(0, 0, 5, 5);
        q.clip = Rect(0, 0, 3, 3);
        Draw2D::Quad(q);
    });
    engine.Frame(0.02f);
    ASSERT_EQ(Draw2D::Queue().size(), 2u);
    EXPECT_EQ(Draw2D::Queue()[0].pixels, Rect(0, 0, 5, 5));
    EXPECT_EQ(Draw2D::Queue()[1].pixels, Rect(10, 0, 5, 5));
    EXPECT_EQ(render->Stats().overlayQuads, 2);
    EXPECT_EQ(render->Stats().overlayDraws, 2) << "the clip rectangle changes between them";
    engine.Frame(0.02f);
    EXPECT_EQ(Draw2D::Queue().size(), 2u) << "a new frame starts from an empty queue";
    Draw2D::RemoveOverlayPass(a);
    Draw2D::RemoveOverlayPass(b);
}

TEST(RenderOverlayBatch, DrawsBreakOnTextureOrClipAndSkipInvisibleQuads) {
    TextureId t1 = Draw2D::CreateTexture(2, 2, nullptr), t2 = Draw2D::CreateTexture(2, 2, nullptr);
    auto quad = [](TextureId t, Rect clip = {}, Rect px = {0, 0, 10, 10}, float alpha = 1) {
        Quad2D q;
        q.pixels = px;
        q.texture = t;
        q.clip = clip;
        q.color = Color(1, 1, 1, alpha);
        return q;
    };
    std::vector<Quad2D> quads = {
        quad(t1),
        quad(t1),
        quad(t2),                                 // two draws
        quad(t2, {0, 0, 0, 0}, {0, 0, 0, 5}),     // no area: dropped, does not split
        quad(t2, {0, 0, 0, 0}, {0, 0, 5, 5}, 0),  // no alpha: dropped
        quad(t2, {50, 50, 5, 5}),                 // clipped away entirely: dropped
        quad(t2, {0, 0, 4, 4}),
        quad(t2, {0, 0, 4, 4}),  // a clipped run
        quad(0),
    };
    OverlayBatch b;
    b.Build(quads);
    ASSERT_EQ(b.Draws().size(), 4u);
    EXPECT_EQ(b.Draws()[0].quadCount, 2);
    EXPECT_EQ(b.Draws()[1].texture, t2);
    EXPECT_EQ(b.Draws()[1].quadCount, 1);
    EXPECT_EQ(b.Draws()[2].clip, Rect(0, 0, 4, 4));
    EXPECT_EQ(b.Draws()[2].quadCount, 2);
    EXPECT_EQ(b.Draws()[3].texture, 0u);
    EXPECT_EQ(b.QuadCount(), 6);
    EXPECT_EQ(b.Draws()[3].firstIndex, 5u * 6u);
    Draw2D::DeleteTexture(t1);
    Draw2D::DeleteTexture(t2);
}

TEST(RenderOverlayBatch, CornersCarryPixelsAndTextureCoordinatesFromTheTopLeft) {
    Quad2D q;
    q.pixels = Rect(10, 20, 30, 40);
    q.uv = Rect(0.25f, 0.5f, 0.5f, 0.25f);
    q.color = Color(0.1f, 0.2f, 0.3f, 0.4f);
    OverlayBatch b;
    b.Build({q});
    const auto& v = b.Vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].position, Vec3(10, 20, 0));
    EXPECT_EQ(v[0].uv, Vec2(0.25f, 0.5f));
    EXPECT_EQ(v[2].position, Vec3(40, 60, 0));
    EXPECT_EQ(v[2].uv, Vec2(0.75f, 0.75f));
    EXPECT_EQ(v[1].color, q.color);
}

TEST(RenderDraw2DTextures, SizesAreKeptWithoutAnyBackend) {
    const std::vector<uint8_t> px(3 * 2 * 4, 255);
    TextureId id = Draw2D::CreateTexture(3, 2, px.data());
    EXPECT_NE(id, 0u);
    int w = 0, h = 0;
    Draw2D::TextureSize(id, w, h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    Draw2D::UpdateTexture(id, 5, 7, nullptr);
    Draw2D::TextureSize(id, w, h);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 7);
    TextureId other = Draw2D::CreateTexture(1, 1, nullptr);
    EXPECT_NE(other, id);
    Draw2D::DeleteTexture(id);
    Draw2D::TextureSize(id, w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    Draw2D::TextureSize(424242, w, h);
    EXPECT_EQ(w, 0);
    EXPECT_NE(Draw2D::CreateTexture(1, 1, nullptr), id) << "ids are not reused";
}

}  // namespace
}  // namespace sw::test
