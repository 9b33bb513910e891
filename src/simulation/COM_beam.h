#pragma once
// Developer read-out: shows the body's current centre of mass in _posisi_current.

#include "engine/core/Engine.h"

namespace sw {

class Rigidbody;

class COM_beam : public Component {
public:
    Ref<Rigidbody> _rigid;
    Vec3 _posisi_current;

    void Awake() override;
    void Update() override;
};

}  // namespace sw
