#include "camera/Lerper2.h"

#include "camera/PerspectivePan.h"
#include "engine/core/Log.h"
#include "progression/TotalScoreMap.h"
#include "sharing/ShareButton.h"
#include "stage/BridgeBuilderGUI.h"

namespace sw {

namespace {

GameObject* FindDescendant(GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    for (Transform* child : root->transform.Children()) {
        if (child->gameObject->name == name) return child->gameObject;
        if (GameObject* found = FindDescendant(child->gameObject, name)) return found;
    }
    return nullptr;
}

}  // namespace

void Lerper2::Start() {
    Builder = GetComponent<BridgeBuilderGUI>();
    PanZoom = GetComponent<PerspectivePan>();
    ShareObj = GameObject::Find("BridgeSetup");
    Share = ShareObj ? ShareObj->GetComponent<ShareButton>() : nullptr;
    if (GameObject* disp = GameObject::Find("D_CanvasDisp"))
        if (Transform* panel = disp->transform.GetChild(3)) FinishObj = panel->gameObject;
}

void Lerper2::Update() {
    // The flight back to the test view comes with the camera transitions; until then the
    // camera is taken to be there already.
    if (FinishDisp && !FinishDisp2) {
        FinishDisp2 = true;
        StartCoroutine(FinishRoutine(), "FinishRoutine");
    }
}

Routine Lerper2::FinishRoutine() {
    co_await WaitForSeconds{0.01f};
    Log::Write("Shoot");
    if (Share) Share->Shoot();
    if (FinishObj) {
        FinishObj->SetActive(true);
        ScoreLeaderboard = FindDescendant(FinishObj, "Leader&Score");
        ScoreLeaderConfig = ScoreLeaderboard ? ScoreLeaderboard->GetComponent<TotalScoreMap>() : nullptr;
        if (ScoreLeaderConfig) ScoreLeaderConfig->Initilize();
    }
}

void Lerper2::Finishclick() {
    FinishDisp = false;
    FinishDisp2 = false;
    if (PanZoom) PanZoom->OriginZoom();
}

}  // namespace sw
