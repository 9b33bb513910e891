/*
 * Keeps the player's bridge on disk and rebuilds it when the stage opens. Start loads the file,
 * and BeginRestore turns the plan into a queue of editor actions, which Update plays one per call
 * as fed mouse input, so the bridge is drawn through the editor itself. After that, Update
 * compares a text signature of the finished bridge with the last one and saves when they differ.
 * Current supplies the plan for both signature and file, so whatever it leaves out neither
 * triggers a save nor gets stored.
 */
#include "content/PlayerBridge.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "content/BridgeBuilder.h"
#include "content/BridgeFile.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "progression/LevelLoad.h"
#include "progression/SavedProgress.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"
#include "stage/Destroyer.h"
#include "stage/Leaving.h"
#include "stage/SnapControl.h"

namespace sw {

namespace {

namespace fs = std::filesystem;

// The reversed kind is tested before the plain hydraulic one, so a beam with both flags set counts
// as reversed. An empty text means no known material, and Current leaves such a beam out.
const char* MaterialOf(const BridgeBeam* b) {
    if (b->Road) return "road";
    if (b->Steel1) return "steel1";
    if (b->Steel2) return "steel2";
    if (b->CableBeam) return "cable";
    if (b->RevHydraulic) return "reversed-hydraulic";
    if (b->Hydraulic) return "hydraulic";
    return "";
}

// Keeps three decimals, 1.23456 becoming 1.235, so that tiny shifts in position do not look like a
// change to the bridge.
float Round(float v) {
    return std::round(v * 1000.0f) / 1000.0f;
}

Vec2 Flat(const GameObject* go) {
    const Vec3 p = go->transform.Position();
    return {Round(p.x), Round(p.y)};
}

// Includes inactive beams but not those already on their way out; a missing setup or beam holder
// gives an empty list.
std::vector<BridgeBeam*> Beams(const BridgeSetup* s) {
    std::vector<BridgeBeam*> out;
    if (!s || !s->bridgeBeams) return out;
    for (BridgeBeam* b : s->bridgeBeams->GetComponentsInChildren<BridgeBeam>(true))
        if (!IsLeaving(b)) out.push_back(b);
    return out;
}

// How far from the origin a kept point may lie (no stage reaches further).
constexpr float kReach = 1000;

bool Near(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) < 0.05f && std::fabs(a.y - b.y) < 0.05f;
}

}  // namespace

fs::path PlayerBridge::FileFor(const fs::path& dataDir, const std::string& code) {
    return dataDir / "bridges" / (code + ".json");
}

BridgePlan PlayerBridge::Current(const BridgeSetup* s) {
    BridgePlan plan;
    for (BridgeBeam* b : Beams(s)) {
        // Hint beams, beams still being drawn and beams lacking an end are not part of the
        // player's bridge.
        if (b->fromHint || b->BeamState != 1 || !b->PointStart() || !b->PointEnd()) continue;
        const char* m = MaterialOf(b);
        if (!*m) continue;
        plan.beams.push_back({m, Flat(b->PointStart()), Flat(b->PointEnd())});
    }
    for (SnapControl* node : FindObjectsOfType<SnapControl>())
        if (node->RedOn) plan.unlock.push_back(Flat(node->gameObject));
    return plan;
}

void PlayerBridge::Start() {
    if (!setup) setup = FindObjectOfType<BridgeSetup>();
    saved_ = Signature();  // what the stage opens with needs no writing
    if (file.empty()) return;
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    std::string error;
    auto plan = LoadBridgeFile(file, error);
    if (!plan) {
        // The unreadable file is moved out of the way, so the next save can't overwrite it; the
        // time in the name keeps earlier copies apart.
        const fs::path aside = file.string() + ".corrupt-" + LocalTimestamp();
        fs::rename(file, aside, ec);
        Log::Warning("Your bridge of stage " + stageCode + " could not be read: " + error +
                     "; the file is kept as " + aside.string() + " and the stage opens empty");
        return;
    }
    BeginRestore(*plan);
}

