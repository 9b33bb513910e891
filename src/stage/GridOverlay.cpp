/*
 * Build turns the areas into two flat meshes, one for the inner lines and one for the outlines,
 * and hangs each on a child with its own material. LateUpdate then carries the second colour from
 * the lines' material to the outline's, so setting colours on the lines alone is enough.
 */
#include "stage/GridOverlay.h"

#include <cmath>
#include <memory>

#include "engine/core/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace sw {

namespace {

// Appends a four-cornered bar, widened to both sides of a-b along the unit normal. From (0, 0) to
// (4, 0) with halfWidth 0.015 the corners lie at y = -0.015 and 0.015. A zero length has no normal
// and adds nothing.
void AddBar(Mesh& m, Vec2 a, Vec2 b, float halfWidth, float z) {
    Vec2 d{b.x - a.x, b.y - a.y};
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0) return;
    Vec2 n{-d.y / len * halfWidth, d.x / len * halfWidth};
    // The mesh collects many bars, so indices start after the vertices already there.
    const int base = static_cast<int>(m.vertices.size());
    m.vertices.push_back({a.x - n.x, a.y - n.y, z});
    m.vertices.push_back({a.x + n.x, a.y + n.y, z});
    m.vertices.push_back({b.x + n.x, b.y + n.y, z});
    m.vertices.push_back({b.x - n.x, b.y - n.y, z});
    for (int i = 0; i < 4; ++i) m.normals.push_back({0, 0, -1});
    m.uv.insert(m.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Both windings, so the lines show whichever way the camera turns.
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    m.triangles.insert(m.triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

GameObject* Part(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>(std::move(mesh));
    auto mat = std::make_shared<Material>(Color::White());
    mat->unlit = true;
    go->AddComponent<MeshRenderer>(mat);
    return go;
}

}  // namespace

void GridOverlay::Build() {
    auto lines = std::make_shared<Mesh>();
    auto outline = std::make_shared<Mesh>();
    const float w = lineWidth / 2;
    // An area from x = -2.5 to 1.2 gets columns at -2, -1, 0 and 1.
    for (const Area& a : areas) {
        // Whole units inside the area: the rows and columns the grid nodes sit on.
        for (float x = std::ceil(a.min.x); x <= a.max.x; x += 1)
            AddBar(*lines, {x, a.min.y}, {x, a.max.y}, w, depth);
        for (float y = std::ceil(a.min.y); y <= a.max.y; y += 1)
            AddBar(*lines, {a.min.x, y}, {a.max.x, y}, w, depth);
        const Vec2 c[4] = {a.min, {a.max.x, a.min.y}, a.max, {a.min.x, a.max.y}};
        // The modulo closes the loop from the last corner to the first. A lineWidth of 0.03 gives
        // an outline 0.048 wide.
        for (int i = 0; i < 4; ++i) AddBar(*outline, c[i], c[(i + 1) % 4], w * 1.6f, depth);
    }
    lines->MarkChanged();
    outline->MarkChanged();
    lines_ = Part("Lines", transform, lines);
    outline_ = Part("Outline", transform, outline);
}

void GridOverlay::LateUpdate() {
    auto* main = ComponentOf<MeshRenderer>(lines_);
    auto* edge = ComponentOf<MeshRenderer>(outline_);
    // Nothing to colour until Build has made both children.
    if (!main || !edge || !main->material || !edge->material) return;
    if (main->material->HasProperty("_SecondaryColor"))
        edge->material->SetColor("_MainColor", main->material->GetColor("_SecondaryColor"));
}

}  // namespace sw
