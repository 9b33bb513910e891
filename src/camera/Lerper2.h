#pragma once
// The camera's flight between the building view and the test-run view, and the finish display
// at the end of a successful run. For now it carries the flags the panels and the vehicles set
// and runs the finish display as soon as the finish is requested; the eased flights between
// target1 and target2 come with the camera transitions.

#include "engine/core/Engine.h"

namespace sw {

class BridgeBuilderGUI;
class PerspectivePan;
class ShareButton;
class TotalScoreMap;

class Lerper2 : public Component {
public:
    bool Tes = false;  // the run has been started by the current flight
    Ref<GameObject> target1;  // the test-run view
    Ref<GameObject> target2;  // the building view
    float smoothTime = 0.3f;
    Vec3 velocity;
    Ref<Component> change;  // the run-start animation's flags on AnimTarget
    Ref<GameObject> AnimTarget;
    bool moving = false;
    bool moving1 = false;
    Ref<BridgeBuilderGUI> Builder;
    bool DrawBack = false;
    bool DrawStart = false;
    bool FinishDisp = false;   // the finish display is requested
    bool FinishDisp2 = false;  // ... and has been opened
    Ref<PerspectivePan> PanZoom;
    Ref<ShareButton> Share;
    Ref<GameObject> FinishObj;  // child 3 of "D_CanvasDisp": the finish panel
    Ref<GameObject> ShareObj;
    Ref<GameObject> ScoreLeaderboard;  // "Leader&Score" in the finish panel
    Ref<TotalScoreMap> ScoreLeaderConfig;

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

    void Start() override;
    void Update() override;

private:
    Routine FinishRoutine();
};

}  // namespace sw
