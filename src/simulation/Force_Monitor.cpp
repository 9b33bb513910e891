/*
 * Follows each run from start to end. Follow compares the controller's OnOff2 with Checker: on
 * entering a run it arms, which clears the old figures and makes one record per beam, and on
 * leaving it disarms, which keeps them. In between, each physics step raises the maxima per
 * material and samples the beams' loads into the records. NoteBreak matches a broken end to its
 * record, and the query methods read those same records.
 */
#include "simulation/Force_Monitor.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Joint.h"
#include "engine/physics/SpringJoint.h"
#include "simulation/BeamLoad.h"
#include "simulation/HingeForce.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"

namespace sw {

// The flags are tested in this order and the first one set decides; a beam with none set is called
// road.
std::string MaterialName(const BridgeBeam& b) {
    if (b.Road) return "road";
    if (b.Steel1) return "steel1";
    if (b.Steel2) return "steel2";
    if (b.CableBeam) return "cable";
    if (b.Hydraulic) return "hydraulic";
    if (b.RevHydraulic) return "reversed-hydraulic";
    return "road";
}

Force_Monitor* Force_Monitor::OfScene() {
    return FindObjectOfType<Force_Monitor>();
}

void Force_Monitor::Start() {
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
}

void Force_Monitor::CollectBeams() {
    gos.clear();
    for (GameObject* go : GameObject::FindGameObjectsWithTag("BBeam")) gos.emplace_back(go);
}

void Force_Monitor::Update() {
    Follow();
}

// Follow has checked Setup before this call, and Setup is used here without a test. If a 0.02 s
// step ending at 5.00 arms the monitor, the run start is 4.98, so that step counts as part of the
// run.
void Force_Monitor::Arm() {
    CollectBeams();
    Checker = true;
    Log::Write("Cek1");
    MaxForce_Road = MaxForce_Beam1 = MaxForce_Beam2 = 0;
    MaxForce_Cable = MaxForce_Hydro = MaxForce_RevHydro = 0;
    Cost = Setup->FinalCostInt;
    // Armed inside a step, the run began with that step.
    runStart_ = Time::inFixedTimeStep ? Time::fixedTime - Time::fixedDeltaTime : Time::fixedTime;
    hasRun_ = true;
    firstBreak_ = BreakRecord{};
    records_.clear();
    for (auto& ref : gos) {
        GameObject* go = ref;
        auto* beam = go ? go->GetComponent<BridgeBeam>() : nullptr;
        // A beam lacking either end gets no record, so it appears in no query and its breaks are
        // not noted.
        if (!beam || !beam->StartObj || !beam->EndObj) continue;
        // Nothing has moved yet: the ends are where they were drawn.
        const Vec3 a = beam->StartObj->transform.Position(), b = beam->EndObj->transform.Position();
        BeamRecord r;
        r.beam = beam;
        r.material = MaterialName(*beam);
        r.from = {a.x, a.y};
        r.to = {b.x, b.y};
        records_.push_back(r);
    }
}

// Safe to call from both Update and FixedUpdate: Checker changes with the first call that sees the
// switch, so later calls do nothing until OnOff2 changes again.
void Force_Monitor::Follow() {
    if (!Setup) return;
    if (Setup->OnOff2 && !Checker) {
        Arm();
    } else if (!Setup->OnOff2 && Checker) {
        CollectBeams();
        Checker = false;
        Log::Write("Cek2");
    }
}

void Force_Monitor::FixedUpdate() {
    // Armed by the first step of the run too: which steps count must not depend on where the
    // frames fall.
    Follow();
    if (!Setup || !Setup->OnOff2) return;
    for (auto& ref : gos) {
        GameObject* go = ref;
        auto* beam = go ? go->GetComponent<BridgeBeam>() : nullptr;
        if (!beam) continue;
        // Every sub-step's load: a spike between two steps breaks a joint as surely.
        float peak = std::max(HingePeakForce(beam->EndObj), HingePeakForce(beam->StartObj));
        if (beam->Road) MaxForce_Road = std::max(MaxForce_Road, peak);
        if (beam->Steel1) MaxForce_Beam1 = std::max(MaxForce_Beam1, peak);
        if (beam->Steel2) MaxForce_Beam2 = std::max(MaxForce_Beam2, peak);
        if (beam->CableBeam) MaxForce_Cable = std::max(MaxForce_Cable, peak);
        // A ram is measured by the springs on its end nodes, taking the stronger of the two; the
        // hinge peak computed above is not used for it.
        if (beam->Hydraulic || beam->RevHydraulic) {
            float spring = 0;
            for (GameObject* end : {beam->StartObj.get(), beam->EndObj.get()})
                if (auto* s = end ? end->GetComponent<SpringJoint>() : nullptr)
                    spring = std::max(spring, s->PeakForce());
            float& max = beam->Hydraulic ? MaxForce_Hydro : MaxForce_RevHydro;
            max = std::max(max, spring);
        }
    }
    SampleLoads();
}

// The share is overwritten with the signed load at each call, while the peak only rises. The peak
// compares unsigned loads, so tension and compression compete equally, and peakTension remembers
// which one won.
void Force_Monitor::SampleLoads() {
    if (!Checker) return;
    for (BeamRecord& r : records_) {
        BridgeBeam* beam = r.beam;
        if (!beam) continue;
        const BeamLoad load = LoadOf(*beam);
        r.share = load.Signed();
        if (load.share > r.peak) {
            r.peak = load.share;
            r.peakTension = load.tension;
        }
    }
}

// Returns the first record with this end, and writes atStart only on a match. Records whose beam
// is gone are skipped.
Force_Monitor::BeamRecord* Force_Monitor::Find(const GameObject* end, bool& atStart) {
    for (BeamRecord& r : records_) {
        BridgeBeam* beam = r.beam;
        if (!beam) continue;
        if (beam->StartObj.get() == end || beam->EndObj.get() == end) {
            atStart = beam->StartObj.get() == end;
            return &r;
        }
    }
    return nullptr;
}

// Does nothing unless a run is armed, since the records belong to that run. The force is stored as
// the caller reports it; only the limit and the load share are worked out from the joints.
void Force_Monitor::NoteBreak(GameObject* end, float force) {
    if (!Checker || !end) return;
    bool atStart = false;
    BeamRecord* r = Find(end, atStart);
    if (!r) return;
    // The joint that gave way is the broken one of the end's joints; its limit is the one the
    // reported figure passed.
    float share = 0, limit = 0;
    bool tension = true;
    for (Joint* j : end->GetComponents<Joint>()) {
        if (!j->IsBroken()) continue;
        share = std::max(share, JointShare(*j));
        // With a force of 1200 against a breakForce of 1000 the limit is 1000. If the force is
        // within its limit, the torque is taken as the cause and breakTorque is reported.
        const bool byForce = j->CurrentForce().Magnitude() > j->breakForce;
        limit = byForce ? j->breakForce : j->breakTorque;
        BridgeBeam* beam = r->beam;
        GameObject* other = beam ? (atStart ? beam->EndObj.get() : beam->StartObj.get()) : nullptr;
        if (other) {
            // The dot product is positive when the joint force points away from the beam's other
            // end. That reads as tension for an ordinary joint and as compression for a spring
            // joint; zero counts as tension for both.
            const float along = Vec3::Dot(j->CurrentForce(), end->transform.Position() - other->transform.Position());
            tension = dynamic_cast<SpringJoint*>(j) ? along <= 0 : along >= 0;
        }
    }
    // The breaking load can exceed what the steps have sampled, so it is merged into the beam's
    // peak.
    if (share > r->peak) {
        r->peak = share;
        r->peakTension = tension;
    }
    // Later breaks have still raised their own beam's peak above, but do not replace the first
    // record.
    if (firstBreak_.happened) return;
    firstBreak_.happened = true;
    firstBreak_.beam = r->beam;
    firstBreak_.material = r->material;
    firstBreak_.from = r->from;
    firstBreak_.to = r->to;
    firstBreak_.atStart = atStart;
    firstBreak_.node = atStart ? r->from : r->to;
    firstBreak_.where = end->transform.Position();
    firstBreak_.time = Time::fixedTime - runStart_;
    firstBreak_.force = force;
    firstBreak_.limit = limit;
}

// The pointer leads into records_, so it must not be kept past the next arming, which clears that
// vector.
const Force_Monitor::BeamRecord* Force_Monitor::RecordOf(const BridgeBeam* beam) const {
    for (const BeamRecord& r : records_)
        if (r.beam.get() == beam) return &r;
    return nullptr;
}

// Gives 0 when there are no records.
float Force_Monitor::PeakShare() const {
    float peak = 0;
    for (const BeamRecord& r : records_) peak = std::max(peak, r.peak);
    return peak;
}

// Peaks of 0.4, 0.9 and 0.7 with n = 2 give the beams at 0.9 and 0.7. The pointers lead into
// records_ and last no longer than those of RecordOf.
std::vector<const Force_Monitor::BeamRecord*> Force_Monitor::MostLoaded(size_t n) const {
    std::vector<const BeamRecord*> out;
    for (const BeamRecord& r : records_)
        if (r.beam) out.push_back(&r);
    // Ties keep the order the beams were drawn in.
    std::stable_sort(out.begin(), out.end(), [](const BeamRecord* a, const BeamRecord* b) { return a->peak > b->peak; });
    if (out.size() > n) out.resize(n);
    return out;
}

}  // namespace sw
