/*
 * Turns a plan into a list of small steps at Start, then plays one step per Update. Mouse steps
 * feed the input system at the screen position of a world point, while the others call the
 * controller or the shell. Two kinds of step move next_ themselves: a refused material jumps
 * ahead, and waiting for the run steps back. One Update after the last step, the drawing hint is
 * cleared and Done turns true.
 */
#include "content/BridgeScript.h"

#include "camera/CameraFlight.h"
#include "content/BridgeBuilder.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "shell/SingleBar.h"
#include "stage/BridgeSetup.h"

namespace sw {

namespace {
Vec2 ScreenOf(Vec3 world) {
    Camera* cam = Camera::Main();
    if (!cam) return {world.x, world.y};
    Vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}
}  // namespace

// Reads plan and runWhenDone once, so both must be set before this runs; the step list does not
// follow later changes.
void BridgeScript::Start() {
    steps_.push_back({Step::Wait, {}, ""});
    // A beam from (0, 0) to (4, 0) becomes a press at (0, 0), moves to (2, 0) and (4, 0), a
    // release at (4, 0) and one idle frame.
    auto gesture = [&](Vec3 a, Vec3 b) {
        steps_.push_back({Step::Press, a, ""});
        steps_.push_back({Step::Move, a + (b - a) * 0.5f, ""});
        steps_.push_back({Step::Move, b, ""});
        steps_.push_back({Step::Release, b, ""});
        steps_.push_back({Step::Wait, {}, ""});
    };
    for (const StageBeam& b : plan.beams) {
        steps_.push_back({Step::Select, {}, b.material});
        gesture({b.from.x, b.from.y, 0}, {b.to.x, b.to.y, 0});
    }
    for (Vec2 n : plan.unlock) {
        steps_.push_back({Step::Lock, {}, ""});
        gesture({n.x, n.y, 0}, {n.x, n.y, 0});
    }
    // Also gives the skip for a refused last beam a place to stop, so the run steps after it are
    // kept.
    steps_.push_back({Step::Select, {}, "road"});
    if (runWhenDone) {
        steps_.push_back({Step::Run, {}, ""});
        steps_.push_back({Step::AwaitRun, {}, ""});
        for (int i = 0; i < 10; ++i) steps_.push_back({Step::Wait, {}, ""});
        steps_.push_back({Step::Drive, {}, ""});
    }
}

void BridgeScript::Update() {
    if (done_) return;
    if (next_ >= steps_.size()) {
        done_ = true;
        if (BridgeSetup* setup = FindObjectOfType<BridgeSetup>()) setup->drawingHint = false;
        return;
    }
    // next_ already points past this step: the skip loop below starts with the following one, and
    // AwaitRun subtracts one to be played again next frame.
    const Step& s = steps_[next_++];
    BridgeSetup* setup = FindObjectOfType<BridgeSetup>();
    switch (s.kind) {
        case Step::Select:
            if (!setup) break;
            setup->drawingHint = plan.fromHint;
            // A material the stage does not offer cannot be selected: that beam's gesture is
            // left out rather than drawn in the previous material.
            if (!SelectMaterial(setup, s.material))
                while (next_ < steps_.size() && steps_[next_].kind != Step::Select &&
                       steps_[next_].kind != Step::Lock && steps_[next_].kind != Step::Run)
                    ++next_;
            break;
        case Step::Lock:
            if (setup) setup->LockUnlock();
            break;
        case Step::Press:
            Input::FeedMouseMove(ScreenOf(s.at));
            Input::FeedMouseButton(0, true);
            break;
        case Step::Move: Input::FeedMouseMove(ScreenOf(s.at)); break;
        case Step::Release:
            Input::FeedMouseMove(ScreenOf(s.at));
            Input::FeedMouseButton(0, false);
            break;
        case Step::Wait: break;
        case Step::Drive:
            // If the bar, its child or the component is absent, the step passes without effect and
            // is not tried again.
            if (GameObject* bar = GameObject::Find("2N_RealButton2"))
                if (Transform* t = bar->transform.GetChild(3))
                    if (auto* start = t->gameObject->GetComponent<SingleBar>()) start->Switch(true);
            break;
        case Step::Run:
            StartTestRun();
            break;
        case Step::AwaitRun:
            // The run starts once the run-start animation has played and the camera sets off.
            if (!setup || !setup->OnOff2) --next_;
            break;
    }
}

}  // namespace sw
