/*
 * Explode places and shows the effect and sets tes. Update polls the controller and uses tes to
 * clear the effect once, not on every building frame.
 */
#include "simulation/ExplosionScript.h"

#include "stage/BridgeSetup.h"

namespace sw {

void ExplosionScript::Start() {
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
}

void ExplosionScript::Explode() {
    if (target) transform->SetPosition(target->Position() + offset);
    if (ExpObject) ExpObject->SetActive(true);
    tes = true;
}

void ExplosionScript::ResetExplode() {
    if (ExpObject) ExpObject->SetActive(false);
    tes = false;
}

void ExplosionScript::Update() {
    if (Setup && !Setup->OnOff2 && tes) ResetExplode();
}

}  // namespace sw
