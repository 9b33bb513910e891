/*
 * Builds small meshes with look::MeshBuilder and checks their geometry on the CPU, with no engine
 * or scene running. The first two tests run a table of named shapes, each a function that fills a
 * fresh builder, and then read the finished mesh's triangles, vertices and normals. One compares
 * winding with the carried normals, the other compares a full mesh with a copy stripped of its
 * back faces. The last test calls look::Triangulate directly and checks its result by area.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
    // The same outline in reverse order; its case also passes the two depths high to low, so the
    // winding must come out right whichever way the input runs.
    std::vector<Vec2> clockwise(concave.rbegin(), concave.rend());
    // Some entries capture the outlines by reference, so those must be declared first and outlive
    // this table.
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
        // An empty mesh would pass the loop below with nothing bad, so it has to fail here.
        ASSERT_FALSE(m->triangles.empty()) << c.name;
        int bad = 0;
        for (size_t t = 0; t + 2 < m->triangles.size(); t += 3) {
            int i = m->triangles[t], j = m->triangles[t + 1], k = m->triangles[t + 2];
            Vec3 n = Vec3::Cross(m->vertices[j] - m->vertices[i], m->vertices[k] - m->vertices[i]);
            // The cross product of a collapsed triangle is near zero and points nowhere; without
            // this skip its zero dot product would count as bad.
            if (n.SqrMagnitude() < 1e-12f) continue;
            // Corners of a smooth surface may carry different normals, so their sum stands for the
            // face; only the sign of the dot product matters, hence no normalizing.
            Vec3 carried = m->normals[i] + m->normals[j] + m->normals[k];
            if (Vec3::Dot(n, carried) <= 0) ++bad;
        }
        EXPECT_EQ(bad, 0) << c.name;
    }
}

// A part seen from the front only loses just the faces that look straight away from the camera:
// every other triangle stays, with its corners, and no vertex is left unused.
TEST(MeshBuilder, LeavingOutBackFacesKeepsEverythingElse) {
    struct Case {
        const char* name;
        std::function<void(look::MeshBuilder&)> make;
    };
    const std::vector<Vec2> lug{{-0.16f, 0.08f}, {0.16f, 0.08f}, {0.12f, 0.2f}, {0, 0.24f}, {-0.12f, 0.2f}};
    const Case cases[] = {
        {"box",
         [](look::MeshBuilder& b) {
             b.Box({0, 0, 0}, {0.2f, 1, 0.3f});
         }},
        {"smooth extrude",
         [](look::MeshBuilder& b) {
             b.Extrude(look::Circle({0, 0}, 0.2f, 18), -0.03f, 0.03f, true);
         }},
        {"extrude", [&](look::MeshBuilder& b) { b.Extrude(lug, 0.36f, 0.42f); }},
        {"pin",
         [](look::MeshBuilder& b) {
             b.Cylinder({0, 0, -0.62f}, {0, 0, -0.5f}, 0.5f, 16, true);
         }},
        {"rod across",
         [](look::MeshBuilder& b) {
             b.Cylinder({0, -0.5f, 0}, {0, 0.5f, 0}, 0.5f, 14, true);
         }},
    };
    // Each triangle's corners, by the winding's facing: +z (away from the camera) or not.
    using Corners = std::vector<std::array<float, 9>>;
    auto split = [](const Mesh& m, Corners& away, Corners& rest) {
        for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
            const Vec3 &a = m.vertices[m.triangles[t]], &b = m.vertices[m.triangles[t + 1]],
                       &c = m.vertices[m.triangles[t + 2]];
            // 0.9999 admits tilts of up to about 0.8 degrees from +z; a face tilted further
            // belongs to the rest and must survive.
            Vec3 n = Vec3::Cross(b - a, c - a).Normalized();
            (n.z > 0.9999f ? away : rest).push_back({a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z});
        }
        // Sorting makes the comparison independent of the order in which triangles are emitted.
        // The order of corners within a triangle still counts.
        std::sort(rest.begin(), rest.end());
    };
    for (const Case& c : cases) {
        // Both builders get identical calls, so any difference between the meshes comes from
        // LeaveOutBackFaces alone.
        look::MeshBuilder full, front;
        c.make(full);
        c.make(front);
        front.LeaveOutBackFaces();
        auto all = full.Build(), kept = front.Build();
        Corners allAway, allRest, keptAway, keptRest;
        split(*all, allAway, allRest);
        split(*kept, keptAway, keptRest);
        EXPECT_TRUE(keptAway.empty()) << c.name;
        // Exact float equality is intended: surviving corners must keep their positions unchanged.
        EXPECT_EQ(keptRest, allRest) << c.name;
        EXPECT_EQ(kept->normals.size(), kept->vertices.size()) << c.name;
        EXPECT_EQ(kept->uv.size(), kept->vertices.size()) << c.name;
        std::vector<bool> used(kept->vertices.size(), false);
        for (int i : kept->triangles) used[i] = true;
        EXPECT_EQ(std::count(used.begin(), used.end(), false), 0) << c.name;
        // A shape without a face straight towards +z has nothing to lose, so a smaller vertex
        // count is only demanded where one exists.
        if (!allAway.empty()) {
            EXPECT_LT(kept->vertices.size(), all->vertices.size()) << c.name;
        }
    }
}

// Ear clipping covers a concave outline exactly: the triangles' areas add up to the outline's.
TEST(MeshBuilder, TriangulateCoversAConcaveOutline) {
    const std::vector<Vec2> u{{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // area 5
    std::vector<int> tri = look::Triangulate(u);
    // Cutting n corners into ears gives n - 2 triangles: 8 corners, 6 triangles, 18 indices.
    ASSERT_EQ(tri.size(), 3u * (u.size() - 2));
    float area = 0;
    for (size_t t = 0; t < tri.size(); t += 3) {
        Vec2 a = u[tri[t]], b = u[tri[t + 1]], c = u[tri[t + 2]];
        // Absolute areas expose triangles that spill into the notch. A plain fan from the first
        // corner would sum to 7 here, while its signed areas would cancel to the correct 5.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    EXPECT_NEAR(area, 5, 1e-4f);
}

}  // namespace
}  // namespace sw
