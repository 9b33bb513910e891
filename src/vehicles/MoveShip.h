#pragma once
// The stage's ship. On a hydraulic stage it sails once every ram is open, sends the rams back
// at the end of its course, and lets the vehicles drive once every ram is back; on a
// ship-passage stage it sails from the start of the run and, when the player placed no ram, the
// vehicles wait for it. On other stages it never moves. Its verdict is AllowColor.

#include "engine/core/Engine.h"

namespace sw {

class Collider;
class Renderer;

class MoveShip : public Component {
public:
    float SpeedShip = 0;
    float movementSpeed = 0;  // along the ship's own forward axis, units per second
    int Count = 0;            // objects tagged "Hydraulic": the placed rams
    int CountStop = 0;        // rams that reached their full stroke this run
    int CountAllow = 0;       // rams that came back this run
    Ref<GameObject> Setup;     // "BridgeSetup": the stage controller and HydroStart
    Ref<GameObject> Cosmetic;  // the visible model, faded out at the end
    bool UpdateCheck = false;
    bool UpdateCheck2 = false;
    bool AllowColor = false;  // the vehicles may drive
    bool Menghilang = false;  // fading out
    Vec3 originalPos;
    float Alpha = 1;
    bool NonHydroMap = false;         // ship-passage stage
    bool TanpaHydroBeam = false;      // ship-passage stage without rams: the vehicles wait
    bool NonHydroMapFinish = false;   // ... and the ship has arrived

    void OnPlay();
    void OnSetup();
    void PlusCount() { ++CountStop; }
    void PlusCountAllow() { ++CountAllow; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

private:
    bool HydraulicStage() const;
    bool InPlay() const;
    Renderer* CosmeticRenderer() const;
    void SetCosmeticAlpha(float alpha);
    sw::Color modelColor_ = sw::Color::White();
};

}  // namespace sw
