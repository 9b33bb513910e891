/*
 * Builds triangle meshes from simple solids and flat outlines. The shape methods append to the
 * same vertex, normal, uv and index arrays, so one builder can hold several shapes in one mesh,
 * and indices must count from what is already there. Vertex adds a point and Face a triangle,
 * turning it to match an outward direction, so the shapes need not track winding themselves.
 * Extrude gets its end faces from Triangulate. Build comes last and copies the arrays into a mesh,
 * leaving the builder as it was.
 */
#include "presentation/look/MeshBuilder.h"

#include <cmath>

namespace sw::look {

namespace {

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The unit
// square from (0,0) by way of (1,0) sums to 2 and gives 1; reversed, it gives -1.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return 0.5f * a;
}

float Cross2(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Needs a, b, c counter-clockwise; a point on an edge counts as inside.
bool Inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}

}  // namespace

// Runs counter-clockwise from the +x side and does not repeat the first point, as Triangulate and
// Extrude close the outline themselves.
std::vector<Vec2> Circle(Vec2 center, float radius, int segments) {
    std::vector<Vec2> out;
    segments = std::max(segments, 3);
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
    }
    return out;
}

// Ear clipping: cuts off a convex corner whose triangle holds no other remaining point, until
// three corners are left. A simple outline of n points gives n - 2 triangles, so 6 points give 4.
// Fewer than 3 points give none.
std::vector<int> Triangulate(const std::vector<Vec2>& outline) {
    std::vector<int> out;
    const int n = static_cast<int>(outline.size());
    if (n < 3) return out;
    std::vector<int> idx(n);
    for (int i = 0; i < n; ++i) idx[i] = i;
    // Turns the index list and not the points, so the result still refers to the caller's outline.
    if (SignedArea(outline) < 0) std::reverse(idx.begin(), idx.end());
    int guard = 0;
    while (idx.size() > 3 && guard++ < 4 * n) {
        bool clipped = false;
        const int m = static_cast<int>(idx.size());
        for (int i = 0; i < m; ++i) {
            int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
            if (Cross2(a, b, c) <= 1e-9f) continue;  // a reflex or flat corner is no ear
            bool empty = true;
            for (int j : idx)
                if (j != ia && j != ib && j != ic && Inside(outline[j], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + i);
            clipped = true;
            // The erase has made m and i out of date, so the scan starts over on the shorter list.
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what is done
    }
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

int MeshBuilder::Vertex(Vec3 p, Vec3 normal, Vec2 uv) {
    vertices_.push_back(p);
    normals_.push_back(normal);
    uv_.push_back(uv);
    return static_cast<int>(vertices_.size()) - 1;
}

// Compares the triangle's own normal with outward and swaps two corners if they disagree. Only the
// sign of the dot product counts, so outward need not be unit length. For (0,0,0), (1,0,0),
// (0,1,0) the normal is +z; with outward -z, b and c change places.
void MeshBuilder::Face(int a, int b, int c, Vec3 outward) {
    Vec3 n = Vec3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    if (Vec3::Dot(n, outward) < 0) std::swap(b, c);
    triangles_.insert(triangles_.end(), {a, b, c});
}

// The corners must go round the edge in order, either way, because the split runs along a to c.
void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Vec2 uvA, Vec2 uvB, Vec2 uvC, Vec2 uvD) {
    Vec3 n = outward.Normalized();
    int ia = Vertex(a, n, uvA), ib = Vertex(b, n, uvB), ic = Vertex(c, n, uvC), id = Vertex(d, n, uvD);
    Face(ia, ib, ic, n);
    Face(ia, ic, id, n);
}

// k is texture repeats per world unit: a side 4 long with k = 0.5 spans 0 to 2. The faces share no
// vertices, which keeps the edges hard.
void MeshBuilder::Box(Vec3 c, Vec3 s, float k) {
    Vec3 h = s * 0.5f;
    Vec3 lo = c - h, hi = c + h;
    // x faces
    Quad({hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}, {1, 0, 0}, {0, 0},
         {0, s.y * k}, {s.z * k, s.y * k}, {s.z * k, 0});
    Quad({lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}, {-1, 0, 0}, {0, 0},
         {0, s.y * k}, {s.z * k, s.y * k}, {s.z * k, 0});
    // y faces
    Quad({lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {0, 1, 0}, {0, 0},
         {s.x * k, 0}, {s.x * k, s.z * k}, {0, s.z * k});
    Quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {0, -1, 0}, {0, 0},
         {s.x * k, 0}, {s.x * k, s.z * k}, {0, s.z * k});
    // z faces
    Quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, {0, 0, -1}, {0, 0},
         {s.x * k, 0}, {s.x * k, s.y * k}, {0, s.y * k});
    Quad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {0, 0, 1}, {0, 0},
         {s.x * k, 0}, {s.x * k, s.y * k}, {0, s.y * k});
}

