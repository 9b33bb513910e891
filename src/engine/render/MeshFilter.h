#pragma once
// Holds the mesh that a MeshRenderer on the same object draws (and that mesh colliders can read).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"

namespace sw {

class MeshFilter : public Component {
  public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> m) : mesh(std::move(m)) {}

    std::shared_ptr<Mesh> mesh;

    // Drops the mesh: the object stops showing it (the component itself can also be destroyed).
    void RemoveMesh() { mesh.reset(); }
};

}  // namespace sw