void PlayerBridge::BeginRestore(const BridgePlan& plan) {
    plan_ = plan;
    plan_.fromHint = false;
    // A point no stage reaches (or one read as infinite) never goes to the editor.
    auto onStage = [](Vec2 p) { return std::fabs(p.x) <= kReach && std::fabs(p.y) <= kReach; };
    const size_t read = plan_.beams.size();
    // The comparison is also false for a value that is not a number, so such points are dropped
    // together with those too far away.
    std::erase_if(plan_.beams, [&](const StageBeam& b) { return !onStage(b.from) || !onStage(b.to); });
    std::erase_if(plan_.unlock, [&](Vec2 p) { return !onStage(p); });
    if (plan_.beams.size() != read)
        Log::Warning("Your bridge of stage " + stageCode + ": " + std::to_string(read - plan_.beams.size()) +
                     " beam(s) off the stage left out");
    steps_.clear();
    // Each beam takes exactly six steps, a count that RunRestoreStep relies on when it skips or
    // repeats a beam. A beam from (0, 0) to (4, 0) is pressed at (0, 0), dragged through (2, 0) to
    // (4, 0), released and checked there.
    for (size_t i = 0; i < plan_.beams.size(); ++i) {
        const StageBeam& b = plan_.beams[i];
        const Vec3 a{b.from.x, b.from.y, 0}, z{b.to.x, b.to.y, 0};
        steps_.push_back({Step::Select, {}, i});
        steps_.push_back({Step::Press, a, i});
        steps_.push_back({Step::Move, a + (z - a) * 0.5f, i});
        steps_.push_back({Step::Move, z, i});
        steps_.push_back({Step::Release, z, i});
        steps_.push_back({Step::Check, z, i});
    }
    // Unlock points come after all beams. Each one switches the editor's lock mode, then clicks
    // the node.
    for (Vec2 n : plan_.unlock) {
        const Vec3 p{n.x, n.y, 0};
        steps_.push_back({Step::Lock, {}, 0});
        steps_.push_back({Step::Press, p, 0});
        steps_.push_back({Step::Release, p, 0});
        steps_.push_back({Step::Move, p, 0});
    }
    next_ = 0;
    wait_ = 2;  // the camera frames the stage first
    restoring_ = !steps_.empty();
    if (restoring_ && cover) cover->SetActive(true);
}

void PlayerBridge::RunRestoreStep() {
    BridgeSetup* s = setup;
    if (!s || next_ >= steps_.size()) {
        FinishRestore();
        return;
    }
    // The index moves on before the step runs, so the jumps below count from the step after this
    // one.
    const Step& step = steps_[next_++];
    switch (step.kind) {
        case Step::Select:
            // Noted before drawing, so that the check can tell whether this beam was really added.
            beamsBefore_ = static_cast<int>(Beams(s).size());
            if (!SelectMaterial(s, plan_.beams[step.beam].material)) {
                Log::Warning("Your bridge of stage " + stageCode + ": a " + plan_.beams[step.beam].material +
                             " beam is not offered here; left out");
                // Passes over the beam's other five steps: for the first beam the index goes from
                // 1 to 6, the next beam's Select.
                next_ += 5;
            }
            break;
        case Step::Lock:
            s->LockUnlock();
            break;
        case Step::Press:
            Input::FeedMouseMove(MainCameraScreenPoint(step.at));
            Input::FeedMouseButton(0, true);
            break;
        case Step::Move:
            Input::FeedMouseMove(MainCameraScreenPoint(step.at));
            break;
        case Step::Release:
            Input::FeedMouseMove(MainCameraScreenPoint(step.at));
            Input::FeedMouseButton(0, false);
            break;
        case Step::Check: {
            // The pointer may have been moved by the player meanwhile: a beam that did not land
            // where the file says is taken away again and drawn once more.
            const StageBeam& want = plan_.beams[step.beam];
            auto beams = Beams(s);
            const bool added = static_cast<int>(beams.size()) > beamsBefore_;
            // The last beam in the list is taken as the new one, but only if the count has grown;
            // otherwise an older beam could be judged and removed.
            BridgeBeam* last = added ? beams.back() : nullptr;
            const bool right = last && last->PointStart() && last->PointEnd() &&
                               Near(Flat(last->PointStart()), want.from) &&
                               Near(Flat(last->PointEnd()), want.to);
            if (right) {
                ++restored_;
                tries_ = 0;
            } else {
                if (last)
                    if (auto* d = last->GetComponent<Destroyer>()) d->DestroyObject();
                if (++tries_ < 3) {
                    // After the check of the second beam the index is 12, and going back 6 lands
                    // on its Select step at 6. A beam gets three tries in all.
                    next_ -= 6;  // the beam's steps again
                } else {
                    tries_ = 0;
                    Log::Warning("Your bridge of stage " + stageCode + ": the beam from (" +
                                 FormatFloat(want.from.x) + ", " + FormatFloat(want.from.y) + ") to (" +
                                 FormatFloat(want.to.x) + ", " + FormatFloat(want.to.y) +
                                 ") could not be placed again; left out");
                }
            }
            break;
        }
    }
}

