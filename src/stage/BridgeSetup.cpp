/*
 * Runs a bridge stage: it turns presses into drawn or deleted beams, prices the bridge into stars,
 * and switches between building and the test run. Awake settles style, score limits and strengths,
 * and Start then fills in the references and makes road the first selection. A press in Update
 * goes by ray cast to CreateBeam, or by distance from the pointer to DestroyBeam. SetLevelStage is
 * the way into a phase, and EnterPlay and EnterSetup mirror each other. They share OnOff2, which
 * blocks editing during a run, and the lists of anchors and hidden renderers that one fills and
 * the other reads back.
 */
#include "stage/BridgeSetup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "camera/PerspectivePan.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "presentation/AudioSemiLoop.h"
#include "presentation/UICorrection.h"
#include "progression/StarControl.h"
#include "shell/Anim_Control.h"
#include "simulation/HydroStart.h"
#include "simulation/NullFixed.h"
#include "simulation/RigidPoint.h"
#include "stage/AnchorControl.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeBuilderGUI.h"
#include "stage/Click2D.h"
#include "stage/Destroyer.h"
#include "stage/Leaving.h"
#include "stage/Operations.h"
#include "stage/SnapControl.h"
#include "stage/SnapPoint.h"
#include "stage/TerrainGenerator.h"
#include "vehicles/Adjust_Vehicle.h"
#include "vehicles/MoveShip.h"
#include "vehicles/SlowMotion.h"

