#pragma once
// A double-tap target that clears a node's split mark (its visuals are left as they are).

#include "engine/core/Engine.h"

namespace sw {

class NullFixed;

class NullFixed2 : public Component {
public:
    float clickDelta = 0.35f;
    bool click = false;
    float clickTime = 0;
    Ref<NullFixed> Null;  // the NullFixed of NullObjl
    Ref<GameObject> NullObjl;

    void Awake() override;
    void OnMouseDown() override;
};

}  // namespace sw
