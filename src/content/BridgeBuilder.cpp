#include "content/BridgeBuilder.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"

namespace sw {

namespace {


// Placed beams are the container's children (a search through their parts would cost more
// than drawing them).
int BeamCount(BridgeSetup* setup) {
    if (!setup || !setup->bridgeBeams) return 0;
    int n = 0;
    for (Transform* t : setup->bridgeBeams->transform.Children())
        n += t->gameObject->GetComponent<BridgeBeam>() != nullptr;
    return n;
}

// As few frames as the editor needs: the press makes the beam, the next frame's drag puts its
// free end under the pointer, the release frame places it (bringing the placement checks up to
// date itself). Nothing in the editor waits between one beam's release and the next press.
void Gesture(Vec3 from, Vec3 to, const std::function<void()>& frame) {
    Input::FeedMouseMove(MainCameraScreenPoint(from));
    Input::FeedMouseButton(0, true);
    frame();
    Input::FeedMouseMove(MainCameraScreenPoint(to));
    frame();
    Input::FeedMouseButton(0, false);
    frame();
}

}  // namespace

bool SelectMaterial(BridgeSetup* s, const std::string& m) {
    if (!s) return false;
    if (m == "road") {
        s->ChangeRoad();
        return s->Road;
    }
    if (m == "steel1") {
        s->ChangeSteel1();
        return s->Steel1;
    }
    if (m == "steel2") {
        s->ChangeSteel2();
        return s->Steel2;
    }
    if (m == "cable") {
        s->ChangeCable();
        return s->Cable;
    }
    if (m == "hydraulic") {
        s->Hydraulic();
        return s->Hydra;
    }
    if (m == "reversed-hydraulic") {
        s->RevHydraulic();
        return s->RevHydra;
    }
    return false;
}

BuildReport BuildBridge(const BridgePlan& plan, const std::function<void()>& frame) {
    BuildReport report;
    BridgeSetup* setup = FindObjectOfType<BridgeSetup>();
    if (!setup) return report;
    setup->drawingHint = plan.fromHint;
    for (const StageBeam& b : plan.beams) {
        ++report.attempted;
        if (!SelectMaterial(setup, b.material)) {
            ++report.refused;
            continue;
        }
        int before = BeamCount(setup);
        Gesture({b.from.x, b.from.y, 0}, {b.to.x, b.to.y, 0}, frame);
        if (BeamCount(setup) <= before) ++report.refused;
    }
    for (Vec2 n : plan.unlock) {
        setup->LockUnlock();
        Gesture({n.x, n.y, 0}, {n.x, n.y, 0}, frame);
    }
    setup->ChangeRoad();
    // The controller takes the last beam into its cost at its next frame.
    if (!plan.beams.empty() || !plan.unlock.empty()) frame();
    setup->drawingHint = false;
    report.placed = BeamCount(setup);
    return report;
}

}  // namespace sw
