/*
 * Each light joins a shared list when constructed and leaves it when destroyed, so the main light
 * is the longest-standing one that passes the checks in Main.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace sw {

namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

Light::Light() {
    Registry().push_back(this);
}

Light::~Light() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Light* Light::Main() {
    for (Light* l : Registry())
        if (l->IsAlive() && !l->IsDestroyed() && l->IsActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace sw
