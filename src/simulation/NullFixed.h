#pragma once
// A grid node's split marker. A marked node loses the weld between its right and left bodies
// when a run starts, so the rams can lift the halves apart, and gets it back once every ram has
// returned (HydroConnect). Unmarking re-welds at once. With RedOn set, holding for
// necessaryTime toggles the mark, with a colour fade on the "PointColor" objects as feedback.

#include <memory>

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
struct Sprite;

class NullFixed : public Component {
public:
    Ref<GameObject> Hinge;        // the right body (Kanan), carrying the weld
    Ref<GameObject> TargetHinge;  // the left body (Kiri)
    Ref<BridgeSetup> HydroScrpt;
    sw::Color colorEnd;
    sw::Color colorStart;
    bool off = false;   // the weld was put back in this run
    bool off2 = false;  // the weld was removed in this run
    bool mark = false;
    float necessaryTime = 2.5f;
    float elapsed = 0;
    std::shared_ptr<Sprite> RedSnap;
    std::shared_ptr<Sprite> WhiteSnap;
    Ref<GameObject> ChildRed;
    bool RedOn = false;  // hold-to-toggle active
    bool Joint = false;
    Ref<GameObject> Base;  // the node

    void JointOn();
    void JointOff();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

  private:
    bool InPlay() const;
    void Weld();
    void SetHalf(bool value);
    void ShowSprite(const std::shared_ptr<Sprite>& sprite);
    void HoldToToggle();
};

}  // namespace sw
