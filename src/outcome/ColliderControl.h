#pragma once
// The vehicle collider of a road deck, on the beam's end node: at release it lines the deck's
// 3D model up with the bar; in a run it adds the box the wheels drive on. Only wheels touch
// the deck: anything else that hits it passes through for the rest of the run.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
class MoveShip;
class BoxCollider;
struct Collision;

class ColliderControl : public Component {
public:
    Ref<GameObject> BaseBeam;  // the beam body (bar)
    Ref<GameObject> Object3D;  // the beam's 3D model
    bool Road = false;
    Ref<BridgeSetup> setup;
    Ref<MoveShip> ship;
    float CenterXpos = 0;
    float SizeXscale = 0;
    float CenterYpos = 0;
    float SizeYscale = 0;

    void Excute();
    void InPlay();
    void InSetup();

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void FindPartners();
    // The bar was drawn to the left of its start: the deck lies on the other side of the node.
    bool Leftward() const;
    Ref<BoxCollider> deck_;
};

}  // namespace sw