namespace sw {

namespace {

constexpr int kTapLayer = 12;  // tappable snap points and beam ends (the ray-cast mask 4096)

// Tells one half of a snap node which phase has begun. A node may lack a half, or the half may
// have no RigidPoint, and either is passed over.
void RigidPointCall(GameObject* half, bool play) {
    if (!half) return;
    if (auto* rp = half->GetComponent<RigidPoint>()) {
        if (play)
            rp->OnPlay();
        else
            rp->OnSetup();
    }
}

}  // namespace

// ------------------------------------------------------------------ creation and start

void BridgeSetup::Awake() {
    // The stage's own setting has to be kept before ApplyStyle overwrites Modern, since ApplyStyle
    // falls back on this copy.
    sceneModern_ = Modern;
    ApplyStyle(PlayerPrefs::GetInt("Style"));
    if (AutoScore) autoScore();
    // The strengths are scaled in place, so running this twice on the same object would apply the
    // multiplier twice.
    MaxPowerRoad *= EDIT_MultiplierBeam;
    MaxPowerBeam1 *= EDIT_MultiplierBeam;
    MaxPowerBeam2 *= EDIT_MultiplierBeam;
}

// Can be called again at any time: it works from the kept copy, so going to classic and back loses
// nothing.
void BridgeSetup::ApplyStyle(int style) {
    // A saved style of 0 or 1 both mean the classic look; any other value keeps the stage's own.
    Modern = (style == 0 || style == 1) ? false : sceneModern_;
}

// Derives the three limits from one target cost. An InputScore of 10000 gives MaxScore 14500,
// Star1 10500 and Star2 about 9463. For a positive input Star2 < Star1 < MaxScore, the order the
// bands in Update count on.
void BridgeSetup::autoScore() {
    MaxScore = 1.45f * InputScore;
    Star1 = 1.05f * InputScore;
    Star2 = 0.9463f * InputScore;
}

void BridgeSetup::Start() {
    // The stage builder may have wired these already; otherwise find them where the stage
    // layout puts them.
    if (!PanelSship) PanelSship = GameObject::Find("PanelShipCollide");
    if (!BlockButoon) BlockButoon = ChildOf(GameObject::Find("2N_RealButton2"), 5);
    if (!Panel) Panel = GameObject::Find("4N_PanelBlack");
    if (!ScoreText)
        ScoreText = ComponentOf<Text>(ChildOf(ChildOf(ChildOf(GameObject::Find("6N_UIsetup"), 0), 0), 9));
    if (!ScoreDisplay)
        ScoreDisplay = ComponentOf<Text>(ChildOf(ChildOf(GameObject::Find("D_CanvasDisp"), 3), 10));
    if (!SliderScore)
        SliderScore =
            ComponentOf<Slider>(ChildOf(ChildOf(ChildOf(GameObject::Find("CanvasButton"), 0), 11), 0));
    // Found through the slider, so this has to follow the slider's own lookup.
    if (!ScoreFill && SliderScore)
        ScoreFill = ComponentOf<Image>(ChildOf(ChildOf(SliderScore->gameObject, 1), 0));
    if (!MoveSlowly) MoveSlowly = GameObject::Find("5N_TargetMoveSlowly2");
    if (!AudioObject) AudioObject = GameObject::Find("Audio");
    // Both this and the AudioSemi lookup below hang off AudioObject, which therefore has to be
    // found first.
    if (!BackgroundSound) BackgroundSound = ComponentOf<AudioSource>(ChildOf(AudioObject, 1));

    // The slider clamps to this maximum, and Update reads the clamped value back to pick the
    // stars, so MaxScore must be final by now.
    if (SliderScore) SliderScore->SetMaxValue(MaxScore);

    if (!HdrStart) HdrStart = FindObjectOfType<HydroStart>();
    bridgeBeam = FindObjectOfType<BridgeBeam>();

    ChangeRoad();
    Unlock = false;

    transform->SetPosition({0, 0, 0});
    finishedLevel = false;

    if (!Star) Star = FindObjectOfType<StarControl>();
    if (!Audio) Audio = ComponentOf<AudioManager>(AudioObject);
    if (!AudioSemi) AudioSemi = ComponentOf<AudioSemiLoop>(ChildOf(AudioObject, 0));

    if (terrainGenerator) terrainGenerator->CreateTerrain();
    bridgeBudget = 100000;
    // The container is what the beam searches walk: cost-free lookups such as GetBeamAt and the
    // phase switches only reach beams parented under it.
    if (!bridgeBeams) bridgeBeams = GameObject::Create("BridgeBeamsContainer");
    bridgeCost = 0;
    if (!WarningCost) WarningCost = ChildOf(GameObject::Find("TextCanvas"), 1);
    ChangeMassVehicle();
}

// ------------------------------------------------------------------ every frame

void BridgeSetup::Update() {
    // The slider clamps to its range; the star bands read the clamped value of last frame's cost.
    float sliderValue = std::clamp(static_cast<float>(FinalCostInt), 0.0f, std::max(MaxScore, 0.0f));
    if (SliderScore) {
        // FinalCostInt still holds the previous frame's cost here and is refreshed just below, so
        // the stars trail the displayed cost by one frame.
        SliderScore->SetValue(static_cast<float>(FinalCostInt));
        sliderValue = SliderScore->Value();
    }
    // Fractions are dropped, not rounded: a cost of 1234.9 shows as 1234.
    FinalCostInt = static_cast<int>(std::trunc(FinalCost));
    if (ScoreText) ScoreText->text = std::to_string(FinalCostInt);
    if (ScoreDisplay) ScoreDisplay->text = FormatFloat(ScoreDisp);

    // The three bands split the range without gaps. With Star2 at 9463 and Star1 at 10500, a cost
    // of 9000 earns three stars, 10000 two and 12000 one. A cost beyond MaxScore is clamped and
    // still lands in the last band.
    if (sliderValue <= Star2) {
        if (ScoreFill) ScoreFill->color = sw::Color(1, 1, 1, 1);
        if (Star) Star->Star3();
        TotalStar = 3;
    }
    if (sliderValue > Star2 && sliderValue <= Star1) {
        if (ScoreFill) ScoreFill->color = sw::Color(1, 1, 0, 1);
        if (Star) Star->Star2();
        TotalStar = 2;
    }
    if (sliderValue > Star1) {
        if (ScoreFill) ScoreFill->color = sw::Color(1, 0, 0, 1);
        if (Star) Star->Star1();
        TotalStar = 1;
    }

    // During a run the displayed score is half of what was left unspent, with the fraction
    // dropped: a MaxScore of 14500 and a cost of 10001 leave 4499, half of that is 2249.5, and
    // 2249 is shown.
    if (levelStage == eLevelStage::PlayStage) {
        OnOff2 = true;
        ScoreDisp = std::trunc((MaxScore - static_cast<float>(FinalCostInt)) * 0.5f);
    }

    // Only the frame in which the button goes down counts. ClickedOnGUI tests position alone, so
    // the top band is excluded even while the overlay is not drawn.
    if (!Input::GetMouseButtonDown(0) || BridgeBuilderGUI::ClickedOnGUI(Input::MousePosition())) return;
    GameObject* tapped = GetSnapPointClicked();
    // This branch returns even when nothing was deleted, so a press in delete mode never goes on
    // to start a beam.
    if (deleteMode || Input::GetKey(KeyCode::LeftControl)) {
        // Not in a run, nor through a held panel button (the delete button's own press).
        if (!OnOff2 && !ButtonHold) DestroyBeam(tapped);
        return;
    }
    if (!tapped) return;
    if (bridgeCost + 100 <= bridgeBudget && !OnOff2 && !ButtonHold) {
        CreateBeam(tapped);
    } else if (Camera* cam = Camera::Main()) {
        // Reached when any of the three conditions fails, not just the budget one. The timer
        // counts OnGUI passes, 120 by default, before the message goes away.
        if (auto* gui = cam->gameObject->GetComponent<BridgeBuilderGUI>()) {
            gui->displayOverBudgetError = true;
            gui->timer = gui->timerToDisplay;
        }
    }
}

// ------------------------------------------------------------------ material selection

void BridgeSetup::SelectMaterial(const Prefab& prefab, bool* flag) {
    // Clears all the flags before setting one, so at most one material is selected. The flag
    // passed in must be one of these members, and it has to be set last because the line above has
    // just cleared it.
    Bangke = prefab;
    Road = Steel1 = Steel2 = Cable = Hydra = RevHydra = Unlock = false;
    *flag = true;
}

void BridgeSetup::ChangeRoad() {
    SelectMaterial(BridgeBeamPrefab1, &Road);
}
void BridgeSetup::ChangeSteel1() {
    SelectMaterial(BridgeBeamPrefab2, &Steel1);
}
void BridgeSetup::ChangeSteel2() {
    // On a stage without this material the call does nothing and the earlier selection stays. The
    // cable and hydraulic choices below work the same way.
    if (Beam2Map) SelectMaterial(BridgeBeamPrefab3, &Steel2);
}
void BridgeSetup::ChangeCable() {
    if (CableMap) SelectMaterial(BridgeBeamPrefab4, &Cable);
}
void BridgeSetup::Hydraulic() {
    if (HydraulicMap) SelectMaterial(BridgeBeamPrefab5, &Hydra);
}
void BridgeSetup::RevHydraulic() {
    if (HydraulicMap) SelectMaterial(BridgeBeamPrefab6, &RevHydra);
}
// Uses the same prefab as ChangeSteel1 but raises Unlock instead of Steel1, so code that needs to
// tell them apart must look at the flag, not at Bangke.
void BridgeSetup::LockUnlock() {
    SelectMaterial(BridgeBeamPrefab2, &Unlock);
}

// Checks the flags against what the stage offers, because the flags can be set without going
// through the functions above. Road, Steel1 and Unlock have no condition and pass.
bool BridgeSetup::SelectionOffered() const {
    if (Steel2 && !Beam2Map) return false;
    if (Cable && !CableMap) return false;
    if ((Hydra || RevHydra) && !HydraulicMap) return false;
    return true;
}

// ------------------------------------------------------------------ editing mode

void BridgeSetup::AllowDraw() {
    if (bridgeBeams)
        for (auto* b : bridgeBeams->GetComponentsInChildren<BridgeBeam>()) b->AllowSnapping();
    // The list is rebuilt from the tag on each call, so anchors added or removed since the last
    // one are taken into account. SetBeamsToSetup later walks the same list.
    ObjAnchor.clear();
    for (GameObject* a : GameObject::FindGameObjectsWithTag("AnchorDelete")) {
        ObjAnchor.push_back(a);
        if (auto* ac = a->GetComponent<AnchorControl>()) ac->AllowSnap();
    }
}

void BridgeSetup::NotAllowDraw() {
    if (bridgeBeams)
        for (auto* b : bridgeBeams->GetComponentsInChildren<BridgeBeam>()) b->NotAllowSnapping();
    ObjAnchor.clear();
    for (GameObject* a : GameObject::FindGameObjectsWithTag("AnchorDelete")) {
        ObjAnchor.push_back(a);
        if (auto* ac = a->GetComponent<AnchorControl>()) ac->NotAllowSnap();
    }
}

// Swaps which colliders answer the pointer. Deleting enlarges the checkers' boxes from 4 by 4 to 4
// by 7 and turns the point spheres off; leaving the mode restores both.
static void SetDeleteMode(bool on) {
    for (GameObject* pc : GameObject::FindGameObjectsWithTag("PointChecker")) {
        if (auto* click = pc->GetComponent<Click2D>()) click->BisaDihapus = on;
        if (auto* box = pc->GetComponent<BoxCollider2D>()) box->size = on ? Vec2{4, 7} : Vec2{4, 4};
    }
    for (GameObject* p : GameObject::FindGameObjectsWithTag("Point"))
        if (auto* s = p->GetComponent<SphereCollider>()) s->SetEnabled(!on);
    // An anchor carries its sphere on its first child, not on itself, unlike the points above.
    for (GameObject* a : GameObject::FindGameObjectsWithTag("AnchorDelete"))
        if (auto* s = ComponentOf<SphereCollider>(ChildOf(a, 0))) s->SetEnabled(!on);
}

void BridgeSetup::DeleteBeamON() {
    deleteMode = true;
    SetDeleteMode(true);
}

void BridgeSetup::DeleteBeamOFF() {
    deleteMode = false;
    SetDeleteMode(false);
}

// ------------------------------------------------------------------ beams and cost

BridgeBeam* BridgeSetup::CreateBeam(GameObject* snapPoint) {
    // The selection functions refuse what the stage does not offer; a selection made around
    // them is refused here.
    if (!snapPoint || !Bangke || !SelectionOffered()) return nullptr;
    // The beam starts at the snap point in x and y, but StartLayout gets the grid's z, so beams
    // share one plane whatever the depth of the point pressed.
    Vec3 at = snapPoint->transform.Position();
    GameObject* go = Instantiate(Bangke, at, Quat::Identity());
    if (!go) return nullptr;
    auto* beamComp = go->GetComponent<BridgeBeam>();
    // The undo entry is given the child UndoTrig, not the beam object itself.
    if (Transform* undo = go->transform.Find("UndoTrig"))
        Operations::RegisterUndo(std::make_shared<CreateObjectCommand>(undo->gameObject));
    if (beamComp) {
        // Set before StartLayout, so the beam already knows its stage and whether it belongs to a
        // hint when it is laid out.
        beamComp->fromHint = drawingHint;
        beamComp->bridgeSetupParent = this;
        beamComp->StartLayout(at.x, at.y, gridOrigin.z, snapPoint, this);
    }
    if (bridgeBeams) go->transform.SetParent(&bridgeBeams->transform);
    return beamComp;
}

void BridgeSetup::DestroyBeam(GameObject*) {
    // The press point decides, not a snap point under it: a deck carries no collider to ray
    // cast against while building, and a 1-unit beam has no free grid point along it.
    BridgeBeam* beam = GetBeamAt(PointerOnPlane());
    // A press away from the beams removes nothing and makes no sound.
    if (!beam) return;
    // Through the beam's destroyer, so its ends are counted off and its price comes back.
    if (auto* d = beam->GetComponent<Destroyer>()) d->DestroyObject();
    if (Audio) Audio->DeleteSound();
}

// Finds the placed beam nearest to a point by its distance to the segment between the beam's ends,
// or null if none is within reach.
BridgeBeam* BridgeSetup::GetBeamAt(Vec3 p) const {
    // About a finger's width either side of the bar, whatever its drawn thickness.
    constexpr float kReach = 0.25f;
    if (!bridgeBeams) return nullptr;
    BridgeBeam* best = nullptr;
    float bestDistance = kReach;
    for (auto* b : bridgeBeams->GetComponentsInChildren<BridgeBeam>(true)) {
        // A beam still being drawn, one without both ends and one on its way out cannot be picked.
        // The next line also skips beams whose destroyer has Undo set.
        if (b->BeamState != 1 || !b->pointStart || !b->pointEnd || IsLeaving(b)) continue;
        if (auto* d = b->GetComponent<Destroyer>(); d && d->Undo) continue;
        Vec3 a = b->pointStart->transform.Position(), e = b->pointEnd->transform.Position();
        Vec2 ab{e.x - a.x, e.y - a.y}, ap{p.x - a.x, p.y - a.y};
        float len2 = ab.x * ab.x + ab.y * ab.y;
        // The share of the way along the bar nearest to the press, clamped so that presses past an
        // end measure to that end. For a bar from (0,0) to (4,0), a press at (2,0.2) gives 0.5 and
        // distance 0.2, a hit; (5,0.1) gives 1.25, clamped to 1, and a distance of about 1, a
        // miss. A bar of zero length counts as a point.
        float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
        float dx = ap.x - ab.x * t, dy = ap.y - ab.y * t;
        float distance = std::sqrt(dx * dx + dy * dy);
        // Later beams lie on top: on a tie (a shared node) the newest is the one pressed.
        if (distance <= bestDistance) {
            best = b;
            bestDistance = distance;
        }
    }
    return best;
}

// True as long as one beam drawn with drawingHint set is still standing; beams already leaving do
// not count.
bool BridgeSetup::HintBridgeStanding() const {
    if (!bridgeBeams) return false;
    for (auto* b : bridgeBeams->GetComponentsInChildren<BridgeBeam>(true))
        if (b->fromHint && !IsLeaving(b)) return true;
    return false;
}

void BridgeSetup::MouseRelease() {
    // Compares the exact cost, not the truncated one, and a cost equal to MaxScore is still
    // allowed. When over, ScoreDisp keeps its last value.
    if (FinalCost > MaxScore) {
        OverPrice = true;
        if (Audio) Audio->DestroyClick();
    } else {
        OverPrice = false;
        ScoreDisp = std::trunc((MaxScore - static_cast<float>(FinalCostInt)) * 0.5f);
    }
    if (isMap1) {
        if (auto* tutor = ComponentOf<Anim_Control>(GameObject::Find("Tutorial_Control")))
            tutor->StartWaitFind();
    }
}

Routine BridgeSetup::WaitCost(float seconds) {
    co_await WaitForSeconds{seconds};
    if (WarningCost) WarningCost->SetActive(false);
}

void BridgeSetup::WarnCost() {
    // Shown at once; the coroutine hides it a second later.
    if (WarningCost) WarningCost->SetActive(true);
    StartCoroutine(WaitCost(1), "WaitCost");
}

void BridgeSetup::SetBeamsToShowForce(int value) {
    if (!bridgeBeams) return;
    for (auto* b : bridgeBeams->GetComponentsInChildren<BridgeBeam>(true)) b->BeamAppereanceState = value;
}

void BridgeSetup::ChangeMassVehicle() {
    for (auto* v : FindObjectsOfType<Adjust_Vehicle>(true)) v->_Mass = MassVehicle;
}

// ------------------------------------------------------------------ snap grid

namespace {

// Halves go to even. A point read from the pointer has been through screen, ray and plane in
// single precision and lands a few millionths off the half the player aimed at (3.5 comes back
// as 3.4999976), so anything that close to a half is that half.
float SnapRound(float u) {
    constexpr float kHalfTolerance = 1e-4f;  // grid steps; far below a pixel at any zoom
    // The middle of the unit cell that holds u, so a value just below or just above is caught
    // alike: 3.4999976 gives 3.5, then 4, while 2.5 goes to 2 and 3.49 stays clear of the
    // tolerance and goes to 3.
    float half = std::floor(u) + 0.5f;
    if (std::fabs(u - half) < kHalfTolerance) u = half;
    return Mathf::RoundToEven(u);
}

}  // namespace

// Gives grid indices in x and y and leaves z as it was. With the origin at -10 and a step of 0.5,
// x = -8.3 is 3.4 steps in and becomes 3, which FromSnapToSpace turns back into -8.5. The
// separations must not be zero.
Vec3 BridgeSetup::FromSpaceToSnap(Vec3 p) const {
    float u = (p.x - gridOrigin.x) / snapPointSeparations.x;
    float v = (p.y - gridOrigin.y) / snapPointSeparations.y;
    return {SnapRound(u), SnapRound(v), p.z};
}

// The incoming z is ignored: the result lies on the grid's own plane.
Vec3 BridgeSetup::FromSnapToSpace(Vec3 s) const {
    return {s.x * snapPointSeparations.x + gridOrigin.x, s.y * snapPointSeparations.y + gridOrigin.y,
            gridOrigin.z};
}

// Only the second point decides the result.
Vec3 BridgeSetup::SetPointToSnapPoint(Vec3, Vec3 b) const {
    return FromSnapToSpace(FromSpaceToSnap(b));
}

// Pulls the point back along its line to the start when it is too far, then snaps it. Rounding
// comes last, so the result is always a grid position, and the limit applies to the point before
// rounding. From (0,0) with a limit of 3, (5,0) is first pulled in to (3,0).
Vec3 BridgeSetup::GetSnapPointFromPosition(Vec3 pos, Vec3 start, float maxDistance) const {
    float d = (pos - start).Magnitude();
    if (d > maxDistance) {
        Vec3 dir = d > 0.00001f ? (pos - start) / d : Vec3{};
        pos = start + dir * maxDistance;
    }
    return FromSnapToSpace(FromSpaceToSnap(pos));
}

// Where the pointer's ray meets the plane z = 0. Solving origin.z + t * direction.z = 0 gives t:
// an origin at z = -10 and a direction z of 0.5 give 20. Without a main camera the result is the
// origin.
Vec3 BridgeSetup::PointerOnPlane() const {
    Camera* cam = Camera::Main();
    if (!cam) return {};
    Ray ray = cam->ScreenPointToRay(Input::MousePosition());
    // A ray along the plane meets it nowhere: its origin stands in.
    if (std::fabs(ray.direction.z) < 8 * kEpsilon) return ray.origin;
    // In double: the ray is as exact as single precision makes it, the meeting point need not
    // lose more.
    double t = -static_cast<double>(ray.origin.z) / static_cast<double>(ray.direction.z);
    return {static_cast<float>(ray.origin.x + ray.direction.x * t),
            static_cast<float>(ray.origin.y + ray.direction.y * t), 0.0f};
}

// The mask 4096 is 1 << 12, the tap layer alone, so other colliders do not block or answer the
// ray.
GameObject* BridgeSetup::GetSnapPointClicked() const {
    Camera* cam = Camera::Main();
    if (!cam) return nullptr;
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay(Input::MousePosition()), hit, kInfinity, 4096) ||
        !hit.collider)
        return nullptr;
    return hit.collider->gameObject;
}

