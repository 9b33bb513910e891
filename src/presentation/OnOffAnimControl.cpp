/*
 * Switches objects from the state of the run transition, polled every frame. The first component
 * only shows its objects in Update and needs Off to hide them, while the second follows its flag
 * both ways. Objects stay as they are when a transition component isn't found.
 */
#include "presentation/OnOffAnimControl.h"

#include "camera/Lerper.h"
#include "engine/core/Hierarchy.h"
#include "presentation/AnimControl.h"

namespace sw {

void OnOffAnimControl::Start() {
    if (!AnimTarget1) AnimTarget1 = GameObject::Find("1N_CanvasButton2");
    if (!AnimTarget2) AnimTarget2 = GameObject::Find("AnimPlay");
    if (!change1) change1 = ComponentOf<LerpNew1>(AnimTarget1);
    if (!change2) change2 = ComponentOf<AnimControl>(AnimTarget2);
}

void OnOffAnimControl::Update() {
    if (change1 && change2 && change1->moving1 && change2->Reversed)
        for (GameObject* go : {TargetObj1.get(), TargetObj2.get(), TargetObj3.get()}) ShowObject(go, true);
}

// Lasts only while the condition in Update is false; otherwise the next Update shows the objects
// again.
void OnOffAnimControl::Off() {
    for (GameObject* go : {TargetObj1.get(), TargetObj2.get(), TargetObj3.get()}) ShowObject(go, false);
}

void OnOffAnimControl2::Start() {
    if (!change) change = ComponentOf<AnimControl>(AnimTarget);
}

void OnOffAnimControl2::Update() {
    if (change) ShowObject(TargetObj1, change->OnPlay);
}

}  // namespace sw
