#pragma once
// One placed member of the bridge: road deck, steel of grade 1 or 2, cable, hydraulic ram or
// reversed ram. Created by the stage controller on a tap; its free end follows the pointer over
// the grid until release, when it attaches its ends, is priced and may be refused. Between test
// runs it switches to its physical form (SetToPlay) and back to its drawn form (ResetToSetup).

#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
class Checker;
class CheckerPoint;
class HingeController;
class MaterialRoad;
class MaterialSteel1;
class PointDetect3DNon;
class PerspectivePan;
class LineRenderer;
class Material;
class FixedJoint;

class BridgeBeam : public Component {
public:
    Ref<GameObject> Tes1;
    Ref<GameObject> CrossBeam;
    Vec3 p;
    Ref<BridgeSetup> bridgeSetup;
    Ref<LineRenderer> Cable;
    Ref<Component> ON;
    Ref<Component> OFF;
    Ref<Checker> Check;
    Ref<CheckerPoint> CheckPoint;
    Ref<HingeController> Break1;
    Ref<HingeController> Break2;
    Ref<MaterialRoad> MtrRoad;
    Ref<MaterialSteel1> MtrSteel1;
    Ref<PointDetect3DNon> NonBreak1;
    Ref<PointDetect3DNon> NonBreak2;
    Ref<PerspectivePan> ScriptZoom;
    float FallDepth = 0;
    Ref<GameObject> cosmetic3d;
    bool SetPlay = false;
    bool AltBreak = false;
    bool IsCable = false;
    Ref<GameObject> trig;
    bool JointStart = false;
    bool JointEnd = false;
    bool OnOff = false;
    bool Drop = false;
    bool Delete = false;
    bool AnchorStart = false;
    bool EndStart = false;
    std::shared_ptr<Material> cablematerial;
    float cek = 0;
    float Length = 0;
    float Cost = 0;
    float MassMultiplier = 0;
    Ref<BridgeSetup> bridgeSetupParent;
    bool IsRoadBeam = false;
    int BeamState = 0;  // 0 being drawn, 1 placed
    int BeamAppereanceState = 0;
    Ref<GameObject> EndObj;
    Ref<GameObject> StartObj;
    Ref<GameObject> BeamObj;
    std::vector<Ref<GameObject>> RopePoints;
    Ref<GameObject> RopeStartPoint;
    Ref<GameObject> RopeEndPoint;
    Ref<GameObject> beam;
    Ref<FixedJoint> beamStartJoint;
    Ref<FixedJoint> beamEndJoint;
    bool IsRoad2 = false;
    bool IsHydraulic = false;
    float CenterY = 0;
    Ref<GameObject> anchorStart;
    Ref<GameObject> pointStart;
    Ref<GameObject> pointEnd;
    Ref<GameObject> anchorEnd;
    Ref<BridgeSetup> change;
    sw::Color originalColor;
    float VectorY = 0;
    float VectorZ = 0;
    Ref<GameObject> Zxis;
    Vec3 offset;
    bool rotasi = false;
    bool ActiveCollider = false;
    bool Road = false;
    bool Steel1 = false;
    bool Steel2 = false;
    bool CableBeam = false;
    bool Hydraulic = false;
    bool RevHydraulic = false;
    Ref<GameObject> Point2d;
    Ref<GameObject> PointTrigger;
    Ref<GameObject> CheckObj;
    Ref<GameObject> CheckObj2;
    bool Release = false;
    bool Destroy1 = false;
    bool Destroy2 = false;
    bool Destroy3 = false;
    float vektor1 = 0;
    bool PanStop = false;
    bool NonHydroMap = false;
    float MAX_BEAM_DISTANCE = 4;
    bool fromHint = false;  // drawn from the stage's own hint, not by the player

    GameObject* PointStart() const { return pointStart; }
    GameObject* PointEnd() const { return pointEnd; }

    void StartLayout(float x, float y, float z, GameObject* hingePoint, BridgeSetup* bs);
    void AddCost();
    void SetToPlay();
    void ResetToSetup();
    void AllowSnapping();
    void NotAllowSnapping();
    void Break();
    void Change_Mass_Joint();
    Vec3 LimitPointDistance(Vec3 mousePos, Vec3 start) const;
    void PositionBeam();
    void DestroyIfSamePosition();
    void Arrow();
    void Arooww();
    // The price this beam adds to the bridge cost: its length times its material's rate.
    float Price() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ReleaseSequence();
    void MergeEnds();
    void SplitEnds();
    bool priced_ = false;
    bool merged_ = false;
    float barBaseMass_ = 0;
};

// A material's price per unit of beam length on map `map` (what Price() multiplies the length
// by); the material panel shows it.
float BeamUnitRate(bool road, bool steel1, bool steel2, bool cable, bool hydraulic, bool revHydraulic, int map);

}  // namespace sw
