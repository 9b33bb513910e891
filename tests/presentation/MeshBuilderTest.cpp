#include <gtest/gtest.h>

#include <functional>

#include "presentation/look/MeshBuilder.h"

namespace sw {
namespace {

// Every triangle of every primitive winds the engine's way: its face normal, by the winding,
// agrees with the normals it carries (else a culled face would vanish from view).
TEST(MeshBuilder, EveryFaceWindsOutward) {
    struct Case {
        const char* name;
        std::function<void(look::MeshBuilder&)> make;
    };
    const std::vector<Vec2> concave{{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    std::vector<Vec2> clockwise(concave.rbegin(), concave.rend());
    const Case cases[] = {
        {"box",
         [](look::MeshBuilder& b) {
             b.Box({1, 2, 3}, {1, 2, 0.5f});
         }},
        {"extrude", [&](look::MeshBuilder& b) { b.Extrude(concave, -0.5f, 0.5f); }},
        {"extrude clockwise", [&](look::MeshBuilder& b) { b.Extrude(clockwise, 0.2f, -0.3f, true); }},
        {"cylinder",
         [](look::MeshBuilder& b) {
             b.Cylinder({0, 0, 0}, {1, 2, 0.5f}, 0.3f, 9, true);
         }},
        {"cone",
         [](look::MeshBuilder& b) {
             b.Cone({0, 0, 0}, {0, 2, 0}, 0.5f, 7);
         }},
        {"ellipsoid",
         [](look::MeshBuilder& b) {
             b.Ellipsoid({0, 1, 0}, {1, 0.5f, 2}, 5, 8);
         }},
        {"silhouette",
         [](look::MeshBuilder& b) {
             b.Silhouette({0, 1, 2}, {0, 0, 0}, {1, 3, 2}, 5);
         }},
    };
    for (const Case& c : cases) {
        look::MeshBuilder b;
        c.make(b);
        auto m = b.Build();
        ASSERT_FALSE(m->triangles.empty()) << c.name;
        int bad = 0;
        for (size_t t = 0; t + 2 < m->triangles.size(); t += 3) {
            int i = m->triangles[t], j = m->triangles[t + 1], k = m->triangles[t + 2];
            Vec3 n = Vec3::Cross(m->vertices[j] - m->vertices[i], m->vertices[k] - m->vertices[i]);
            if (n.SqrMagnitude() < 1e-12f) continue;
            Vec3 carried = m->normals[i] + m->normals[j] + m->normals[k];
            if (Vec3::Dot(n, carried) <= 0) ++bad;
        }
        EXPECT_EQ(bad, 0) << c.name;
    }
}

// Ear clipping covers a concave outline exactly: the triangles' areas add up to the outline's.
TEST(MeshBuilder, TriangulateCoversAConcaveOutline) {
    const std::vector<Vec2> u{{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // area 5
    std::vector<int> tri = look::Triangulate(u);
    ASSERT_EQ(tri.size(), 3u * (u.size() - 2));
    float area = 0;
    for (size_t t = 0; t < tri.size(); t += 3) {
        Vec2 a = u[tri[t]], b = u[tri[t + 1]], c = u[tri[t + 2]];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    EXPECT_NEAR(area, 5, 1e-4f);
}

}  // namespace
}  // namespace sw