void PlayerBridge::FinishRestore() {
    restoring_ = false;
    if (setup) setup->ChangeRoad();
    if (cover) cover->SetActive(false);
    // The restored state counts as saved, so nothing is written yet; beams that could not be
    // placed stay in the file until the player next changes the bridge.
    saved_ = Signature();
    Log::Write("Your bridge of stage " + stageCode + " is back: " + std::to_string(restored_) + " of " +
               std::to_string(plan_.beams.size()) + " beams");
}

// Text form of the beams and unlocked nodes in the order found. The bar divides the two lists, so
// a change in either shows up in a plain comparison.
std::string PlayerBridge::Signature() const {
    const BridgePlan p = Current(setup);
    std::ostringstream s;
    for (const StageBeam& b : p.beams)
        s << b.material << b.from.x << ',' << b.from.y << ',' << b.to.x << ',' << b.to.y << ';';
    s << '|';
    for (Vec2 n : p.unlock) s << n.x << ',' << n.y << ';';
    return s.str();
}

void PlayerBridge::Save() {
    // A bridge on screen during a replay must not replace the player's own.
    if (progress::watchingReplay) return;
    std::string error;
    std::error_code ec;
    // An error here is not examined; if the folder can't be made, the write that follows reports
    // the failure.
    std::filesystem::create_directories(file.parent_path(), ec);  // the first bridge kept
    if (!SaveBridgeFile(file, Current(setup), error)) {
        Log::Warning("Your bridge of stage " + stageCode + " is not kept: " + error);
        return;
    }
    ++saves_;
}

void PlayerBridge::Update() {
    BridgeSetup* s = setup;
    if (!s) return;
    // Returning here holds back saving during a restore, when the half-built bridge would
    // otherwise overwrite the full one in the file.
    if (restoring_) {
        if (wait_ > 0) {
            --wait_;
            return;
        }
        RunRestoreStep();
        return;
    }
    if (file.empty() || s->OnOff2) return;
    // Leaving the stage takes the bridge off the screen (the loader removes it with the load
    // under way); that is no change of the player's.
    if (!s->bridgeBeams || s->bridgeBeams->IsDestroyPending()) return;
    for (LevelLoad* l : FindObjectsOfType<LevelLoad>())
        if (l->Loading()) return;
    // Only a finished bridge: no beam being drawn, none on its way out.
    for (BridgeBeam* b : Beams(s))
        if (b->BeamState != 1) return;
    const std::string now = Signature();
    if (now == saved_) return;
    // Updated before the write, so a failed save is logged once and tried again only after the
    // next change, not on every update.
    saved_ = now;
    Save();
}

}  // namespace sw
