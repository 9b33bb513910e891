#include "stage/EditorKeys.h"

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "stage/BridgeSetup.h"
#include "stage/Operations.h"

namespace sw {

void EditorKeys::Start() {
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
}

std::string EditorKeys::Selected() const {
    if (!Setup) return "";
    if (Setup->Unlock) return "Lock tool";
    if (Setup->Road) return "Road";
    if (Setup->Steel1) return "Steel";
    if (Setup->Steel2) return "Strong steel";
    if (Setup->Cable) return "Cable";
    if (Setup->Hydra) return "Hydraulic";
    if (Setup->RevHydra) return "Reversed hydraulic";
    return "";
}

void EditorKeys::Update() {
    BridgeSetup* s = Setup;
    if (!s) return;
    bool building = !s->OnOff2;
    bool ctrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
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
    if (Input::GetKeyDown(KeyCode::C)) s->Color = !s->Color;
    if (building) {
        forcesShown_ = false;
    } else if (Input::GetKeyDown(KeyCode::F)) {
        forcesShown_ = !forcesShown_;
        s->SetBeamsToShowForce(forcesShown_ ? 1 : 0);
    }
    if (Caption) {
        std::string text = "Material: " + Selected() + "   (1-6, L; Ctrl+Z undo; C stress colours " +
                           std::string(s->Color ? "on" : "off") + "; F forces in a run)";
        if (Caption->text != text) Caption->text = text;
    }
}

}  // namespace sw
