/*
 * Passes the start and stress presses on to their SingleBar controls after a click sound, and
 * leaves the way back to BackToBuilding.
 */
#include "shell/InRunControls.h"

#include "camera/CameraFlight.h"
#include "engine/core/Hierarchy.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "shell/HudKit.h"
#include "shell/Localization.h"
#include "shell/SingleBar.h"

namespace sw {

void InRunControls::Start() {
    // A bar set beforehand is kept; either way it gets its caption and both texts below.
    if (!start) start = ComponentOf<SingleBar>(ChildOf(GameObject::Find("2N_RealButton2"), 3));
    if (SingleBar* s = start) {
        s->Caption = startLabel;
        s->offText = Tr("Start traffic");
        s->onText = Tr("Stop traffic");
    }
}

void InRunControls::PressStart() {
    AudioManager::ClickInScene();
    if (SingleBar* s = start) s->Call();
}

void InRunControls::PressStress() {
    AudioManager::ClickInScene();
    if (SingleBar* s = stress) s->Call();
}

void InRunControls::PressBack() {
    BackToBuilding();
}

void InRunControls::Update() {
    if (Text* icon = startIcon) {
        // Read from the bar each frame, so the icon is right however the bar was switched; with no
        // bar it stays the triangle.
        const char* glyph = start && start->Active ? "\u25A0" : "\u25B6";
        if (icon->text != glyph) icon->text = glyph;
    }
}

}  // namespace sw
