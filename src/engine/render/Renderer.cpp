/*
 * Keeps the list of live renderers and turns materials into the plain values that draws carry.
 * Constructors append to a shared registry and destructors blank their slot; All() closes the gaps
 * before handing the list out.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"

namespace sw {

namespace {
// A renderer that goes empties its place; the list closes up when it is next read, so taking a
// whole stage apart is not quadratic.
struct RendererRegistry {
    // Each entry is either null or a renderer whose slot_ equals its index.
    std::vector<Renderer*> all;
    bool holes = false;
};
RendererRegistry& Registry() {
    static RendererRegistry r;
    return r;
}
}  // namespace

Renderer::Renderer() {
    auto& r = Registry();
    slot_ = r.all.size();
    r.all.push_back(this);
}

Renderer::~Renderer() {
    auto& r = Registry();
    if (slot_ < r.all.size() && r.all[slot_] == this) {
        r.all[slot_] = nullptr;
        r.holes = true;
    }
}

// Erasing nulls keeps creation order, and slots are renumbered to match: A, null, C becomes A, C,
// with C moving from slot 2 to 1. The result is the live list, so code looping over it must not
// create or destroy renderers.
const std::vector<Renderer*>& Renderer::All() {
    auto& r = Registry();
    if (r.holes) {
        r.holes = false;
        r.all.erase(std::remove(r.all.begin(), r.all.end(), nullptr), r.all.end());
        for (size_t i = 0; i < r.all.size(); ++i) r.all[i]->slot_ = i;
    }
    return r.all;
}

bool Renderer::ShouldDraw() const {
    return IsAlive() && !IsDestroyed() && IsActiveAndEnabled();
}

Material* Renderer::InstanceMaterial() {
    // The second test notices that `material` was reassigned since the last call, including to
    // null, which yields a fresh Material.
    if (!instance_ || material != instance_) {
        instance_ = material ? material->Clone() : std::make_shared<Material>();
        material = instance_;
    }
    return material.get();
}

TextureId Renderer::TextureOf(const Material* m) {
    if (!m || !m->mainTexture) return 0;
    if (!m->mainTexture->Id()) m->mainTexture->Apply();
    return m->mainTexture->Id();
}

SurfaceParams Renderer::SurfaceOf(const Material* m) {
    SurfaceParams s;
    if (!m) return s;
    s.color = m->DrawColor();
    if (m->HasProperty("_SpecColor")) s.specularColor = m->GetColor("_SpecColor");
    // The material value is scaled by 128 with a floor of 1: 0.5 gives 64, while 0 gives 1.
    if (m->HasProperty("_Shininess")) s.shininess = std::max(1.0f, m->GetFloat("_Shininess") * 128.0f);
    s.texture = TextureOf(m);
    s.uvScale = m->mainTextureScale;
    s.uvOffset = m->mainTextureOffset;
    s.lit = !m->unlit;
    s.depthWrite = m->depthWrite;
    s.fogged = m->fogged;
    return s;
}

}  // namespace sw
