/*
 * Checks the line component from two sides: the points it reports directly, and the triangle
 * ribbon it leaves in the render queue. The queue is filled by engine.Frame on the null backend,
 * so points, widths and colours have to be set before the frame and the queue read after it. A
 * test that inspects the ribbon also needs a camera first, because the ribbon is turned toward the
 * viewer.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"

namespace sw::test {
namespace {

// Compares each component with an absolute tolerance, because rotated points carry float rounding
// that an exact comparison would reject.
void ExpectPointNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class RenderLine : public RenderFixture {
  protected:
    LineRenderer* MakeLine(Vec3 position = {}, Quat rotation = Quat::Identity(), Vec3 scale = Vec3::One()) {
        GameObject* go = GameObject::Create("Line");
        go->transform.SetPositionAndRotation(position, rotation);
        go->transform.SetLocalScale(scale);
        return go->AddComponent<LineRenderer>();
    }
    // The ribbon as the null frame built it.
    std::vector<RenderVertex> Ribbon() {
        engine.Frame(0.02f);
        const RenderQueue& q = render->Queue();
        std::vector<RenderVertex> out;
        // Follows the sorted indices, so a vertex shared by two triangles is copied once per use.
        // The result has three entries per triangle, and its size is the index count rather than
        // the vertex count.
        for (uint32_t i : q.SortedIndices()) out.push_back(q.Vertices()[i]);
        return out;
    }
};

TEST_F(RenderLine, LocalPointsFollowTheObjectWorldPointsDoNot) {
    LineRenderer* line = MakeLine({2, 3, 0}, Quat::Euler(0, 0, 90), {2, 2, 2});
    line->SetPositionCount(2);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {1, 0, 0});

    line->useWorldSpace = false;
    std::vector<Vec3> local = line->WorldPositions();
    ASSERT_EQ(local.size(), 2u);
    // Scale applies first, then rotation, then position: (1,0,0) becomes (2,0,0), then (0,2,0),
    // then (2,5,0). The local origin simply lands on the object's position.
    ExpectPointNear(local[0], {2, 3, 0});
    ExpectPointNear(local[1], {2, 5, 0});  // +x turned to +y, doubled

    line->useWorldSpace = true;
    std::vector<Vec3> world = line->WorldPositions();
    ExpectPointNear(world[0], {0, 0, 0});
    ExpectPointNear(world[1], {1, 0, 0});
    line->transform->SetPosition({-7, 1, 0});
    ExpectPointNear(line->WorldPositions()[1], {1, 0, 0});
}

TEST_F(RenderLine, PositionCountAndIndicesOutOfRange) {
    LineRenderer* line = MakeLine();
    line->SetPositionCount(3);
    EXPECT_EQ(line->PositionCount(), 3);
    EXPECT_EQ(line->GetPosition(2), Vec3());
    line->SetPosition(1, {4, 5, 6});
    // With three points the valid indices are 0 to 2. Writes at 3 and -1 are ignored, and a read
    // at 3 gives a zero vector.
    line->SetPosition(3, {9, 9, 9});
    line->SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(line->GetPosition(1), Vec3(4, 5, 6));
    EXPECT_EQ(line->GetPosition(3), Vec3());
    line->SetPositionCount(1);
    EXPECT_EQ(line->PositionCount(), 1);
    // A negative count is treated as zero.
    line->SetPositionCount(-4);
    EXPECT_EQ(line->PositionCount(), 0);
}

TEST_F(RenderLine, RibbonFacesTheCameraWithWidthsAndColoursFromStartToEnd) {
    MakeCamera();
    LineRenderer* line = MakeLine();
    line->SetPositions({{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
    // Full width is the interpolated width times the multiplier: 0.2 * 2 = 0.4 at the start, 0.6 *
    // 2 = 1.2 at the end, and (0.2 + 0.6) / 2 * 2 = 0.8 at the middle point.
    line->startWidth = 0.2f;
    line->endWidth = 0.6f;
    line->widthMultiplier = 2;
    line->startColor = Color(1, 0, 0);
    line->endColor = Color(0, 0, 1);
    engine.Frame(0.02f);
    const RenderQueue& q = render->Queue();
    ASSERT_EQ(q.Vertices().size(), 6u);        // two per point
    ASSERT_EQ(q.SortedIndices().size(), 12u);  // two triangles per segment
    const auto& v = q.Vertices();
    EXPECT_NEAR(Vec3::Distance(v[0].position, v[1].position), 0.4f, 1e-4f);
    EXPECT_NEAR(Vec3::Distance(v[2].position, v[3].position), 0.8f, 1e-4f);  // halfway
    EXPECT_NEAR(Vec3::Distance(v[4].position, v[5].position), 1.2f, 1e-4f);
    // The line runs along x and the camera looks along z, so only y may change. The x values must
    // stay at the whole numbers -2, 0 and 2, which the rounding check relies on.
    for (const RenderVertex& r : v) {
        EXPECT_NEAR(r.position.z, 0, 1e-5f) << "across the view, not along it";
        EXPECT_NEAR(r.position.x, std::round(r.position.x), 1e-5f) << "widened sideways only";
    }
    EXPECT_EQ(v[0].color, Color(1, 0, 0));
    EXPECT_EQ(v[5].color, Color(0, 0, 1));
    EXPECT_FALSE(q.Items()[0].transparent);
}

TEST_F(RenderLine, LineTowardTheCameraStillHasWidth) {
    MakeCamera();
    LineRenderer* line = MakeLine();
    // Here the line and the view direction are parallel, so a sideways direction derived from
    // those two alone would shrink to nothing. Every point must still keep more than 0.1 of its
    // 0.5 width.
    line->SetPositions({{0, 0, 0}, {0, 1, 0}, {0, 1, 5}});  // last leg runs straight away from the eye
    line->startWidth = line->endWidth = 0.5f;
    engine.Frame(0.02f);
    const auto& v = render->Queue().Vertices();
    ASSERT_EQ(v.size(), 6u);
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(Vec3::Distance(v[2 * i].position, v[2 * i + 1].position), 0.1f) << i;
}

TEST_F(RenderLine, SeeThroughColoursGoToTheBlendedPassAndShortLinesDrawNothing) {
    MakeCamera();
    LineRenderer* faded = MakeLine();
    faded->SetPositions({{0, 0, 0}, {1, 0, 0}});
    // One see-through end is enough to send the whole line to the blended pass.
    faded->endColor = Color(1, 1, 1, 0);
    LineRenderer* single = MakeLine();
    single->SetPositions({{0, 0, 0}});
    engine.Frame(0.02f);
    ASSERT_EQ(render->Queue().Items().size(), 1u);
    EXPECT_EQ(render->Queue().Items()[0].renderer, faded);
    EXPECT_TRUE(render->Queue().Items()[0].transparent);
}

TEST_F(RenderLine, LoopClosesTheRibbon) {
    MakeCamera();
    LineRenderer* line = MakeLine();
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    // Four open points make three segments; the loop adds the one from the last point back to the
    // first.
    line->loop = true;
    line->startWidth = line->endWidth = 0.1f;
    std::vector<RenderVertex> tris = Ribbon();
    EXPECT_EQ(tris.size(), 4u * 6u) << "four segments of two triangles";
}

}  // namespace
}  // namespace sw::test
