#pragma once
// The break effect of one joint: shown where the joint was, hidden again on the first frame
// back in building.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;

// A weak handle on a transform: reads empty once its object is gone.
struct TransformRef {
    TransformRef() = default;
    TransformRef(Transform* t) : go(t ? t->gameObject : nullptr) {}
    Transform* get() const { return go ? &go->transform : nullptr; }
    operator Transform*() const { return get(); }
    Transform* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    Ref<GameObject> go;
};

class ExplosionScript : public Component {
  public:
    Vec3 offset{0, 0, 0};
    TransformRef target;        // the effect appears at its position (+ offset)
    Ref<GameObject> ExpObject;  // the particle effect, inactive until a break
    Ref<BridgeSetup> Setup;
    bool tes = false;  // shown and not yet cleared

    void Explode();
    void ResetExplode();

    void Start() override;
    void Update() override;
};

}  // namespace sw
