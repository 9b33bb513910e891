#pragma once
// Built-in meshes. Every triangle winds so that (b - a) x (c - a) points out of the surface
// (clockwise seen from outside on screen, the engine's front-face convention); normals are unit
// length, uv runs 0..1 over each face. Each call returns a new mesh the caller may change.

#include <memory>

#include "engine/core/Mesh.h"

namespace sw {

class MeshFactory {
  public:
    // Unit cube centred at the origin: 24 vertices (4 per face), 12 triangles.
    static std::shared_ptr<Mesh> Box();
    // Radius 0.5, height 2 along y, centred; `segments` (at least 3) around. 4s + 6 vertices,
    // 4s triangles (sides and both caps).
    static std::shared_ptr<Mesh> Cylinder(int segments = 24);
    // Radius 0.5; `rings` (at least 2) from pole to pole, `segments` (at least 3) around.
    // (rings + 1)(segments + 1) vertices, segments (2 rings - 2) triangles.
    static std::shared_ptr<Mesh> Sphere(int rings = 16, int segments = 24);
    // Unit square in the z = 0 plane facing -z (toward the default camera): 4 vertices, 2 triangles.
    static std::shared_ptr<Mesh> Quad();
};

}  // namespace sw
