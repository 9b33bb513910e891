#pragma once
// Triangle mesh data, shared by rendering (drawing) and physics (mesh colliders).
// Triangles index into vertices; normals and uv, when present, have one entry per vertex.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace sw {

class Mesh {
public:
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<int> triangles;

    // Bumped on every change made through SetX, so renderers re-upload and colliders rebuild.
    uint64_t version = 0;

    void SetVertices(std::vector<Vec3> v) { vertices = std::move(v); ++version; }
    void SetNormals(std::vector<Vec3> n) { normals = std::move(n); ++version; }
    void SetUV(std::vector<Vec2> t) { uv = std::move(t); ++version; }
    void SetTriangles(std::vector<int> t) { triangles = std::move(t); ++version; }
    void Clear() {
        vertices.clear();
        normals.clear();
        uv.clear();
        triangles.clear();
        ++version;
    }
    void MarkChanged() { ++version; }

    // Axis-aligned bounds of the vertices (zero box when empty).
    void Bounds(Vec3& min, Vec3& max) const {
        if (vertices.empty()) {
            min = max = Vec3{};
            return;
        }
        min = max = vertices[0];
        for (const Vec3& v : vertices) {
            min = {std::min(min.x, v.x), std::min(min.y, v.y), std::min(min.z, v.z)};
            max = {std::max(max.x, v.x), std::max(max.y, v.y), std::max(max.z, v.z)};
        }
    }
};

}  // namespace sw
