/*
 * Runs the test and return sequences by handing the main camera from one component to another:
 * PerspectivePan is switched off, Lerper2 is switched on and told to draw. Neither sequence
 * switches the pan back on. Partners are looked up afresh on each call, so nothing is remembered
 * here between calls.
 */
#include "camera/CameraFlight.h"

#include "camera/Lerper.h"
#include "camera/Lerper2.h"
#include "camera/PerspectivePan.h"
#include "engine/core/Engine.h"
#include "engine/core/Hierarchy.h"
#include "presentation/AnimControl.h"
#include "presentation/AudioManager.h"
#include "stage/BridgeBuilderGUI.h"
#include "stage/BridgeSetup.h"

namespace sw {

namespace {

// Relies on the camera being child 0 of CameraManager, so the order of its children matters.
GameObject* MainCamera() {
    return ChildOf(GameObject::Find("CameraManager"), 0);
}

}  // namespace

void StartTestRun() {
    // Leaves before anything is touched; without a BridgeSetup the sequence goes ahead.
    if (auto* setup = FindObjectOfType<BridgeSetup>(); setup && setup->OnOff2) return;
    GameObject* camera = MainCamera();
    auto* pan = ComponentOf<PerspectivePan>(camera);
    auto* flight = ComponentOf<Lerper2>(camera);
    if (auto* anim = ComponentOf<AnimControl>(GameObject::Find("AnimPlay"))) anim->Reverse();
    if (pan) pan->SetEnabled(false);
    if (flight) {
        flight->SetEnabled(true);
        flight->Draw1();
    }
    if (pan) pan->OriginZoom();
    AudioManager::ClickInScene();
    if (GameObject* block = ChildOf(GameObject::Find("2N_RealButton2"), 5)) block->SetActive(false);
}

void BackToBuilding() {
    GameObject* camera = MainCamera();
    auto* pan = ComponentOf<PerspectivePan>(camera);
    auto* flight = ComponentOf<Lerper2>(camera);
    if (auto* anim = ComponentOf<AnimControl>(GameObject::Find("AnimPlay"))) anim->Play();
    if (auto* fade = ComponentOf<Lerper>(GameObject::Find("CanvasButton"))) fade->MovingOn();
    if (flight) {
        // Called before the two flags are cleared, so the cleared values stand whatever it does to
        // them.
        flight->OnTes();
        // Left set, the finish would hold the camera at the test view and the next finish
        // would never open its panel.
        flight->FinishDisp = false;
        flight->FinishDisp2 = false;
        flight->SetEnabled(true);
    }
    if (pan) pan->SetEnabled(false);
    if (flight) flight->Draw();
    if (pan) pan->OriginZoom();
    AudioManager::ClickInScene();
    if (auto* gui = ComponentOf<BridgeBuilderGUI>(camera)) gui->Draw();
}

}  // namespace sw
