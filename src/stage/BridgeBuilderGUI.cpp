#include "stage/BridgeBuilderGUI.h"

#include "camera/CameraFlight.h"
#include "engine/core/Screen.h"
#include "engine/ui/GUI.h"
#include "stage/BridgeSetup.h"
#include "vehicles/SlowMotion.h"

namespace sw {

Rect BridgeBuilderGUI::windowRect() { return {10, 10, static_cast<float>(Screen::width) - 20, 66}; }

Rect BridgeBuilderGUI::winningRect() {
    return {10, static_cast<float>(Screen::height) - 200, static_cast<float>(Screen::width) - 20, 150};
}

Rect BridgeBuilderGUI::winningLabelRect() {
    Rect w = winningRect();
    Vec2 c = w.Center();
    return {c.x - 50, c.y - 9, 100, 18};
}

bool BridgeBuilderGUI::ClickedOnGUI(Vec3 mouse) {
    float fromTop = static_cast<float>(Screen::height) - mouse.y;
    return mouse.x >= 10 && mouse.x < static_cast<float>(Screen::width) - 10 && fromTop >= 10 && fromTop < 76;
}

void BridgeBuilderGUI::Play() {
    if (bridgeSetup) bridgeSetup->SetLevelStage(eLevelStage::PlayStage);
    timeToggle = false;
    SlowMotion::SetTimeScale(1);
}

void BridgeBuilderGUI::Draw() {
    if (bridgeSetup) bridgeSetup->SetLevelStage(eLevelStage::SetupStage);
    timeToggle = false;
    SlowMotion::SetTimeScale(1);
}

void BridgeBuilderGUI::Pause() {
    pause = !pause;
    SlowMotion::SetTimeScale(0);
}

void BridgeBuilderGUI::Resume() {
    pause = !pause;
    SlowMotion::SetTimeScale(1);
}

void BridgeBuilderGUI::OnGUI() {
    if (!showOverlay) {
        // Its only cause is a press held by a panel button or made during a run, neither of
        // which is about the budget: players are not told so.
        displayOverBudgetError = false;
        return;
    }
    if (!bridgeSetup || bridgeSetup->finishedLevel) return;
    GUI::Box(windowRect(), "");
    GUI::Label({18, 36, 300, 20}, "Click - Add. Ctrl-Click - Delete.");
    if (bridgeSetup->LevelStage() == eLevelStage::SetupStage) {
        // Through the camera flight, as the Play control does: the run starts as it sets off.
        if (GUI::Button({318, 18, 100, 50}, "Test Bridge")) StartTestRun();
    } else {
        if (GUI::Button({318, 18, 100, 50}, "Back to Draw")) BackToBuilding();
        // Slow motion is set when the toggle changes, not every pass: a pause or the bench's
        // keys must not be overwritten by the next pass.
        bool slow = GUI::Toggle({532, 18, 100, 20}, timeToggle, "Slow Time");
        if (slow != timeToggle) SlowMotion::SetTimeScale(slow ? 0.25f : 1.0f);
        timeToggle = slow;
    }
    if (displayOverBudgetError) {
        float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
        GUI::Box({w / 2 - 100, h / 2 - 30, 200, 40}, "You can't go over the budget!");
        if (timer-- <= 1) displayOverBudgetError = false;
    }
}

}  // namespace sw
