#pragma once
// The joint manager of one beam end, on the end's flat check point. It owns the end's hinge (on
// Parents3D, the end node): at release it connects the hinge to the grid node half or anchor
// under the end and counts itself there; in a run it arms the break limits; back in building it
// rebuilds a broken joint and reconnects it; when the beam is removed it counts itself off.

#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class Rigidbody;
class HingeJoint;

class CheckerPoint : public Component {
  public:
    bool AnchorBool = false;                  // attached to an anchor at release
    bool Broken = false;                      // the joint of this end broke in the run
    std::vector<Ref<GameObject>> TargetObj;   // grid nodes, for connecting
    std::vector<Ref<GameObject>> TargetObj2;  // grid nodes, for counting off
    std::vector<Ref<GameObject>> TargetObj3;  // anchors
    Ref<GameObject> Parents3D;                // the end node carrying the hinge (and a ram's spring)
    Ref<GameObject> Beam;                     // the bar: its x is the beam's centre x
    float VektorBeam = 0;
    float VektorOther = 0;
    float TargetForce = 0;  // break limit of this end in a run
    bool Hydro = false;     // a ram end: the spring joint is what breaks
    bool InPlay = false;
    Ref<Rigidbody> TargetSnap;  // the body the hinge was connected to at release

    // Hinge limit of an end attached to an anchor: while building, and in a run.
    static constexpr float kAnchorLimitBuilding = 10000;
    static constexpr float kAnchorLimitRun = 100000;
    // How close (inclusive) a node or anchor must be to count as under this end.
    static constexpr float kReach = 0.1f;

    void InPosition();
    void Play();
    void Draw();
    void DrawBroke();
    void Destroyer();

    // The end's current hinge (the broken one is gone; DrawBroke adds a new one).
    HingeJoint* Hinge() const;

    void Awake() override;
    void Start() override;

  private:
    void FindTargets();
    void RemoveMesh();
    void ShowRenderer(bool on);
    bool EndBroken() const;
    bool searched_ = false;
};

}  // namespace sw
