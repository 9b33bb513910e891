#include "stage/TerrainGenerator.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "engine/core/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"

namespace sw {

std::vector<float> TerrainGenerator::DefaultHeights() {
    std::vector<float> h(100, 3.0f);
    for (int i = 42; i <= 57; ++i) h[i] = -1.0f;
    return h;
}

void TerrainGenerator::Start() { transform->SetPosition({0, 0, 0}); }

void TerrainGenerator::CreateTerrain(const std::vector<float>& h) {
    heights = h;
    Build();
}

void TerrainGenerator::CreateTerrain() {
    if (heights.empty()) heights = DefaultHeights();
    Build();
}

void TerrainGenerator::Build() {
    const int n = static_cast<int>(heights.size());
    const float sx = separation.x, sy = separation.y, sz = separation.z;
    // Half the count in floating point: an odd count puts the columns half a spacing off the
    // whole numbers, as the stages were laid out with.
    const float half = static_cast<float>(n) / 2.0f;

    // The object's own copy, so terrains built from one template never share a mesh.
    auto* filter = GetComponent<MeshFilter>();
    auto mesh = (filter && filter->mesh) ? std::make_shared<Mesh>(*filter->mesh) : std::make_shared<Mesh>();
    mesh->Clear();

    std::vector<Vec3> vertices(6 * n);
    std::vector<Vec3> normals(6 * n);
    std::vector<Vec2> uv(6 * n);
    const Vec3 front{0, 0, 1}, up{0, 1, 0};
    for (int i = 0; i < n; ++i) {
        const float x = (static_cast<float>(i) - half) * sx;
        const float h = heights[i];
        const float u = 0.5f * static_cast<float>(i);
        // Front face (rows 0-1), top face (rows 2-3), back face (rows 4-5).
        vertices[i] = {x, h, 0};
        vertices[n + i] = {x, h + sy, 0};
        vertices[2 * n + i] = {x, h, 0};
        vertices[3 * n + i] = {x, h, sz};
        vertices[4 * n + i] = {x, h, sz};
        vertices[5 * n + i] = {x, h + sy, sz};
        normals[i] = normals[n + i] = front;
        normals[2 * n + i] = normals[3 * n + i] = up;
        normals[4 * n + i] = normals[5 * n + i] = front;
        uv[i] = {u, 0.96f};
        uv[n + i] = {u, 0};
        uv[2 * n + i] = {u, 0.96f};
        uv[3 * n + i] = {u, 0.98f};
        uv[4 * n + i] = {u, 0.96f};
        uv[5 * n + i] = {u, 0};
    }

    // Sized for N segments although there are N - 1: the last 18 indices stay 0, three
    // degenerate pairs on vertex 0 that draw nothing.
    std::vector<int> triangles(18 * n, 0);
    for (int c = 0; c + 1 < n; ++c) {
        const int t[18] = {
            c,             c + 1,         n + c,         c + 1,         n + c + 1,     n + c,
            2 * n + c,     3 * n + c,     2 * n + c + 1, 2 * n + c + 1, 3 * n + c,     3 * n + c + 1,
            4 * n + c,     4 * n + c + 1, 5 * n + c,     4 * n + c + 1, 5 * n + c + 1, 5 * n + c,
        };
        std::copy(std::begin(t), std::end(t), triangles.begin() + 18 * c);
    }

    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));

    if (filter) filter->mesh = mesh;
    if (auto* collider = GetComponent<MeshCollider>()) collider->sharedMesh = mesh;
}

}  // namespace sw