void MeshBuilder::Extrude(const std::vector<Vec2>& outline, float z0, float z1, bool smooth, float k) {
    const int n = static_cast<int>(outline.size());
    if (n < 3) return;
    std::vector<Vec2> p = outline;
    // The wall normals below point outward only for a counter-clockwise outline.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    const float zNear = std::min(z0, z1), zFar = std::max(z0, z1);
    std::vector<int> tris = Triangulate(p);
    for (float z : {zNear, zFar}) {
        // The exact comparison works because z is a plain copy of zNear or zFar.
        Vec3 outward{0, 0, z == zNear ? -1.0f : 1.0f};
        int base = VertexCount();
        for (const Vec2& q : p) Vertex({q.x, q.y, z}, outward, {q.x * k, q.y * k});
        for (size_t t = 0; t + 2 < tris.size(); t += 3)
            Face(base + tris[t], base + tris[t + 1], base + tris[t + 2], outward);
        if (zFar - zNear < 1e-6f) break;  // a flat outline: one side only
    }
    if (zFar - zNear < 1e-6f) return;
    // Walls: the outward normal of a counter-clockwise edge (dx, dy) is (dy, -dx).
    std::vector<Vec3> edgeN(n);
    for (int i = 0; i < n; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % n];
        edgeN[i] = Vec3{b.y - a.y, a.x - b.x, 0}.Normalized();
    }
    // Length walked round the outline, so the texture runs on from wall to wall. With edges of 2
    // and 1 and k = 0.5, the second wall spans 1 to 1.5.
    float along = 0;
    for (int i = 0; i < n; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % n];
        float len = (b - a).Length();
        Vec3 na = edgeN[i], nb = edgeN[i];
        if (smooth) {
            Vec3 prev = edgeN[(i + n - 1) % n], next = edgeN[(i + 1) % n];
            // The dot product is the cosine of the turn, and 0.766 is about 40 degrees: gentler
            // corners blend the two normals, sharper ones stay creased. A regular 12-gon turns 30
            // degrees (0.866) and looks round; an octagon turns 45 (0.707) and keeps its edges.
            // Both walls at a corner make the same sum, so their shading meets.
            if (Vec3::Dot(prev, edgeN[i]) > 0.766f) na = (prev + edgeN[i]).Normalized();
            if (Vec3::Dot(next, edgeN[i]) > 0.766f) nb = (next + edgeN[i]).Normalized();
        }
        int v0 = Vertex({a.x, a.y, zNear}, na, {along * k, 0});
        int v1 = Vertex({b.x, b.y, zNear}, nb, {(along + len) * k, 0});
        int v2 = Vertex({b.x, b.y, zFar}, nb, {(along + len) * k, (zFar - zNear) * k});
        int v3 = Vertex({a.x, a.y, zFar}, na, {along * k, (zFar - zNear) * k});
        Face(v0, v1, v2, edgeN[i]);
        Face(v0, v2, v3, edgeN[i]);
        along += len;
    }
}

void MeshBuilder::Cylinder(Vec3 a, Vec3 b, float r, int segments, bool caps) {
    Vec3 axis = (b - a).Normalized();
    // A unit axis has squared length 1; a value under 0.5 means the ends coincide, and nothing is
    // added.
    if (axis.SqrMagnitude() < 0.5f) return;
    // The helper must not be near parallel to the axis, or the cross product would shrink to
    // nothing; an upright axis therefore takes x.
    Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    Vec3 u = Vec3::Cross(axis, helper).Normalized();
    Vec3 v = Vec3::Cross(axis, u).Normalized();
    segments = std::max(segments, 3);
    std::vector<int> ringA, ringB;
    // One vertex more than there are segments: the last repeats the first position with s = 1, so
    // the texture does not run backwards across the seam.
    for (int i = 0; i <= segments; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 dir = u * std::cos(t) + v * std::sin(t);
        float s = static_cast<float>(i) / static_cast<float>(segments);
        ringA.push_back(Vertex(a + dir * r, dir, {s, 0}));
        ringB.push_back(Vertex(b + dir * r, dir, {s, 1}));
    }
    for (int i = 0; i < segments; ++i) {
        Vec3 mid = (vertices_[ringA[i]] + vertices_[ringB[i + 1]]) * 0.5f;
        // Taking away the part along the axis leaves the vector straight out from it.
        Vec3 out = mid - (a + axis * Vec3::Dot(mid - a, axis));
        Face(ringA[i], ringA[i + 1], ringB[i + 1], out);
        Face(ringA[i], ringB[i + 1], ringB[i], out);
    }
    if (!caps) return;
    for (int end = 0; end < 2; ++end) {
        Vec3 c = end ? b : a;
        Vec3 n = end ? axis : -axis;
        int center = Vertex(c, n, {0.5f, 0.5f});
        std::vector<int> rim;
        for (int i = 0; i <= segments; ++i) {
            float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
            Vec3 dir = u * std::cos(t) + v * std::sin(t);
            // The caps need rim vertices of their own, since the side's normals point outward and
            // these point along the axis.
            rim.push_back(Vertex(c + dir * r, n, {0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)}));
        }
        for (int i = 0; i < segments; ++i) Face(center, rim[i], rim[i + 1], n);
    }
}

