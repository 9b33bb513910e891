/*
 * Builds terrain strips from rows of heights and checks the resulting mesh by index, then lets
 * bodies fall on it. With n heights the vertices form six rows of n, so column i of a row is at
 * row * n + i: rows 0 and 1 are the front's top and bottom edges, 2 and 3 the top face, 4 and 5
 * the back. Each pair of neighbouring columns gives six triangles, two per face. CreateTerrain
 * uses the row passed to it, else the heights already on the component, else a default valley.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Harness.h"
#include "engine/core/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "stage/TerrainGenerator.h"

namespace sw {
namespace {

struct Terrain {
    GameObject* go;
    TerrainGenerator* gen;
    MeshFilter* filter;
    MeshCollider* collider;
};

Terrain MakeTerrain() {
    Terrain t{};
    t.go = GameObject::Create("Terrain");
    t.filter = t.go->AddComponent<MeshFilter>();
    t.collider = t.go->AddComponent<MeshCollider>();
    t.gen = t.go->AddComponent<TerrainGenerator>();
    return t;
}

// A triangle that covers some area (the unused tail of the index list repeats vertex 0).
bool IsReal(const std::vector<int>& tri, int first) {
    // Only indices are compared, not positions: 0, 0, 0 is rejected and 1, 2, 4 accepted.
    return tri[first] != tri[first + 1] && tri[first + 1] != tri[first + 2] && tri[first] != tri[first + 2];
}

int RealTriangles(const Mesh& m) {
    int n = 0;
    // Writing the bound as i + 2 keeps an empty list out of the loop; size() - 2 would wrap
    // around, as the size is unsigned.
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) n += IsReal(m.triangles, static_cast<int>(i));
    return n;
}

TEST(TerrainGenerator, DefaultValleyWhenTheStageGivesNoHeights) {
    test::Harness h;
    Terrain t = MakeTerrain();
    // No row is passed and heights is empty, so the generator has to fill in its own 100 columns.
    t.gen->CreateTerrain();

    ASSERT_EQ(t.gen->heights.size(), 100u);
    const Mesh& m = *t.filter->mesh;
    ASSERT_EQ(m.vertices.size(), 600u);
    ASSERT_EQ(m.normals.size(), 600u);
    ASSERT_EQ(m.uv.size(), 600u);
    ASSERT_EQ(m.triangles.size(), 1800u);
    const int n = 100;
    // Columns are one unit apart and start at -n / 2, so 100 of them run from -50 to 49 and not to
    // 50.
    EXPECT_FLOAT_EQ(m.vertices[0].x, -50);
    EXPECT_FLOAT_EQ(m.vertices[n - 1].x, 49);

    // The top line by x: banks at 3, the floor at -1 from x = -8 to x = 7.
    struct Column {
        float x, top;
    };
    // The pairs -9, -8 and 7, 8 straddle the two valley walls, so a valley shifted by one column
    // fails here.
    for (Column c : {Column{-50, 3}, Column{-9, 3}, Column{-8, -1}, Column{0, -1}, Column{7, -1}, Column{8, 3},
                     Column{49, 3}}) {
        // Turns x back into a column number: x = -8 is column 42.
        const int i = static_cast<int>(c.x) + 50;
        SCOPED_TRACE(c.x);
        EXPECT_FLOAT_EQ(m.vertices[i].x, c.x);
        EXPECT_FLOAT_EQ(m.vertices[i].y, c.top);
        // The bottom edge runs 10 below the top, and the strip is 2 deep.
        EXPECT_FLOAT_EQ(m.vertices[n + i].y, c.top - 10);
        EXPECT_FLOAT_EQ(m.vertices[3 * n + i].z, 2);
        EXPECT_FLOAT_EQ(m.vertices[5 * n + i].y, c.top - 10);
        EXPECT_FLOAT_EQ(m.vertices[5 * n + i].z, 2);
    }
    // 100 columns make 99 segments, so 594 of the 600 triangles are real and the last 6 are the
    // unused tail.
    EXPECT_EQ(RealTriangles(m), 6 * (n - 1));
}

struct SizeCase {
    std::vector<float> heights;
    int vertices;
    int real;
    int degenerate;
};

class TerrainSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(TerrainSizes, SixRowsOfVerticesAndSixTrianglesPerSegment) {
    test::Harness h;
    const SizeCase& c = GetParam();
    Terrain t = MakeTerrain();
    t.gen->CreateTerrain(c.heights);
    const Mesh& m = *t.filter->mesh;
    EXPECT_EQ(static_cast<int>(m.vertices.size()), c.vertices);
    // Room is kept for 18 indices per height, although n heights have only n - 1 segments. That
    // surplus is the tail checked below.
    EXPECT_EQ(static_cast<int>(m.triangles.size()), 18 * static_cast<int>(c.heights.size()));
    EXPECT_EQ(RealTriangles(m), c.real);
    EXPECT_EQ(static_cast<int>(m.triangles.size()) / 3 - RealTriangles(m), c.degenerate);
    // The tail after the last segment stays on vertex 0.
    for (size_t i = m.triangles.size() - 18; i < m.triangles.size(); ++i) EXPECT_EQ(m.triangles[i], 0);
}

// Three heights give 54 indices, or 18 triangles: two segments use 12 and 6 are left over. A
// single height has no segment at all, so its 6 triangles are all degenerate.
INSTANTIATE_TEST_SUITE_P(Counts, TerrainSizes,
                         ::testing::Values(SizeCase{{1, 2, 3}, 18, 12, 6}, SizeCase{{5}, 6, 0, 6},
                                           SizeCase{{0, 0}, 12, 6, 6}));

TEST(TerrainGenerator, OddCountSitsHalfASpacingOffAndFacesAreWoundAsLaidOut) {
    test::Harness h;
    Terrain t = MakeTerrain();
    // The bottom offset and the depth differ from the -10 and 2 seen in the default valley, so the
    // checks show that both are taken from separation.
    t.gen->separation = {1, -4, 3};
    t.gen->CreateTerrain({2, 1, 0.5f});
    const Mesh& m = *t.filter->mesh;
    const int n = 3;
    // Half of 3 is taken as 1.5. Whole-number division would give 1 and put the columns at -1, 0
    // and 1.
    const float xs[] = {-1.5f, -0.5f, 0.5f};
    for (int i = 0; i < n; ++i) {
        for (int row = 0; row < 6; ++row) EXPECT_FLOAT_EQ(m.vertices[row * n + i].x, xs[i]);
        EXPECT_FLOAT_EQ(m.vertices[n + i].y, t.gen->heights[i] - 4);
        EXPECT_FLOAT_EQ(m.vertices[4 * n + i].z, 3);
        EXPECT_EQ(m.normals[2 * n + i], Vec3(0, 1, 0));
        EXPECT_EQ(m.normals[5 * n + i], Vec3(0, 0, 1));
        // Across three columns u runs 0, 0.5, 1, reaching 1 at the last one.
        EXPECT_FLOAT_EQ(m.uv[3 * n + i].x, 0.5f * i);
        EXPECT_FLOAT_EQ(m.uv[3 * n + i].y, 0.98f);
        EXPECT_FLOAT_EQ(m.uv[n + i].y, 0);
    }
    // Second segment (c = 1): front, top and back pairs.
    const std::vector<int> second(m.triangles.begin() + 18, m.triangles.begin() + 36);
    // The segment joins columns 1 and 2. With n = 3 the rows start at 0, 3, 6, 9, 12 and 15, so 1,
    // 2, 4 takes two vertices from row 0 and one from row 1. The order within a triangle decides
    // which way it faces, so the same corners in another order must fail.
    EXPECT_EQ(second, (std::vector<int>{1, 2, 4, 2, 5, 4, 7, 10, 8, 8, 10, 11, 13, 14, 16, 14, 17, 16}));
}

TEST(TerrainGenerator, GivenHeightsReplaceTheStageRowAndTheTemplateMeshIsNotShared) {
    test::Harness h;
    auto shared = std::make_shared<Mesh>();
    shared->SetVertices({{9, 9, 9}});
    Terrain a = MakeTerrain();
    a.filter->mesh = shared;
    a.gen->heights = {4, 4, 4, 4};
    a.gen->CreateTerrain({1, 1});
    EXPECT_EQ(a.gen->heights, (std::vector<float>{1, 1}));
    EXPECT_NE(a.filter->mesh, shared);
    // The shared mesh still has its single vertex, so the generator built a new mesh instead of
    // writing into the one it found.
    EXPECT_EQ(shared->vertices.size(), 1u);
    // The collider is handed the very mesh that is drawn.
    EXPECT_EQ(a.collider->sharedMesh, a.filter->mesh);

    // A stage row is kept when no row is passed.
    Terrain b = MakeTerrain();
    b.gen->heights = {4, 4, 4, 4};
    b.gen->CreateTerrain();
    // Four kept heights times six rows.
    EXPECT_EQ(b.filter->mesh->vertices.size(), 24u);
}

TEST(TerrainGenerator, StartsAtTheOriginAndBodiesRestOnItsTop) {
    test::Harness h;
    Terrain t = MakeTerrain();
    // The start position is off the origin so that the reset can be seen. The landing heights
    // below depend on it too: left at y = 7, the bank would be at 10.
    t.go->transform.SetPosition({5, 7, 1});
    t.gen->CreateTerrain();
    h.Frames(1);
    EXPECT_EQ(t.go->transform.Position(), Vec3(0, 0, 0));

    // A crate dropped over the left bank lands on the ground line at 3, one over the valley
    // floor lands at -1.
    auto drop = [](float x) {
        GameObject* crate = GameObject::Create("Crate");
        // z = 1 is the middle of the strip, which is 2 deep, so the crate comes down on the top
        // face and not over an edge.
        crate->transform.SetPosition({x, 8, 1});
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<Rigidbody>()->SetMass(10);
        return crate;
    };
    GameObject* bank = drop(-20);
    GameObject* floor = drop(0);
    h.Seconds(3);
    // The crate's centre rests half its unit height above the ground: 3 + 0.5 on the bank, -1 +
    // 0.5 on the valley floor.
    EXPECT_NEAR(bank->transform.Position().y, 3.5f, 0.05f);
    EXPECT_NEAR(floor->transform.Position().y, -0.5f, 0.05f);
}

}  // namespace
}  // namespace sw
