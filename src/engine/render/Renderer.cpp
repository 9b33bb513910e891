#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"

namespace sw {

namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}
}  // namespace

Renderer::Renderer() {
    Registry().push_back(this);
}

Renderer::~Renderer() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

bool Renderer::ShouldDraw() const {
    return IsAlive() && !IsDestroyed() && IsActiveAndEnabled();
}

Material* Renderer::InstanceMaterial() {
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
