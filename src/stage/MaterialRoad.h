#pragma once
// A road deck's look and mass, on its bar body: flat bar while building, one solid deck piece
// chosen by length in a run (classic or modern set), and the ship-passage colour.

#include "engine/core/Engine.h"

namespace sw {

class BridgeBeam;
class BridgeSetup;

class MaterialRoad : public Component {
  public:
    Ref<GameObject> rend3d;
    Ref<GameObject> rend2d;
    Ref<GameObject> Beam;  // the beam root
    Ref<BridgeBeam> IsRoad;
    Ref<BridgeSetup> Setup;
    // Solid deck pieces of 1, 2, 3 and 4 units; each has its coloured part as first child.
    Ref<GameObject> Road1;
    Ref<GameObject> Road1Modern;
    Ref<GameObject> Road2;
    Ref<GameObject> Road2Modern;
    Ref<GameObject> Road3;
    Ref<GameObject> Road3Modern;
    Ref<GameObject> Road4;
    Ref<GameObject> Road4Modern;
    sw::Color ColorModern;
    sw::Color ColorClassic;
    Ref<GameObject> TesChild;

    // Ship-passage colours of the coloured parts, classic and modern.
    static constexpr sw::Color kShipClassic{0, 0, 0.54509807f, 1};
    static constexpr sw::Color kShipModern{0.09803922f, 0, 0.3137255f, 1};

    void ChangeMass_Beam(float mass);
    void ChangeRoad();
    void AllOff();
    void ShipColor();
    void ResetShipColor();
    // The piece ChangeRoad shows for a deck of length `length` (none below 1).
    GameObject* PieceFor(float length, bool modern) const;

    void Start() override;
    void FixedUpdate() override;

  private:
    bool Modern() const;
};

}  // namespace sw
