#pragma once
// One per stage: the peak joint force per material over the current run, for inspection
// (the headless runner prints the maxima). Armed on the first frame of a run, disarmed on the
// first frame back in building.
//
// It also follows every beam's load over its limit (BeamLoad) step by step, keeps each beam's
// peak, and records the first joint that breaks: which beam, when into the run, by what force
// over what limit. What it learnt stays readable after the run, until the next one begins.

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
class BridgeBeam;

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

    // One beam of the run.
    struct BeamRecord {
        Ref<BridgeBeam> beam;
        std::string material;  // as bridge files name it: road, steel1, ...
        Vec2 from, to;         // its ends where it was drawn
        float share = 0;       // load over limit at the last step, + tension, - compression
        float peak = 0;        // highest load over limit in the run
        bool peakTension = true;
    };
    struct BreakRecord {
        bool happened = false;
        Ref<BridgeBeam> beam;
        std::string material;
        Vec2 from, to;
        bool atStart = false;  // which end gave way: the beam's start (from) or its end (to)
        Vec2 node;             // that end where it was drawn (its grid node or anchor)
        Vec3 where;            // that end in the world when it broke
        double time = 0;       // seconds into the run
        float force = 0;       // what broke it (N, or N*m when the torque gave way)
        float limit = 0;       // the joint's limit for it
    };

    const std::vector<BeamRecord>& Beams() const { return records_; }
    const BeamRecord* RecordOf(const BridgeBeam* beam) const;
    const BreakRecord& FirstBreak() const { return firstBreak_; }
    // The highest load over limit of any beam in the run (1 or more once a joint broke).
    float PeakShare() const;
    // Up to `n` beams of the run by their peak, highest first (beams removed since are left out).
    std::vector<const BeamRecord*> MostLoaded(size_t n) const;
    // Scaled time at which the current (or last) run began.
    double RunStart() const { return runStart_; }
    // Whether a run has been followed since the stage started.
    bool HasRun() const { return hasRun_; }

    // Reads every beam's load now (each step does; a driver may ask once more at the end).
    void SampleLoads();
    // A joint on this beam end broke with this force (the end's HingeController passes it on).
    void NoteBreak(GameObject* end, float force);

    static Force_Monitor* OfScene();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

  private:
    void CollectBeams();
    void Follow();  // arm on entering a run, disarm on leaving it
    void Arm();
    BeamRecord* Find(const GameObject* end, bool& atStart);

    std::vector<BeamRecord> records_;
    BreakRecord firstBreak_;
    double runStart_ = 0;
    bool hasRun_ = false;
};

// The name a bridge file gives the beam's material.
std::string MaterialName(const BridgeBeam& beam);

}  // namespace sw