// Collects both ends of the beams in the container; an end without a SnapPoint is left out.
std::vector<SnapPoint*> BridgeSetup::GetBridgeBeamSnapPoints() const {
    std::vector<SnapPoint*> out;
    if (!bridgeBeams) return out;
    // Every placed beam is a child of the container; their parts need no search.
    for (Transform* t : bridgeBeams->transform.Children()) {
        auto* b = t->gameObject->GetComponent<BridgeBeam>();
        if (!b) continue;
        if (auto* s = ComponentOf<SnapPoint>(b->pointStart)) out.push_back(s);
        if (auto* e = ComponentOf<SnapPoint>(b->pointEnd)) out.push_back(e);
    }
    return out;
}

SnapPoint* BridgeSetup::GetSnapPointFromBridgeBeams(GameObject* point) const {
    if (!point) return nullptr;
    Vec3 at = point->transform.Position();
    for (SnapPoint* s : GetBridgeBeamSnapPoints()) {
        // The point asked about may itself be a beam end and would match its own position, so it
        // is skipped to find a different end at the same place.
        if (s->gameObject == point) continue;
        if ((s->transform->Position() - at).Magnitude() < kEpsilon) return s;
    }
    return nullptr;
}

GameObject* BridgeSetup::GetOtherEndPoint(GameObject* pointEnd) const {
    SnapPoint* s = GetSnapPointFromBridgeBeams(pointEnd);
    return s ? s->gameObject : nullptr;
}

