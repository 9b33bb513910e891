#include "camera/Lerper2.h"

#include <cmath>

#include "camera/PerspectivePan.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "presentation/AnimControl.h"
#include "progression/SavedProgress.h"
#include "progression/TotalScoreMap.h"
#include "sharing/ShareButton.h"
#include "stage/BridgeBuilderGUI.h"
#include "stage/BridgeSetup.h"

namespace sw {

namespace {}  // namespace

void Lerper2::Start() {
    Builder = GetComponent<BridgeBuilderGUI>();
    PanZoom = GetComponent<PerspectivePan>();
    if (!AnimTarget) AnimTarget = GameObject::Find("AnimPlay");
    change = AnimTarget ? AnimTarget->GetComponent<AnimControl>() : nullptr;
    ShareObj = GameObject::Find("BridgeSetup");
    Share = ShareObj ? ShareObj->GetComponent<ShareButton>() : nullptr;
    if (GameObject* disp = GameObject::Find("D_CanvasDisp"))
        if (Transform* panel = disp->transform.GetChild(3)) FinishObj = panel->gameObject;
}

bool Lerper2::AtView(const GameObject* view) const {
    if (!view) return false;
    const Vec3 at = transform->Position(), goal = view->transform.Position();
    const float groundZ = PanZoom ? PanZoom->groundZ : 0;
    // A view on the bridge plane itself would leave no window at all.
    const float tolerance = std::fmax(kArrivalShare * std::fabs(goal.z - groundZ), 0.01f);
    return std::fabs(at.x - goal.x) <= tolerance && std::fabs(at.y - goal.y) <= tolerance &&
           std::fabs(at.z - goal.z) <= tolerance;
}

void Lerper2::Ease(const GameObject* view) {
    if (!view) return;
    transform->SetPosition(Vec3::SmoothDamp(transform->Position(), view->transform.Position(), velocity,
                                            smoothTime, kInfinity, Time::deltaTime));
    transform->SetRotation(Quat::Lerp(transform->Rotation(), view->transform.Rotation(), kTurnShare));
}

void Lerper2::ToCam1() {
    Ease(target1);
    StartRunOnce();
}

void Lerper2::StartRunOnce() {
    if (!Tes) {
        // A run already under way (started without the flight) is not switched on twice.
        BridgeSetup* setup = Builder ? Builder->bridgeSetup.get() : nullptr;
        if (Builder && !(setup && setup->LevelStage() == eLevelStage::PlayStage)) Builder->Play();
        Tes = true;
    }
}

void Lerper2::ToCam2() {
    Ease(target2);
}

void Lerper2::Land() {
    velocity = {};
    SetEnabled(false);
    if (PanZoom) PanZoom->SetEnabled(true);
}

void Lerper2::Update() {
    const bool finished2 = change && change->Finished2;
    const bool onPlay = change && change->OnPlay;
    // The finish always goes to the test view: a run started without the run-start animation
    // (tools, the headless command) would otherwise fly to the building view and never open
    // the finish panel.
    const bool towardRun = finished2 || FinishDisp;

    if (AtView(target1) && !DrawBack && finished2 && !FinishDisp) {
        // Already at the test view (a stage whose two views are one): no flight starts the run.
        StartRunOnce();
        return Land();
    }
    if (AtView(target2) && !DrawStart && onPlay && !FinishDisp) return Land();
    if (FinishDisp && !FinishDisp2 && AtView(target1)) {
        StartCoroutine(FinishRoutine(), "FinishRoutine");
        FinishDisp2 = true;
    }
    // The stage's opening clip leaves OnPlay set; a finish keeps the camera all the same.
    if (onPlay && !FinishDisp) return Land();

    if (towardRun && moving) {
        ToCam1();
    } else {
        moving = false;
        moving1 = true;
    }
    if (!towardRun && moving1) {
        ToCam2();
        return;
    }
    moving = true;
    moving1 = false;
}

Routine Lerper2::FinishRoutine() {
    co_await WaitForSeconds{0.01f};
    if (progress::watchingReplay) co_return;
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
