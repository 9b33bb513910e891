#pragma once
// One per stage: the peak joint force per material over the current run, for inspection
// (the headless runner prints the maxima). Armed on the first frame of a run, disarmed on the
// first frame back in building.

#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;

class Force_Monitor : public Component {
  public:
    std::vector<Ref<GameObject>> gos;  // the beams ("BBeam") of the run
    Ref<BridgeSetup> Setup;
    float MaxForce_Road = 0;
    float MaxForce_Beam1 = 0;
    float MaxForce_Beam2 = 0;
    // Cables: their end hinges (what breaks); rams: their spring joints (what breaks).
    float MaxForce_Cable = 0;
    float MaxForce_Hydro = 0;
    float MaxForce_RevHydro = 0;
    int Cost = 0;  // the bridge cost when the run started
    bool Checker = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

  private:
    void CollectBeams();
    void Follow();  // arm on entering a run, disarm on leaving it
};

}  // namespace sw