void BridgeSetup::SetSnapPointsVisible(bool value) {
    if (!snapPoints) return;
    for (auto* r : snapPoints->GetComponentsInChildren<Renderer>(true)) r->SetEnabled(value);
}

// ------------------------------------------------------------------ phase switch

void BridgeSetup::SetLevelStage(eLevelStage value) {
    // Set before the phase is entered, so code called from there already sees the new value.
    // Setting the same phase again runs its entry again.
    levelStage = value;
    if (value == eLevelStage::PlayStage)
        EnterPlay();
    else if (value == eLevelStage::SetupStage)
        EnterSetup();
}

void BridgeSetup::SetBeamsToPlay() {
    if (snapPoints) {
        for (auto* node : snapPoints->GetComponentsInChildren<SnapControl>()) {
            // The nodes get their run mass before their halves are told that the run begins.
            node->Change_Mass(Mass_SnapPoints);
            node->SetEnabled(false);
            RigidPointCall(node->Kanan, true);
            RigidPointCall(node->Kiri, true);
        }
        for (auto* sp : snapPoints->GetComponentsInChildren<SnapPoint>()) sp->SetEnabled(false);
    }
    std::vector<BridgeBeam*> beams;
    if (bridgeBeams) beams = bridgeBeams->GetComponentsInChildren<BridgeBeam>();
    // Two passes on purpose: no beam is still updating by the time the first one switches to its
    // run state.
    for (auto* b : beams) b->SetEnabled(false);
    for (auto* b : beams) b->SetToPlay();
    SnapNon.clear();
    for (GameObject* n : GameObject::FindGameObjectsWithTag("NonSnap")) {
        SnapNon.push_back(n);
        n->SetActive(false);
    }
    // Kept for the way back: SetBeamsToSetup calls OnSetup on the anchors in this list.
    ObjAnchor.clear();
    for (GameObject* a : GameObject::FindGameObjectsWithTag("AnchorDelete")) {
        ObjAnchor.push_back(a);
        if (auto* ac = a->GetComponent<AnchorControl>()) ac->OnPlay();
    }
}

