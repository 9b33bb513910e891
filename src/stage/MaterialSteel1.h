#pragma once
// A steel bar's look, on its bar body (both grades): flat bar while building, one solid piece
// chosen by length in a run, coloured from grey toward red by the load on its two end hinges
// when the stress colouring is on.

#include <cstdint>

#include "engine/core/Engine.h"

namespace sw {

class BridgeBeam;
class BridgeSetup;
class MoveShip;
class InstantiateSteel1;

class MaterialSteel1 : public Component {
  public:
    bool Steel2 = false;
    float force = 0;       // 0.01 x (|F start| + |F end|) of the end hinges
    float Colorforce = 0;  // stress colour parameter before clamping
    sw::Color originalColor;
    Ref<GameObject> rend3d;
    Ref<GameObject> rend3d_2;
    Ref<GameObject> rend2d;
    Ref<BridgeBeam> IsRoad;
    Ref<BridgeSetup> setup;
    Ref<GameObject> Beam;  // the beam root
    float AltForce1 = 0;
    float t = 0;  // last colour parameter
    Ref<MoveShip> Move;
    Ref<InstantiateSteel1> InstaSteel1;
    float ColorMultiplier = 0;
    uint8_t NoColor1 = 0;  // unstressed colour, 0-255
    uint8_t NoColor2 = 0;
    uint8_t NoColor3 = 0;
    uint8_t ColorModern = 0;  // grey level of each style
    uint8_t ColorClassic = 0;
    // The active piece set (1 to 5 units), filled when a run starts.
    Ref<GameObject> Road1, Road2, Road3, Road4, Road5;
    Ref<GameObject> Road1Modern, Road2Modern, Road3Modern, Road4Modern, Road5Modern;
    Ref<GameObject> Road1Classic, Road2Classic, Road3Classic, Road4Classic, Road5Classic;
    Ref<GameObject> start;  // the two end bodies
    Ref<GameObject> end;

    void ChangeRoad();
    void AllOff();
    void ColorBeam();
    sw::Color getForceColor();
    // Index 1-5 of the piece for a bar of length `length`, or 0 (gaps, and grade 1 from 5 up).
    int PieceIndexFor(float length) const;

    void Start() override;
    void Update() override;

  private:
    GameObject* ActivePiece(int index) const;
    bool EndBroken() const;
};

}  // namespace sw
