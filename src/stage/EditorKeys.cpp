/*
 * Polls the keyboard once per frame and turns key presses into calls on the stage's BridgeSetup,
 * which holds the selection itself. OnOff2 splits the keys: selection and undo work while it is
 * clear, the force read-outs while it is set, and the stress colours in both. The caption is
 * rebuilt last, so it shows what this frame's keys changed.
 */
#include "stage/EditorKeys.h"

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "shell/Localization.h"
#include "shell/SingleBar.h"
#include "stage/BridgeSetup.h"
#include "stage/Operations.h"

namespace sw {

void EditorKeys::Start() {
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
}

// The first flag set wins, so the lock tool hides any material that is still selected.
std::string EditorKeys::Selected() const {
    if (!Setup) return "";
    if (Setup->Unlock) return Tr("Lock tool");
    if (Setup->Road) return Tr("Road");
    if (Setup->Steel1) return Tr("Steel");
    if (Setup->Steel2) return Tr("Strong steel");
    if (Setup->Cable) return Tr("Cable");
    if (Setup->Hydra) return Tr("Hydraulic");
    if (Setup->RevHydra) return Tr("Reversed hydraulic");
    return "";
}

void EditorKeys::Update() {
    BridgeSetup* s = Setup;
    if (!s) return;
    bool building = !s->OnOff2;
    bool ctrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    // Holding Ctrl shuts off the plain keys, leaving undo as the only building shortcut.
    if (building && !ctrl) {
        if (Input::GetKeyDown(KeyCode::Alpha1)) s->ChangeRoad();
        if (Input::GetKeyDown(KeyCode::Alpha2)) s->ChangeSteel1();
        if (Input::GetKeyDown(KeyCode::Alpha3) && s->Beam2Map) s->ChangeSteel2();
        if (Input::GetKeyDown(KeyCode::Alpha4) && s->CableMap) s->ChangeCable();
        if (Input::GetKeyDown(KeyCode::Alpha5) && s->HydraulicMap) s->Hydraulic();
        if (Input::GetKeyDown(KeyCode::Alpha6) && s->HydraulicMap) s->RevHydraulic();
        if (Input::GetKeyDown(KeyCode::L)) s->LockUnlock();
    }
    if (building && ctrl && Input::GetKeyDown(KeyCode::Z) && Operations::commandsNum() > 0) Operations::Undo();
    if (Input::GetKeyDown(KeyCode::C)) {
        // The stress-colour toggle owns the switch when the stage has one; it is pressed instead.
        SingleBar* toggle = nullptr;
        // There is no early exit, so with several such bars the last one found is used.
        for (SingleBar* b : FindObjectsOfType<SingleBar>())
            if (b->isColorForce) toggle = b;
        if (toggle)
            toggle->Call();
        else
            s->Color = !s->Color;
    }
    if (building) {
        // Makes the first F of the next run show the read-outs, whatever the last run ended with.
        forcesShown_ = false;
    } else if (Input::GetKeyDown(KeyCode::F)) {
        forcesShown_ = !forcesShown_;
        s->SetBeamsToShowForce(forcesShown_ ? 1 : 0);
    }
    if (Caption) {
        std::string text = Tr("Material: ") + Selected() + "   (1-6, L; Ctrl+Z " + Tr("undo") + "; C " +
                           Tr("stress colours") + " " + (s->Color ? Tr("on") : Tr("off")) + "; F " +
                           Tr("forces in a run") + ")";
        // Written only on a difference, as the string is built every frame.
        if (Caption->text != text) Caption->text = text;
    }
}

}  // namespace sw