void BridgeSetup::EnterPlay() {
    // Time stands still while the run is put together. BridgeBuilderGUI::Play sets the scale to 1
    // after the switch returns; set before it, that value would be overwritten here.
    SlowMotion::SetTimeScale(0);
    if (snapPoints) {
        // The run shows every part of the grid that is left; building comes back to exactly the
        // parts it showed before (hiding them all would lose the occupied-node markers).
        if (!buildingLookKept_) {
            // Taken once per run. If play were entered again before building, the renderers would
            // already be on and the record of hidden ones would come out empty.
            hiddenWhileBuilding_.clear();
            for (auto* r : snapPoints->GetComponentsInChildren<Renderer>(true))
                if (!r->Enabled()) hiddenWhileBuilding_.emplace_back(r);
            buildingLookKept_ = true;
        }
        for (auto* r : snapPoints->GetComponentsInChildren<Renderer>()) r->SetEnabled(true);
    }
    // From here on Update neither draws nor deletes beams.
    OnOff2 = true;
    SetBeamsToPlay();
    AllowSnap = false;
    // Nothing in the run reads the placement checks' 2D world, nor the triggers of the tap
    // points (grid nodes and beam ends).
    if (auto* physics = PhysicsSystem::Current()) {
        physics->SetWorld2DPaused(true);
        // Sets only bit 12 and leaves other layers alone; EnterSetup clears the same bit.
        physics->World().idleTriggerLayers |= 1u << kTapLayer;
    }
    if (auto* ship = ComponentOf<MoveShip>(Ship)) ship->OnPlay();
    if (AudioSemi) AudioSemi->Allowed = true;
    if (BackgroundSound) BackgroundSound->Play();
    if (MoveSlowly) {
        MoveSlowly->SetActive(false);
        if (auto* ui = MoveSlowly->GetComponent<UICorrection>()) ui->ClearAlphaCanvas();
    }
}

