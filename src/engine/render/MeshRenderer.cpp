/*
 * Queues the object's mesh as one item under its world matrix; without a filter, a mesh or
 * triangles it queues nothing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace sw {

void MeshRenderer::Collect(RenderQueue& queue) const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->triangles.empty()) return;
    float m[16];
    transform->LocalToWorldMatrix(m);
    bool transparent = material && material->transparent;
    // Blended copies are all kept, since each stacked layer changes the result.
    queue.AddMesh(this, filter->mesh, Matrix4x4::FromColumnMajor(m), SurfaceOf(material.get()), transparent,
                  transform->Position(), oncePerSpot && !transparent);
}

}  // namespace sw