void MeshBuilder::Cone(Vec3 base, Vec3 tip, float r, int segments) {
    Vec3 axis = (tip - base).Normalized();
    if (axis.SqrMagnitude() < 0.5f) return;
    Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    Vec3 u = Vec3::Cross(axis, helper).Normalized();
    Vec3 v = Vec3::Cross(axis, u).Normalized();
    segments = std::max(segments, 3);
    const float h = (tip - base).Magnitude();
    for (int i = 0; i < segments; ++i) {
        float t0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        float t1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        Vec3 d0 = u * std::cos(t0) + v * std::sin(t0), d1 = u * std::cos(t1) + v * std::sin(t1);
        // Perpendicular to the slanted side, not just radial: with r = 3 and h = 4 it is 0.8
        // outward and 0.6 toward the tip. No disc closes the base.
        Vec3 n0 = (d0 * h + axis * r).Normalized(), n1 = (d1 * h + axis * r).Normalized();
        Vec3 out = ((d0 + d1) * 0.5f).Normalized();
        int a = Vertex(base + d0 * r, n0, {0, 0});
        int b = Vertex(base + d1 * r, n1, {1, 0});
        int c = Vertex(tip, (n0 + n1).Normalized(), {0.5f, 1});
        Face(a, b, c, out);
    }
}

void MeshBuilder::Ellipsoid(Vec3 c, Vec3 r, int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    const int base = VertexCount();
    for (int i = 0; i <= rings; ++i) {
        float phi = kPi * static_cast<float>(i) / static_cast<float>(rings);
        for (int j = 0; j <= segments; ++j) {
            float th = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
            Vec3 d{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
            // Dividing by the radii keeps the normal at right angles to a stretched surface, so no
            // radius may be zero.
            Vec3 n = Vec3{d.x / r.x, d.y / r.y, d.z / r.z}.Normalized();
            Vertex(c + Vec3{d.x * r.x, d.y * r.y, d.z * r.z}, n,
                   {static_cast<float>(j) / segments, static_cast<float>(i) / rings});
        }
    }
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            int a = base + i * (segments + 1) + j, b = a + 1, cc = a + segments + 1, d = cc + 1;
            Vec3 out = (vertices_[a] + vertices_[d]) * 0.5f - c;
            // At the poles a whole row of vertices falls on one point, so one triangle of the pair
            // would have no area and is left out.
            if (i > 0) Face(a, b, d, out);
            if (i < rings - 1) Face(a, d, cc, out);
        }
}

void MeshBuilder::Silhouette(const std::vector<float>& xs, const std::vector<float>& bottom,
                             const std::vector<float>& top, float z, Vec2 k) {
    // The shortest list sets the number of columns; extra entries in the others are ignored.
    const size_t n = std::min({xs.size(), bottom.size(), top.size()});
    if (n < 2) return;
    const Vec3 toward{0, 0, -1};
    const int base = VertexCount();
    for (size_t i = 0; i < n; ++i) {
        Vertex({xs[i], bottom[i], z}, toward, {xs[i] * k.x, bottom[i] * k.y});
        Vertex({xs[i], top[i], z}, toward, {xs[i] * k.x, top[i] * k.y});
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        int a = base + static_cast<int>(2 * i);
        // Columns are stored as bottom, top: a and a + 1 are this one, a + 2 and a + 3 the next.
        Face(a, a + 2, a + 3, toward);
        Face(a, a + 3, a + 1, toward);
    }
}

std::shared_ptr<Mesh> MeshBuilder::Build() const {
    auto m = std::make_shared<Mesh>();
    if (!frontOnly_) {
        m->SetVertices(vertices_);
        m->SetNormals(normals_);
        m->SetUV(uv_);
        m->SetTriangles(triangles_);
        return m;
    }
    // Front-only meshes drop triangles whose three normals all point straight along +z; slanted
    // and curved faces stay. A lone box goes from 24 vertices and 12 triangles to 20 and 10.
    auto away = [&](int i) {
        const Vec3& n = normals_[i];
        return n.z > 0.9999f;
    };
    std::vector<int> newIndex(vertices_.size(), -1);
    std::vector<Vec3> v, n;
    std::vector<Vec2> uv;
    std::vector<int> tri;
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const int* f = &triangles_[t];
        if (away(f[0]) && away(f[1]) && away(f[2])) continue;
        for (int k = 0; k < 3; ++k) {
            // A reference into the table, so setting it records the new index. Shared vertices are
            // copied once, and those used only by dropped faces not at all.
            int& to = newIndex[f[k]];
            if (to < 0) {
                to = static_cast<int>(v.size());
                v.push_back(vertices_[f[k]]);
                n.push_back(normals_[f[k]]);
                uv.push_back(uv_[f[k]]);
            }
            tri.push_back(to);
        }
    }
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetUV(std::move(uv));
    m->SetTriangles(std::move(tri));
    return m;
}

}  // namespace sw::look
