/*
 * Copies the value from the body every frame; Awake keeps a body already assigned.
 */
#include "simulation/COM_beam.h"

#include "engine/physics/Rigidbody.h"

namespace sw {

void COM_beam::Awake() {
    if (!_rigid) _rigid = GetComponent<Rigidbody>();
}

void COM_beam::Update() {
    if (_rigid) _posisi_current = _rigid->CenterOfMass();
}

}  // namespace sw
