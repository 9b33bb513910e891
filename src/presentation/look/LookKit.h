#pragma once
// Small helpers shared by the look builders: a cache of meshes that every copy of a part draws,
// a part made of a mesh and a material, and colour shading.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/look/MeshBuilder.h"

namespace sw::look {

// One mesh per key for the whole game: every beam, wheel or body of a kind draws the same one.
inline std::shared_ptr<Mesh> CachedMesh(const std::string& key,
                                        const std::function<void(MeshBuilder&)>& make) {
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    MeshBuilder b;
    make(b);
    return cache[key] = b.Build();
}

inline GameObject* MeshPart(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                            std::shared_ptr<Material> m, Vec3 pos = {}, Vec3 scale = {1, 1, 1}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform.SetLocalPosition(pos);
    go->transform.SetLocalScale(scale);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(m));
    return go;
}

// A colour made lighter or darker (alpha kept), each channel held in 0..1.
inline Color Shade(Color c, float k) {
    auto f = [k](float v) { return std::clamp(v * k, 0.0f, 1.0f); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

}  // namespace sw::look
