#pragma once
// The stage controller: owns the phase and performs the phase switch, turns a tap on a snap
// point into a new beam of the selected material, keeps the running cost and derives the score
// and star rating every frame, holds the stage's settings and the snap-grid arithmetic.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "stage/eLevelStage.h"

namespace sw {

class BridgeBeam;
class SnapPoint;
class StarControl;
class HydroStart;
class Text;
class Slider;
class Image;
class AudioSemiLoop;
class AudioManager;
class AudioSource;
class TerrainGenerator;
class Renderer;

class BridgeSetup : public Component {
  public:
    // Break limits per material (the three rigid ones are multiplied by EDIT_MultiplierBeam once).
    float MaxPowerRoad = 0;
    float MaxPowerBeam1 = 0;
    float MaxPowerBeam2 = 0;
    float MaxPowerCable = 0;
    float MaxPowerHydro = 0;
    float RevMaxPowerHydro = 0;
    float EDIT_MultiplierBeam = 1;
    float MassPoint_OnJointBeams = 0;
    float Mass_SnapPoints = 0;
    float MassVehicle = 0;
    float ColorMultiSteel1 = 0;
    float ColorMultiSteel2 = 0;
    float ColorMultiCable = 0;
    bool AutoScore = false;
    float InputScore = 0;
    float ScoreDisp = 0;
    float MaxScore = 0;
    float Star1 = 0;
    float Star2 = 0;
    Prefab AnchorPointPrefab;
    Prefab SnapPointPrefab;
    Prefab BridgeBeamPrefab1;  // road deck
    Prefab BridgeBeamPrefab2;  // steel grade 1
    Prefab BridgeBeamPrefab3;  // steel grade 2
    Prefab BridgeBeamPrefab4;  // cable
    Prefab BridgeBeamPrefab5;  // hydraulic ram
    Prefab BridgeBeamPrefab6;  // reversed hydraulic ram
    int NumberMap = 1;
    bool Modern = false;
    bool Beam2Map = false;
    bool CableMap = false;
    bool HydraulicMap = false;
    bool Unlock = false;
    bool Delay = false;
    bool Set1 = false;
    bool OnOff2 = false;
    bool OnOff3 = false;
    Prefab Bangke;  // template of the selected material
    bool Road = false;
    bool Steel1 = false;
    bool Steel2 = false;
    bool Cable = false;
    bool Hydra = false;
    bool RevHydra = false;
    Ref<BridgeBeam> bridgeBeam;
    Ref<Component> CComponent;
    Ref<StarControl> Star;
    float FinalCost = 0;
    int FinalCostInt = 0;
    Ref<GameObject> Panel;
    bool HydroConnect = false;
    Ref<HydroStart> HdrStart;
    bool Hint = false;
    bool Color = false;  // stress colouring on
    Ref<Text> ScoreText;
    Ref<Text> ScoreDisplay;
    Ref<GameObject> AudioObject;
    Ref<AudioSemiLoop> AudioSemi;
    Ref<AudioManager> Audio;
    Ref<Slider> SliderScore;
    Ref<Image> ScoreFill;
    bool OverPrice = false;
    bool ButtonHold = false;
    bool AllowSnap = true;
    float TotalStar = 0;
    Ref<GameObject> Ship;
    Ref<GameObject> PanelSship;
    Ref<GameObject> BlockButoon;
    std::vector<Ref<GameObject>> SnapNon;
    std::vector<Ref<GameObject>> ObjAnchor;
    Ref<GameObject> WarningCost;
    Ref<AudioSource> BackgroundSound;
    Ref<GameObject> MoveSlowly;
    int HintRemindInt = 0;
    bool COM_ForRoadMap1 = false;
    bool isMap1 = false;
    eLevelStage levelStage = eLevelStage::SetupStage;
    Ref<TerrainGenerator> terrainGenerator;
    int bridgeBudget = 0;
    Ref<GameObject> snapPoints;
    Ref<GameObject> bridgeBeams;
    int bridgeCost = 0;
    Vec3 snapPointSeparations{1, 1, 0};
    Vec3 snapPointOffset{-0.5f, -0.5f, 1};
    Vec3 gridOrigin{0, 0, 0};
    float trainGoal = 0;
    bool finishedLevel = false;
    bool deleteMode = false;   // a press deletes the beam under it instead of starting one
    bool drawingHint = false;  // the beams now created are the stage's own hint, not the player's

    // Phase.
    eLevelStage LevelStage() const { return levelStage; }
    void SetLevelStage(eLevelStage value);

    // Material selection. A material the stage does not offer cannot be selected: the current
    // selection stays.
    void ChangeRoad();
    void ChangeSteel1();
    void ChangeSteel2();
    void ChangeCable();
    void Hydraulic();
    void RevHydraulic();
    void LockUnlock();
    // Whether the selected material is one the stage offers: road decks and grade-1 steel on
    // every stage, the others where Beam2Map, CableMap and HydraulicMap say so.
    bool SelectionOffered() const;

    // Editing mode.
    void AllowDraw();
    void NotAllowDraw();
    void DeleteBeamON();
    void DeleteBeamOFF();
    void setON() { Set1 = true; }
    void setOFF() { Set1 = false; }
    void DisabeTutorial() { isMap1 = false; }

    // Beams and cost.
    BridgeBeam* CreateBeam(GameObject* snapPoint);
    // Deletes the placed beam the press lies on (anywhere along it); `snapPoint` is not needed.
    void DestroyBeam(GameObject* snapPoint);
    // The placed beam passing nearest to `p` within reach of it, the newest on a tie; or none.
    BridgeBeam* GetBeamAt(Vec3 p) const;
    // True while a beam drawn from the stage's hint still stands: such a bridge is not the
    // player's, so its result is not saved as progress.
    bool HintBridgeStanding() const;
    void MouseRelease();
    void WarnCost();
    void SetBeamsToShowForce(int value);
    void ChangeMassVehicle();
    void autoScore();

    // Snap-grid arithmetic.
    Vec3 FromSpaceToSnap(Vec3 p) const;
    Vec3 FromSnapToSpace(Vec3 s) const;
    Vec3 SetPointToSnapPoint(Vec3 a, Vec3 b) const;
    Vec3 GetSnapPointFromPosition(Vec3 pos, Vec3 start, float maxDistance) const;
    // The pointer's point on the drawing plane (z = 0), seen through the main camera.
    Vec3 PointerOnPlane() const;
    GameObject* GetSnapPointClicked() const;
    std::vector<SnapPoint*> GetBridgeBeamSnapPoints() const;
    SnapPoint* GetSnapPointFromBridgeBeams(GameObject* point) const;
    GameObject* GetOtherEndPoint(GameObject* pointEnd) const;
    GameObject* GetSnapPoint(int, int) const { return nullptr; }
    void SetSnapPointsVisible(bool value);

    void Awake() override;
    void Start() override;
    void Update() override;

    // A stored style (the "Style" setting) applied to this stage: 0 and 1 switch `Modern` off,
    // any other value gives the stage its own look back. Beams take it at their next test run.
    void ApplyStyle(int style);

  private:
    bool sceneModern_ = false;  // the stage's own look, before any style was applied
    void EnterPlay();
    void EnterSetup();
    void SetBeamsToPlay();
    void SetBeamsToSetup();
    void SelectMaterial(const Prefab& prefab, bool* flag);
    Routine WaitForIt2(float seconds);
    Routine WaitCost(float seconds);

    // Grid renderers that were off while building, switched back off on the return from a run.
    std::vector<Ref<Renderer>> hiddenWhileBuilding_;
    bool buildingLookKept_ = false;
};

}  // namespace sw
