/*
 * Collects items in any order and turns them into a short list of draw commands. AddMesh and
 * EndGeometry each append one item with its depth and sequence number; Finish sorts them, lets
 * GroupOpaqueMeshes bring copies together, then walks the result once and merges neighbours.
 * Commands refer to items by position in the sorted list, so items must not be added or moved
 * after Finish. The camera has to be set before collecting, because depths are worked out on
 * arrival.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/Renderer.h"

namespace sw {

// Camera, light, fog and sky are left as they are.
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
    // The squared distance sorts the same way and saves a square root.
    return (c - camera.position).SqrMagnitude();
}

void RenderQueue::AddMesh(const Renderer* r, std::shared_ptr<const Mesh> mesh, const Matrix4x4& model,
                          const SurfaceParams& surface, bool transparent, Vec3 worldCenter,
                          bool oncePerSpot) {
    RenderItem item;
    item.renderer = r;
    item.mesh = std::move(mesh);
    item.model = model;
    item.surface = surface;
    item.transparent = transparent;
    item.sortingOrder = r ? r->sortingOrder : 0;
    item.depth = DepthOf(worldCenter);
    // The count before adding gives each item its place in collection order, which later settles
    // ties.
    item.sequence = static_cast<uint32_t>(items_.size());
    // A scale of (-1, 1, 1) has determinant -1 and flips the winding, so such copies cannot share
    // a draw with unflipped ones.
    item.mirrored = model.Determinant3x3() < 0;
    item.oncePerSpot = oncePerSpot;
    items_.push_back(std::move(item));
}

void RenderQueue::EndGeometry(const Renderer* r, uint32_t firstIndex, TextureId texture, bool transparent,
                              Vec3 worldCenter, bool fogged) {
    if (IndexCount() <= firstIndex) return;  // nothing was added
    RenderItem item;
    item.renderer = r;
    item.firstIndex = firstIndex;
    // The item takes every index from firstIndex to the end, so geometry of two items must not be
    // interleaved.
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

namespace {

// Mesh items that one instanced draw can show together.
bool SameDraw(const RenderItem& a, const RenderItem& b) {
    // Colour, highlight and uv placement are not compared: copies in one run may differ in them,
    // so those are read per item. The null checks matter because two CPU-built items would
    // otherwise count as the same mesh.
    return a.mesh && b.mesh && a.mesh == b.mesh && a.transparent == b.transparent &&
           a.mirrored == b.mirrored && a.surface.texture == b.surface.texture &&
           a.surface.lit == b.surface.lit && a.surface.fogged == b.surface.fogged &&
           a.surface.depthWrite == b.surface.depthWrite;
}

using DrawKind = std::tuple<const Mesh*, TextureId, int>;

float ColumnLength(const Matrix4x4& m, int c) {
    return Vec3(m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]).Magnitude();
}

// Two copies that would show as one: within a centimetre, the same size and colour.
bool Stacked(const RenderItem& a, const RenderItem& b) {
    constexpr float kNear = 0.01f;
    const Vec3 d(a.model.m[12] - b.model.m[12], a.model.m[13] - b.model.m[13], a.model.m[14] - b.model.m[14]);
    if (d.SqrMagnitude() > kNear * kNear) return false;
    // Comparing column lengths checks the scale on each axis and ignores rotation.
    for (int c = 0; c < 3; ++c)
        if (std::fabs(ColumnLength(a.model, c) - ColumnLength(b.model, c)) > 1e-3f) return false;
    const SurfaceParams &s = a.surface, &t = b.surface;
    return s.color == t.color && s.specularColor == t.specularColor && s.shininess == t.shininess &&
           s.uvScale == t.uvScale && s.uvOffset == t.uvOffset;
}

// An opaque surface that writes no depth relies on what is drawn before and after it.
bool KeepsItsPlace(const RenderItem& it) {
    return !it.transparent && !it.surface.depthWrite;
}

}  // namespace

// Relies on the sort having put opaque items first. Within a stretch, meshes A, B, A come out as
// A, A, B, so two draws replace three. Transparent items are passed through untouched, as their
// order matters.
void RenderQueue::GroupOpaqueMeshes() {
    const size_t n = items_.size();
    std::vector<RenderItem> out;
    out.reserve(n);
    std::vector<std::vector<size_t>> groups;
    std::map<DrawKind, size_t> firstOfKind;  // group of each kind of mesh draw
    size_t i = 0;
    while (i < n && !items_[i].transparent) {
        // Such an item goes straight to the output and ends the stretch before it, so nothing is
        // moved across it.
        if (KeepsItsPlace(items_[i])) {
            out.push_back(std::move(items_[i++]));
            continue;
        }
        // A stretch of one sorting order, up to the next item that keeps its place. Each mesh's
        // copies join the first one; CPU-built items stay alone (in their order).
        const int order = items_[i].sortingOrder;
        size_t end = i;
        while (end < n && !items_[end].transparent && items_[end].sortingOrder == order &&
               !KeepsItsPlace(items_[end]))
            ++end;
        groups.clear();
        firstOfKind.clear();
        for (size_t k = i; k < end; ++k) {
            const RenderItem& it = items_[k];
            if (!it.mesh) {
                groups.push_back({k});
                continue;
            }
            // Everything SameDraw compares (depth writing is on throughout the stretch).
            const DrawKind kind{
                it.mesh.get(), it.surface.texture,
                (it.mirrored ? 1 : 0) | (it.surface.lit ? 2 : 0) | (it.surface.fogged ? 4 : 0)};
            // groups.size() is the index the new group gets when it is pushed just below, so the
            // map and the list must grow together.
            auto [at, added] = firstOfKind.try_emplace(kind, groups.size());
            if (added) {
                groups.push_back({k});
                continue;
            }
            std::vector<size_t>& group = groups[at->second];
            // Only members of the same group can be twins. A skipped copy joins no group and so
            // never reaches the output.
            if (it.oncePerSpot && std::any_of(group.begin(), group.end(), [&](size_t g) {
                    return items_[g].oncePerSpot && Stacked(items_[g], it);
                }))
                continue;  // hidden under its twin
            group.push_back(k);
        }
        // Items are moved only now, because the comparisons above still read them in items_.
        // Groups come out in the order of their first member.
        for (const auto& g : groups)
            for (size_t k : g) out.push_back(std::move(items_[k]));
        i = end;
    }
    for (; i < n; ++i) out.push_back(std::move(items_[i]));
    // The list may be shorter than before, so commands must be built after this.
    items_ = std::move(out);
}

void RenderQueue::Finish() {
    // Opaque items ignore depth and fall back to collection order. The sequence number makes the
    // order the same on every run.
    std::stable_sort(items_.begin(), items_.end(), [](const RenderItem& a, const RenderItem& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.transparent && a.depth != b.depth) return a.depth > b.depth;  // back to front
        return a.sequence < b.sequence;
    });
    GroupOpaqueMeshes();

    commands_.clear();
    sortedIndices_.clear();
    sortedIndices_.reserve(indices_.size());
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        const RenderItem& it = items_[i];
        if (it.mesh) {
            if (!commands_.empty() && commands_.back().mesh) {
                DrawCommand& last = commands_.back();
                // Comparing with the run's first item is enough, since all its members match that
                // one. The run covers itemCount items in a row from last.item.
                if (SameDraw(items_[last.item], it)) {
                    ++last.itemCount;
                    continue;
                }
            }
            DrawCommand c;
            c.mesh = true;
            c.item = i;
            c.texture = it.surface.texture;
            c.transparent = it.transparent;
            commands_.push_back(c);
            continue;
        }
        uint32_t first = static_cast<uint32_t>(sortedIndices_.size());
        // Indices are copied in drawing order, so items that become neighbours also have adjoining
        // ranges. If indices 6 to 11 are drawn before 0 to 5, both land in one range of 12 and a
        // merge only has to raise indexCount.
        sortedIndices_.insert(sortedIndices_.end(), indices_.begin() + it.firstIndex,
                              indices_.begin() + it.firstIndex + it.indexCount);
        if (!commands_.empty()) {
            DrawCommand& last = commands_.back();
            // A mesh command in between breaks the run, which keeps blended geometry in back to
            // front order.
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
