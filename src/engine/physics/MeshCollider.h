#pragma once
// A mesh seen from the side, for terrain strips: its outline is the mesh's top profile (the
// highest point of the projected triangles at each vertex x) closed along the mesh's lowest y,
// so bodies rest on the top; its depth is the mesh's z extent. Rebuilt when the mesh changes
// (Mesh::version).

#include <memory>

#include "engine/core/Mesh.h"
#include "engine/physics/Collider.h"

namespace sw {

class MeshCollider : public Collider {
  public:
    std::shared_ptr<Mesh> sharedMesh;

  protected:
    void BuildShapes(const BodyFrame& frame, std::vector<ColliderShape>& out, float& zMin,
                     float& zMax) const override;
    bool ParamsChanged() override;

  private:
    const Mesh* builtMesh_ = nullptr;
    uint64_t builtMeshVersion_ = ~0ull;
};

}  // namespace sw