// Undoes SetBeamsToPlay in stages: active nodes first, then beams, then anchors, and last the
// nodes that were hidden, once their objects are active again.
void BridgeSetup::SetBeamsToSetup() {
    if (HdrStart) {
        HdrStart->StartHydro = false;
        HdrStart->Reversehydro = false;
    }
    if (BlockButoon) BlockButoon->SetActive(false);
    // The free nodes the run hid come back further below, and are set up then: left out, their
    // bodies would stay free of the run and fall while building, and the next bridge drawn on
    // them would start out torn.
    std::vector<Ref<SnapControl>> hidden;
    if (snapPoints) {
        for (auto* node : snapPoints->GetComponentsInChildren<SnapControl>(true)) {
            if (!node->gameObject->ActiveInHierarchy()) {
                hidden.emplace_back(node);
                continue;
            }
            node->SetEnabled(true);
            // Both halves return to their building state before CekFixedJoint runs on the node;
            // the second pass below keeps this order.
            RigidPointCall(node->Kanan, false);
            RigidPointCall(node->Kiri, false);
            node->CekFixedJoint();
        }
        // The free points the run hid come back below; they must answer the pointer again too.
        for (auto* sp : snapPoints->GetComponentsInChildren<SnapPoint>(true)) sp->SetEnabled(true);
    }
    std::vector<BridgeBeam*> beams;
    if (bridgeBeams) beams = bridgeBeams->GetComponentsInChildren<BridgeBeam>();
    for (auto* b : beams) b->SetEnabled(true);
    for (auto* b : beams) {
        // Cleared ahead of each beam, so every ResetToSetup starts with it false.
        OnOff3 = false;
        b->ResetToSetup();
    }
    for (auto& a : ObjAnchor)
        if (auto* ac = ComponentOf<AnchorControl>(a)) ac->OnSetup();
    // Walks a copy of the child list, so the loop stays valid if activating a child changes the
    // list itself.
    if (snapPoints)
        for (Transform* child : std::vector<Transform*>(snapPoints->transform.Children()))
            child->gameObject->SetActive(true);
    for (Ref<SnapControl>& node : hidden) {
        // The reference may have emptied since the node was set aside, for instance when a beam's
        // reset removed it.
        if (!node) continue;
        node->SetEnabled(true);
        RigidPointCall(node->Kanan, false);
        RigidPointCall(node->Kiri, false);
        node->CekFixedJoint();
    }
    // Only the picture and the text are switched off; the panel object itself stays active.
    if (PanelSship) {
        if (auto* img = PanelSship->GetComponent<Image>()) img->SetEnabled(false);
        if (auto* txt = ComponentOf<Text>(ChildOf(PanelSship, 0))) txt->SetEnabled(false);
    }
}

