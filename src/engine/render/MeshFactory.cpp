/*
 * Builds meshes by appending to parallel vertex, normal and uv arrays and then listing triangles
 * as triples of indices into them. Flat shapes are put together by AddFace, round ones walk their
 * rings by angle. Vertices are repeated wherever two surfaces need different normals or uv at the
 * same point, so edges shade hard and textures do not smear. MarkChanged comes last, once the
 * arrays hold the whole shape.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {
// One flat face: corners centre -/+ u -/+ v with v = u x n, so (c0, c1, c2) winds outward.
void AddFace(Mesh& m, Vec3 n, Vec3 u) {
    // u must be unit length and perpendicular to n, or the face is neither square nor of size 1.
    // For n = (0, 0, -1) and u = (1, 0, 0), v is (0, 1, 0), so the corners start at the lower left
    // and go up first.
    Vec3 v = Vec3::Cross(u, n);
    Vec3 c = n * 0.5f;
    // Indices count from the start of the whole mesh, so the base is taken before this face adds
    // its corners; the second face of a box starts at 4.
    int base = static_cast<int>(m.vertices.size());
    const Vec3 corners[4] = {c - u * 0.5f - v * 0.5f, c - u * 0.5f + v * 0.5f, c + u * 0.5f + v * 0.5f,
                             c + u * 0.5f - v * 0.5f};
    const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        m.vertices.push_back(corners[i]);
        m.normals.push_back(n);
        m.uv.push_back(uvs[i]);
    }
    for (int i : {0, 1, 2, 0, 2, 3}) m.triangles.push_back(base + i);
}
}  // namespace

std::shared_ptr<Mesh> MeshFactory::Box() {
    auto m = std::make_shared<Mesh>();
    // On the four side faces u is picked so that v comes out as +y, which keeps a texture upright
    // all the way round.
    AddFace(*m, {0, 0, -1}, {1, 0, 0});
    AddFace(*m, {0, 0, 1}, {-1, 0, 0});
    AddFace(*m, {1, 0, 0}, {0, 0, 1});
    AddFace(*m, {-1, 0, 0}, {0, 0, -1});
    AddFace(*m, {0, 1, 0}, {1, 0, 0});
    AddFace(*m, {0, -1, 0}, {1, 0, 0});
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> MeshFactory::Quad() {
    auto m = std::make_shared<Mesh>();
    AddFace(*m, {0, 0, -1}, {1, 0, 0});
    for (Vec3& v : m->vertices) v.z = 0;  // AddFace puts the face half a unit out
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(int segments) {
    const int s = std::max(segments, 3);
    // h is half the height: the rings sit at y = -1 and y = 1.
    const float r = 0.5f, h = 1.0f;
    auto m = std::make_shared<Mesh>();
    // Sides: a bottom and a top ring, the seam vertex doubled so uv wraps cleanly.
    for (int j = 0; j <= s; ++j) {
        float a = 2 * kPi * j / s;
        Vec3 n{std::cos(a), 0, std::sin(a)};
        float u = static_cast<float>(j) / s;
        m->vertices.push_back({n.x * r, -h, n.z * r});
        m->normals.push_back(n);
        m->uv.push_back({u, 0});
        m->vertices.push_back({n.x * r, h, n.z * r});
        m->normals.push_back(n);
        m->uv.push_back({u, 1});
    }
    for (int j = 0; j < s; ++j) {
        // Each step added a bottom and a top vertex, so bottoms have even indices and tops odd
        // ones. With s = 3 the last side uses 4, 5, 6 and 7, where 6 and 7 are the doubled seam;
        // no wrap to 0 is needed.
        int b0 = 2 * j, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        for (int i : {b0, t0, t1, b0, t1, b1}) m->triangles.push_back(i);
    }
    // Caps: a centre and a ring each.
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap == 0 ? h : -h;
        Vec3 n{0, cap == 0 ? 1.0f : -1.0f, 0};
        // The caps cannot reuse the side rings, whose normals point sideways.
        int centre = static_cast<int>(m->vertices.size());
        m->vertices.push_back({0, y, 0});
        m->normals.push_back(n);
        m->uv.push_back({0.5f, 0.5f});
        for (int j = 0; j <= s; ++j) {
            float a = 2 * kPi * j / s;
            m->vertices.push_back({std::cos(a) * r, y, std::sin(a) * r});
            m->normals.push_back(n);
            m->uv.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int j = 0; j < s; ++j) {
            int a = centre + 1 + j, b = a + 1;
            // Growing angles turn from +x toward +z, so the top needs (centre, b, a) to face +y
            // and the bottom the reverse order to face -y.
            if (cap == 0)
                for (int i : {centre, b, a}) m->triangles.push_back(i);
            else
                for (int i : {centre, a, b}) m->triangles.push_back(i);
        }
    }
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> MeshFactory::Sphere(int rings, int segments) {
    const int nr = std::max(rings, 2), ns = std::max(segments, 3);
    auto m = std::make_shared<Mesh>();
    for (int i = 0; i <= nr; ++i) {
        float phi = kPi * i / nr;  // 0 at the top pole
        for (int j = 0; j <= ns; ++j) {
            float theta = 2 * kPi * j / ns;
            Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            m->vertices.push_back(n * 0.5f);
            m->normals.push_back(n.Normalized());
            m->uv.push_back({static_cast<float>(j) / ns, 1.0f - static_cast<float>(i) / nr});
        }
    }
    // Each ring holds ns + 1 vertices because the seam is doubled, so moving down one ring adds
    // that many to an index.
    const int row = ns + 1;
    for (int i = 0; i < nr; ++i)
        for (int j = 0; j < ns; ++j) {
            int a = i * row + j, b = a + 1, d = a + row, c = d + 1;  // a, b upper ring; d, c lower
            // At a pole the whole ring collapses to one point, so one triangle of each cell there
            // has no area and is left out. With 2 rings and 3 segments that leaves 3 triangles per
            // ring, 6 in all.
            if (i > 0)
                for (int k : {d, a, b}) m->triangles.push_back(k);
            if (i < nr - 1)
                for (int k : {d, b, c}) m->triangles.push_back(k);
        }
    m->MarkChanged();
    return m;
}

}  // namespace sw
