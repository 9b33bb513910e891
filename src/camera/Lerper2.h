#pragma once
// The camera's flights between the building view (target2) and the test-run view (target1), and
// the finish display. The flight follows the run-start animation on "AnimPlay": once it has run
// (Finished2) the camera eases to the test view and the first frame of that flight starts the
// run; otherwise it eases back to the building view. After a finish it returns to the test view
// from wherever the player had panned and, once there, opens the finish panel.
//
// Arrival is "within 1 % of the view": every coordinate of the camera within 1 % of the view's
// distance to the bridge plane from the view's own.

#include "engine/core/Engine.h"

namespace sw {

class AnimControl;
class BridgeBuilderGUI;
class PerspectivePan;
class ShareButton;
class TotalScoreMap;

class Lerper2 : public Component {
  public:
    bool Tes = false;         // the run has been started by the current flight
    Ref<GameObject> target1;  // the test-run view
    Ref<GameObject> target2;  // the building view
    float smoothTime = 0.3f;
    Vec3 velocity;
    Ref<AnimControl> change;     // the run-start animation's flags on AnimTarget
    Ref<GameObject> AnimTarget;  // "AnimPlay"
    bool moving = false;         // approaching target1
    bool moving1 = false;        // approaching target2
    Ref<BridgeBuilderGUI> Builder;
    bool DrawBack = false;     // flight back to building requested
    bool DrawStart = false;    // flight to the run requested
    bool FinishDisp = false;   // the finish display is requested
    bool FinishDisp2 = false;  // ... and has been opened
    Ref<PerspectivePan> PanZoom;
    Ref<ShareButton> Share;
    Ref<GameObject> FinishObj;  // child 3 of "D_CanvasDisp": the finish panel
    Ref<GameObject> ShareObj;
    Ref<GameObject> ScoreLeaderboard;  // "Leader&Score" in the finish panel
    Ref<TotalScoreMap> ScoreLeaderConfig;

    // Rotation eased towards the target's each frame (a fixed share, whatever the frame time).
    static constexpr float kTurnShare = 0.1f;
    static constexpr float kArrivalShare = 0.01f;

    void Draw1() {
        DrawBack = false;
        DrawStart = true;
    }
    void Draw() {
        DrawBack = true;
        DrawStart = false;
    }
    void OnTes() { Tes = false; }
    void Finishclick();

    // Whether the camera is within 1 % of a view.
    bool AtView(const GameObject* view) const;

    void Start() override;
    void Update() override;

  private:
    void ToCam1();
    // The run starts once per flight to the test view (Tes), whether or not the camera moves.
    void StartRunOnce();
    void ToCam2();
    void Ease(const GameObject* view);
    void Land();
    Routine FinishRoutine();
};

}  // namespace sw
