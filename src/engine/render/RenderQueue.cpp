#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace sw {

void RenderQueue::Clear() {
    items_.clear();
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    sortedIndices_.clear();
}

float RenderQueue::DepthOf(Vec3 c) const {
    // Perspective: distance from the eye, so things beside the view axis sort sensibly;
    // orthographic: distance along the view axis.
    if (camera.orthographic) return Vec3::Dot(c - camera.position, camera.forward);
    return (c - camera.position).SqrMagnitude();
}

void RenderQueue::AddMesh(const Renderer* r, std::shared_ptr<const Mesh> mesh, const Matrix4x4& model,
                          const SurfaceParams& surface, bool transparent, Vec3 worldCenter) {
    RenderItem item;
    item.renderer = r;
    item.mesh = std::move(mesh);
    item.model = model;
    item.surface = surface;
    item.transparent = transparent;
    item.sortingOrder = r ? r->sortingOrder : 0;
    item.depth = DepthOf(worldCenter);
    item.sequence = static_cast<uint32_t>(items_.size());
    items_.push_back(std::move(item));
}

void RenderQueue::EndGeometry(const Renderer* r, uint32_t firstIndex, TextureId texture, bool transparent,
                              Vec3 worldCenter, bool fogged) {
    if (IndexCount() <= firstIndex) return;  // nothing was added
    RenderItem item;
    item.renderer = r;
    item.firstIndex = firstIndex;
    item.indexCount = IndexCount() - firstIndex;
    item.surface.texture = texture;
    item.surface.lit = false;
    item.surface.fogged = fogged;
    item.transparent = transparent;
    item.sortingOrder = r ? r->sortingOrder : 0;
    item.depth = DepthOf(worldCenter);
    item.sequence = static_cast<uint32_t>(items_.size());
    items_.push_back(std::move(item));
}

void RenderQueue::Finish() {
    std::stable_sort(items_.begin(), items_.end(), [](const RenderItem& a, const RenderItem& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.transparent && a.depth != b.depth) return a.depth > b.depth;  // back to front
        return a.sequence < b.sequence;
    });

    commands_.clear();
    sortedIndices_.clear();
    sortedIndices_.reserve(indices_.size());
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        const RenderItem& it = items_[i];
        if (it.mesh) {
            DrawCommand c;
            c.mesh = true;
            c.item = i;
            c.texture = it.surface.texture;
            c.transparent = it.transparent;
            commands_.push_back(c);
            continue;
        }
        uint32_t first = static_cast<uint32_t>(sortedIndices_.size());
        sortedIndices_.insert(sortedIndices_.end(), indices_.begin() + it.firstIndex,
                              indices_.begin() + it.firstIndex + it.indexCount);
        if (!commands_.empty()) {
            DrawCommand& last = commands_.back();
            if (!last.mesh && last.texture == it.surface.texture && last.transparent == it.transparent &&
                last.fogged == it.surface.fogged) {
                last.indexCount += it.indexCount;
                ++last.itemCount;
                continue;
            }
        }
        DrawCommand c;
        c.item = i;
        c.firstIndex = first;
        c.indexCount = it.indexCount;
        c.texture = it.surface.texture;
        c.transparent = it.transparent;
        c.fogged = it.surface.fogged;
        commands_.push_back(c);
    }
}

}  // namespace sw
