/*
 * Turns a bar's contacts into two effects, on targets that Start looks up once if unset. Every
 * collision sets Drop, which nothing here clears, while the effect also needs the tag.
 */
#include "simulation/CollideSame.h"

#include "engine/physics/PhysicsTypes.h"
#include "simulation/ExplosionScript.h"
#include "stage/BridgeBeam.h"

namespace sw {

void CollideSame::Start() {
    if (!explo && explObj) explo = explObj->GetComponent<ExplosionScript>();
    if (!Setup && BeamSetup) Setup = BeamSetup->GetComponent<BridgeBeam>();
}

void CollideSame::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("BeamDestroyCollider"))
        if (explo) explo->Explode();
    if (Setup) Setup->Drop = true;
}

}  // namespace sw
