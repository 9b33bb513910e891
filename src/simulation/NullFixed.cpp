/*
 * Keeps a node's mark and applies it to the weld between its two bodies. JointOn and JointOff
 * change the mark with its tag, sprite and mesh choice, while FixedUpdate does the run's part: it
 * removes the weld of a marked node once, and adds it again once when HydroConnect is set. Update
 * hides the sprite during play and runs the hold timer, which calls the same two methods.
 */
#include "simulation/NullFixed.h"

#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "simulation/MeshControl.h"
#include "stage/BridgeSetup.h"

namespace sw {

namespace {

constexpr Vec3 kOutOfSight{0, 0, 50};

}  // namespace

void NullFixed::Awake() {
    if (ChildRed) ChildRed->transform.SetLocalPosition(kOutOfSight);
    if (!HydroScrpt) HydroScrpt = FindObjectOfType<BridgeSetup>();
    ShowSprite(WhiteSnap);
}

void NullFixed::ShowSprite(const std::shared_ptr<Sprite>& sprite) {
    if (auto* sr = GetComponent<SpriteRenderer>()) sr->sprite = sprite;
}

void NullFixed::SetHalf(bool value) {
    if (!Base) return;
    if (auto* mesh = Base->GetComponent<MeshControl>()) mesh->Half = value;
}

// Adds a joint without looking for an existing one, so it relies on the run's start having removed
// the old weld.
void NullFixed::Weld() {
    if (!Hinge) return;
    auto* weld = Hinge->AddComponent<FixedJoint>();
    weld->oneBody = true;
    weld->SetConnectedBody(TargetHinge ? TargetHinge->GetComponent<Rigidbody>() : nullptr);
}

void NullFixed::JointOn() {
    SetHalf(true);
    gameObject->tag = "TrigTag";
    ShowSprite(RedSnap);
    mark = true;
    Joint = true;
    if (ChildRed) ChildRed->transform.SetLocalPosition({0, 0, 0});
}

void NullFixed::JointOff() {
    SetHalf(false);
    gameObject->tag = "Untagged";
    ShowSprite(WhiteSnap);
    mark = false;
    Joint = false;
    if (Hinge) {
        auto* weld = Hinge->GetComponent<FixedJoint>();
        // A weld still present is reused, so unmarking a welded node does not stack a second
        // joint; its partner is set only when it differs.
        if (!weld) weld = Hinge->AddComponent<FixedJoint>();
        weld->oneBody = true;
        Rigidbody* partner = TargetHinge ? TargetHinge->GetComponent<Rigidbody>() : nullptr;
        if (weld->connectedBody.get() != partner) weld->SetConnectedBody(partner);
    }
    if (ChildRed) ChildRed->transform.SetLocalPosition(kOutOfSight);
}

bool NullFixed::InPlay() const {
    return HydroScrpt && HydroScrpt->LevelStage() == eLevelStage::PlayStage;
}

void NullFixed::FixedUpdate() {
    // The weld changes on the physics step, so the halves part and meet at the same step at
    // any frame rate.
    const bool inPlay = InPlay();
    // Every ram is back: weld the halves again for the vehicles.
    if (HydroScrpt && HydroScrpt->HydroConnect && !off && mark) {
        Weld();
        off = true;
    }
    // The run has started: a split point lets go of its weld.
    if (inPlay && mark && !off2) {
        if (Hinge)
            if (auto* weld = Hinge->GetComponent<FixedJoint>()) Destroy(weld);
        off2 = true;
    }
    if (!inPlay) off2 = false;
}

void NullFixed::Update() {
    if (auto* sr = GetComponent<SpriteRenderer>()) sr->SetEnabled(!InPlay());
    HoldToToggle();
}

void NullFixed::HoldToToggle() {
    if (!RedOn) {
        elapsed = 0;
        return;
    }
    elapsed += Time::fixedDeltaTime;
    if (elapsed > necessaryTime) {
        if (!Joint)
            JointOn();
        else
            JointOff();
        // Restarting the count makes the next toggle need a full hold again; after JointOn the
        // code below then sees a time under fadeFrom and sets colorEnd at once.
        elapsed = 0;
    }
    // With necessaryTime at 2.5 the fade begins after 1.0; each pass then covers 3.5 % of the
    // remaining colour difference.
    float fadeFrom = 0.4f * necessaryTime;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("PointColor")) {
        auto* sr = go->GetComponent<SpriteRenderer>();
        if (!sr) continue;
        if (!Joint) {
            if (elapsed > fadeFrom) sr->color = sw::Color::Lerp(sr->color, colorEnd, 0.035f);
        } else if (elapsed < fadeFrom) {
            sr->color = colorEnd;
        } else if (elapsed > fadeFrom) {
            sr->color = sw::Color::Lerp(sr->color, colorStart, 0.035f);
        }
    }
}

}  // namespace sw