Routine BridgeSetup::WaitForIt2(float seconds) {
    co_await WaitForSeconds{seconds};
    AllowSnap = true;
}

// Brings building back: time, physics, the structure and then its look. AllowSnap is the exception
// and returns only after the short wait.
void BridgeSetup::EnterSetup() {
    // The run may have been paused at 0 or slowed to 0.25, so normal speed is restored first.
    SlowMotion::SetTimeScale(1);
    OnOff2 = false;
    if (auto* physics = PhysicsSystem::Current()) {
        physics->SetWorld2DPaused(false);
        physics->World().idleTriggerLayers &= ~(1u << kTapLayer);
    }
    SetBeamsToSetup();
    if (snapPoints && buildingLookKept_) {
        // Everything is shown first and the remembered ones hidden after; the other way round they
        // would be switched on again. This follows SetBeamsToSetup, so it has the last word on the
        // grid's look.
        for (auto* r : snapPoints->GetComponentsInChildren<Renderer>(true)) r->SetEnabled(true);
        for (auto& r : hiddenWhileBuilding_)
            if (r) r->SetEnabled(false);
        hiddenWhileBuilding_.clear();
        buildingLookKept_ = false;
    }
    for (auto* nf : FindObjectsOfType<NullFixed>()) {
        nf->off = false;
        nf->off2 = false;
    }
    // Snapping stays off for another 0.2 seconds after the return to building.
    StartCoroutine(WaitForIt2(0.2f), "WaitForIt2");
    if (auto* ship = ComponentOf<MoveShip>(Ship)) ship->OnSetup();
    HydroConnect = false;
    if (AudioSemi) {
        AudioSemi->StopAudio();
        // Withdrawn along with the stop; EnterPlay grants it again for the next run.
        AudioSemi->Allowed = false;
    }
    if (BackgroundSound) BackgroundSound->Stop();
    if (MoveSlowly) {
        MoveSlowly->SetActive(true);
        if (auto* ui = MoveSlowly->GetComponent<UICorrection>()) ui->lerpCanvas();
    }
}

}  // namespace sw
