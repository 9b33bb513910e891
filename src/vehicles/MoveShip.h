#pragma once
// The stage's ship. On a hydraulic stage it sails once every ram is open, sends the rams back
// at the end of its course, and lets the vehicles drive once every ram is back; on a
// ship-passage stage it sails from the start of the run and, when the player placed no ram, the
// vehicles wait for it; so they do on a hydraulic stage with a course and no ram, where a bridge
// that stops the ship holds them back. On other stages it never moves. Its verdict is
// AllowColor. It sails on the physics step (a kinematic body moved to its next place), so it
// meets the bridge at the same step at any frame rate.

#include <vector>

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
    bool HasCourse = false;           // the stage gives it a course under the bridge

    void OnPlay();
    void OnSetup();
    void PlusCount() { ++CountStop; }
    void PlusCountAllow() { ++CountAllow; }

    // How the ship's course went in the current run: it has not sailed, it is sailing, it has
    // reached its end, or a beam stopped it.
    enum class Course { None, Sailing, Passed, Blocked };
    Course CourseState() const;
    // Set by a beam's ship trigger when the ship runs into it.
    void Block();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider* other) override;

private:
    bool HydraulicStage() const;
    bool InPlay() const;
    std::vector<Renderer*> CosmeticRenderers() const;
    void SetCosmeticAlpha(float alpha);
    std::vector<sw::Color> modelColors_;  // each part's own colour
    bool sailed_ = false;   // moved in this run
    bool arrived_ = false;  // reached the end of its course in this run
    bool blocked_ = false;  // stopped by a beam in this run
};

}  // namespace sw
