#pragma once
// One frame's draws, as the renderers describe them: meshes with their world matrix and surface,
// and camera-facing geometry (sprites, line ribbons) built on the CPU. Finish() puts them in
// drawing order (opaque first, then transparent back to front) and merges neighbouring
// CPU-built items that share a texture into one draw, and neighbouring copies of one mesh with
// the same texture and shading into one instanced draw. Opaque copies of a mesh are brought
// together first (depth testing makes their order free), except across a change of sorting
// order or an opaque surface that writes no depth, which keep their place. Backends only read it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Matrix4x4.h"

namespace sw {

class Renderer;

struct RenderVertex {
    Vec3 position;
    Vec2 uv;  // texture coordinates with v = 0 at the top row of the image
    Color color;
};

struct SurfaceParams {
    Color color = Color::White();
    Color specularColor{0.15f, 0.15f, 0.15f, 1};
    float shininess = 25;   // highlight exponent
    TextureId texture = 0;  // 0: plain colour
    Vec2 uvScale{1, 1};
    Vec2 uvOffset{0, 0};
    bool lit = true;
    bool depthWrite = true;
    bool fogged = true;
};

struct CameraState {
    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    Vec3 position;
    Vec3 forward{0, 0, 1};
    bool orthographic = false;
    Color background = Color::Black();
};

struct LightState {
    Vec3 towardLight{-0.3f, 0.6f, -0.75f};  // unit vector from the surface toward the light
    Color color = Color::White();
    Color ambient{0.35f, 0.35f, 0.4f, 1};
};

struct FogState {
    bool on = false;
    Color color{0.5f, 0.5f, 0.5f, 1};
    float start = 0;  // distance from the eye where it begins
    float end = 300;  // and where it hides everything
};

struct SkyState {
    bool on = false;
    Color top, horizon, bottom, glow;
    Vec3 sunDirection{0, 0.5f, 1};
    float glowTightness = 8;
};

struct RenderItem {
    const Renderer* renderer = nullptr;
    std::shared_ptr<const Mesh> mesh;  // null: CPU-built geometry in the queue's buffers
    Matrix4x4 model;
    SurfaceParams surface;
    uint32_t firstIndex = 0;  // CPU-built geometry: its range of indices (collection order)
    uint32_t indexCount = 0;
    bool transparent = false;
    int sortingOrder = 0;
    float depth = 0;  // how far from the camera (larger = farther)
    uint32_t sequence = 0;
    bool mirrored = false;  // the model matrix mirrors (the winding turns round)
    bool oncePerSpot = false;
};

struct DrawCommand {
    bool mesh = false;
    int item = 0;  // the first item of the merged run (a mesh's copies, or CPU-built geometry)
    int itemCount = 1;
    uint32_t firstIndex = 0;  // CPU-built: range in SortedIndices()
    uint32_t indexCount = 0;
    TextureId texture = 0;
    bool transparent = false;
    bool fogged = true;
};

class RenderQueue {
  public:
    CameraState camera;
    LightState light;
    FogState fog;
    SkyState sky;

    void Clear();

    // oncePerSpot: an opaque copy stacked on an earlier one of the same mesh (same place, size and
    // colour) is left out.
    void AddMesh(const Renderer* r, std::shared_ptr<const Mesh> mesh, const Matrix4x4& model,
                 const SurfaceParams& surface, bool transparent, Vec3 worldCenter, bool oncePerSpot = false);

    // CPU-built geometry: add vertices and triangles (indices relative to BaseVertex() taken
    // before adding), then EndGeometry describes the item.
    uint32_t BaseVertex() const { return static_cast<uint32_t>(vertices_.size()); }
    void AddVertex(const RenderVertex& v) { vertices_.push_back(v); }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    void EndGeometry(const Renderer* r, uint32_t firstIndex, TextureId texture, bool transparent,
                     Vec3 worldCenter, bool fogged = true);
    uint32_t IndexCount() const { return static_cast<uint32_t>(indices_.size()); }

    // Sorts into drawing order and builds the draw commands.
    void Finish();

    const std::vector<RenderItem>& Items() const { return items_; }  // drawing order after Finish
    const std::vector<DrawCommand>& Commands() const { return commands_; }
    const std::vector<RenderVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& SortedIndices() const { return sortedIndices_; }

  private:
    float DepthOf(Vec3 worldCenter) const;
    void GroupOpaqueMeshes();

    std::vector<RenderItem> items_;
    std::vector<DrawCommand> commands_;
    std::vector<RenderVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<uint32_t> sortedIndices_;
};

}  // namespace sw
