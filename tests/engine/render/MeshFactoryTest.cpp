/*
 * Checks the built-in meshes for vertex and triangle counts, usable indices, normals, winding and
 * size. One table of shapes drives the first two tests, so a new row there is checked for both
 * counts and geometry. Sizes and the independence of returned meshes are tested separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/MeshFactory.h"

namespace sw::test {
namespace {

// A table row: make builds a fresh mesh on each call, and the two counts are what that mesh must
// have.
struct Shape {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    size_t vertices;
    size_t triangles;
    bool closed;  // encloses the origin, so every face looks away from it
};

// Cylinder(24) gives 4 * 24 + 6 = 102 vertices and 96 triangles. Sphere(16, 24) is a grid of 17 *
// 25 = 425 vertices with 24 * 30 = 720 triangles, as the two pole rows have one triangle per
// column instead of two. The clamped rows expect the counts of the smallest allowed shape.
const Shape kShapes[] = {
    {"box", [] { return MeshFactory::Box(); }, 24, 12, true},
    {"quad", [] { return MeshFactory::Quad(); }, 4, 2, false},
    {"cylinder 24", [] { return MeshFactory::Cylinder(24); }, 4 * 24 + 6, 4 * 24, true},
    {"cylinder clamps to 3", [] { return MeshFactory::Cylinder(1); }, 4 * 3 + 6, 4 * 3, true},
    {"sphere 16x24", [] { return MeshFactory::Sphere(16, 24); }, 17 * 25, 24 * (2 * 16 - 2), true},
    {"sphere clamps to 2x3", [] { return MeshFactory::Sphere(0, 0); }, 3 * 4, 3 * (2 * 2 - 2), true},
};

TEST(RenderMeshFactory, CountsMatchTheShape) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        auto m = s.make();
        EXPECT_EQ(m->vertices.size(), s.vertices);
        EXPECT_EQ(m->triangles.size(), 3 * s.triangles);
        EXPECT_EQ(m->normals.size(), m->vertices.size());
        EXPECT_EQ(m->uv.size(), m->vertices.size());
        for (int i : m->triangles) {
            // The sign is checked before the cast, which would turn a negative index into a huge
            // unsigned number.
            ASSERT_GE(i, 0);
            ASSERT_LT(static_cast<size_t>(i), m->vertices.size());
        }
    }
}

TEST(RenderMeshFactory, NormalsAreUnitLengthAndTrianglesWindOutward) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        auto m = s.make();
        for (const Vec3& n : m->normals) ASSERT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
        for (size_t t = 0; t < m->triangles.size(); t += 3) {
            int a = m->triangles[t], b = m->triangles[t + 1], c = m->triangles[t + 2];
            // The cross product of two edges gives the facing direction by winding order, and its
            // length is twice the area, so a collapsed triangle shows up as zero.
            Vec3 face = Vec3::Cross(m->vertices[b] - m->vertices[a], m->vertices[c] - m->vertices[a]);
            ASSERT_GT(face.Magnitude(), 1e-6f) << "degenerate triangle " << t / 3;
            Vec3 normals = m->normals[a] + m->normals[b] + m->normals[c];
            ASSERT_GT(Vec3::Dot(face, normals), 0) << "triangle " << t / 3 << " winds against its normals";
            // For a shape around the origin the centroid itself points outward. The quad lies in
            // the plane z = 0 through the origin, where this product would be 0, so it is left
            // out.
            if (s.closed) {
                Vec3 centroid = (m->vertices[a] + m->vertices[b] + m->vertices[c]) / 3.0f;
                ASSERT_GT(Vec3::Dot(face, centroid), 0) << "triangle " << t / 3 << " faces inward";
            }
        }
    }
}

TEST(RenderMeshFactory, SizesAreTheClassicOnes) {
    Vec3 lo, hi;
    MeshFactory::Box()->Bounds(lo, hi);
    EXPECT_EQ(lo, Vec3(-0.5f, -0.5f, -0.5f));
    EXPECT_EQ(hi, Vec3(0.5f, 0.5f, 0.5f));

    auto cyl = MeshFactory::Cylinder(16);
    cyl->Bounds(lo, hi);
    EXPECT_FLOAT_EQ(lo.y, -1);
    EXPECT_FLOAT_EQ(hi.y, 1);
    for (const Vec3& v : cyl->vertices) EXPECT_LE(std::hypot(v.x, v.z), 0.5f + 1e-5f);
    // The loop above only caps the radius; this shows that the rim actually reaches it.
    EXPECT_NEAR(hi.x, 0.5f, 1e-5f);

    auto sphere = MeshFactory::Sphere(8, 12);
    for (const Vec3& v : sphere->vertices) EXPECT_NEAR(v.Magnitude(), 0.5f, 1e-5f);

    auto quad = MeshFactory::Quad();
    quad->Bounds(lo, hi);
    EXPECT_EQ(lo, Vec3(-0.5f, -0.5f, 0));
    EXPECT_EQ(hi, Vec3(0.5f, 0.5f, 0));
    for (const Vec3& n : quad->normals) EXPECT_EQ(n, Vec3(0, 0, -1)) << "faces the default camera";
}

TEST(RenderMeshFactory, EachCallGivesAMeshOfItsOwn) {
    auto a = MeshFactory::Box(), b = MeshFactory::Box();
    // Editing one box must not reach the other, which rules out handing out a shared cached mesh.
    a->vertices[0] = {9, 9, 9};
    EXPECT_NE(b->vertices[0], a->vertices[0]);
}

}  // namespace
}  // namespace sw::test
