#pragma once
// Meshes made from primitives for the looks: boxes, outlines seen from the side and extruded
// into the scene, cylinders, ribbons. Every face is wound the engine's way (clockwise seen from
// outside) from the outward direction it is given, so callers never think about winding.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"

namespace sw::look {

class MeshBuilder {
  public:
    int Vertex(Vec3 p, Vec3 normal, Vec2 uv);
    // A triangle that faces `outward`.
    void Face(int a, int b, int c, Vec3 outward);
    // A flat four-sided face through a, b, c, d (in order round its edge), facing `outward`;
    // uv from the corners.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Vec2 uvA = {0, 0}, Vec2 uvB = {1, 0},
              Vec2 uvC = {1, 1}, Vec2 uvD = {0, 1});
    // An axis-aligned box; uv of each face runs over its size times uvPerUnit.
    void Box(Vec3 center, Vec3 size, float uvPerUnit = 1);
    // A side-view outline (points in x, y; either winding; no crossing edges) from z0 to z1:
    // both caps and the walls. `smooth` rounds the walls' shading where neighbouring edges
    // turn by less than 40 degrees (wheels, hulls).
    void Extrude(const std::vector<Vec2>& outline, float z0, float z1, bool smooth = false,
                 float uvPerUnit = 1);
    // A round rod between two points, with end caps.
    void Cylinder(Vec3 a, Vec3 b, float radius, int segments = 12, bool caps = true);
    // A cone from a base circle at `base` to a tip at `tip` (trees, roofs).
    void Cone(Vec3 base, Vec3 tip, float radius, int segments = 10);
    // A ball, squashed or stretched by `radii` (tree crowns, domes).
    void Ellipsoid(Vec3 center, Vec3 radii, int rings = 6, int segments = 10);
    // A wall facing the camera (-z) between a bottom line and a top line sampled at the same
    // x values: the silhouettes of scenery. uv = (x, y) times uvPerUnit.
    void Silhouette(const std::vector<float>& xs, const std::vector<float>& bottom,
                    const std::vector<float>& top, float z, Vec2 uvPerUnit = {1, 1});

    // For parts that only ever turn about the view axis, in front of the camera: a face looking
    // straight away from it (+z) can never show, so Build leaves it out (and vertices only it used).
    void LeaveOutBackFaces() { frontOnly_ = true; }

    bool Empty() const { return vertices_.empty(); }
    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    std::shared_ptr<Mesh> Build() const;

  private:
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uv_;
    std::vector<int> triangles_;
    bool frontOnly_ = false;
};

// A circle of `segments` points (counter-clockwise), for wheels and round outlines.
std::vector<Vec2> Circle(Vec2 center, float radius, int segments);
// Triangles of a simple polygon (indices into `outline`), by ear clipping.
std::vector<int> Triangulate(const std::vector<Vec2>& outline);

}  // namespace sw::look
