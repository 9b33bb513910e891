#pragma once
// A self-contained beam: drawn like the main beam, but it makes its own joints when the test
// starts (hinges to the points it was drawn between, welds from its bar to its two ends) and
// colours its bar blue to red by the load on its start hinge. The stage controller neither
// creates nor switches it: a template that carries it is laid out by it at creation and it
// follows the stage's phase itself.

#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
class LineRenderer;
class Material;
class HingeJoint;
class FixedJoint;

class BridgeBeam2 : public Component {
  public:
    struct PhysicsMaterial {
        float friction = 0.6f;
        float bounciness = 0;
    };
    PhysicsMaterial beamMaterial;  // of the bar's collider in a run
    Ref<LineRenderer> Cable;
    bool cekbool = false;  // broken
    std::shared_ptr<Material> cablematerial;
    Ref<GameObject> start1, end1;  // shown again on the return to building
    float cek = 0;
    float Length = 0;
    bool ColorForce = false;
    float Force = 0;  // load on the start hinge
    Ref<BridgeSetup> bridgeSetupParent;
    bool IsRoadBeam = false;
    int BeamState = 0;  // 0 being drawn, 1 placed
    int BeamAppereanceState = 0;
    std::vector<Ref<GameObject>> RopePoints;
    Ref<GameObject> RopeStartPoint, RopeEndPoint;
    Ref<GameObject> beam;  // the child "Beam"
    Ref<HingeJoint> startJoint, endJoint;
    Ref<FixedJoint> beamStartJoint, beamEndJoint;
    Ref<GameObject> anchorStart, pointStart, pointEnd, anchorEnd;
    sw::Color originalColor;

    static constexpr float kTerrainLimit = 25;
    static constexpr float kPointLimit = 22.55f;

    GameObject* PointStart() const { return pointStart; }
    GameObject* PointEnd() const { return pointEnd; }

    void StartLayout(float x, float y, float z, GameObject* hingePoint, BridgeSetup* bs);
    void SetToPlay();
    void ResetToSetup();
    void Break();
    void DrawForce() { ColorForce = true; }
    void CableDisable() {}
    sw::Color getForceColor() const;

    void Start() override;
    void Update() override;

  private:
    void Layout();
    HingeJoint* HingeTo(GameObject* end, GameObject* point);
    bool inRun_ = false;
    bool laidOut_ = false;
    bool hadStart_ = false, hadEnd_ = false;  // the run's hinges were made
};

}  // namespace sw
