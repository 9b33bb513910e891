#pragma once
// A stage's own settings, read from data/stages/<code>.json (format: docs/stage-format.md).
// Loading checks every field; a fault gives one message naming the file and the field, and the
// stage is not started.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace sw {

struct StageRect {
    Vec2 min, max;
};

struct StageVehicle {
    std::string kind;  // "car", "van", "truck", "tractor"
    Vec2 position;
    float mass = 1000;
    float torque = 500;
    float powerLevel1 = 4;
    float powerLevel2 = 6;
    float tempoPower = 10;
    float tempoBrake = 50;
    float inputBrake = 0.1f;
    float tempoBreak1 = 20;
    float tempoBreak2 = 40;
    float tempoPower1 = 0.2f;
    bool front = false;
    bool canFinish = true;
    bool trailer = false;
};

struct StageBeam {
    std::string material;  // road, steel1, steel2, cable, hydraulic, reversed-hydraulic
    Vec2 from, to;
};

struct BridgePlan {
    std::vector<StageBeam> beams;
    std::vector<Vec2> unlock;  // nodes to mark as split points with the lock tool
    bool fromHint = false;     // the stage's own hint: a bridge the player did not make
};

struct StageData {
    std::filesystem::path file;
    std::string code;  // "1A"
    int map = 1;       // from the code
    std::string title;

    // Controller settings.
    float MaxPowerRoad = 0, MaxPowerBeam1 = 0, MaxPowerBeam2 = 0, MaxPowerCable = 0, MaxPowerHydro = 0,
          RevMaxPowerHydro = 0;
    float EDIT_MultiplierBeam = 1;
    float MassPoint_OnJointBeams = 0, Mass_SnapPoints = 0, MassVehicle = 0;
    float ColorMultiSteel1 = 0, ColorMultiSteel2 = 0, ColorMultiCable = 0;
    bool AutoScore = false;
    float InputScore = 0, MaxScore = 0, Star1 = 0, Star2 = 0;
    bool Beam2Map = false, CableMap = false, HydraulicMap = false;
    bool Modern = false, COM_ForRoadMap1 = false, isMap1 = false, Hint = false;

    // Grid and anchors.
    int gridWidth = 0, gridHeight = 0;
    std::vector<Vec2> anchors;
    std::vector<StageRect> buildAreas;   // "AreaSnap": beam ends must lie in one of these
    std::vector<StageRect> forbidden;    // "2DTrig": beam ends may not lie in these

    // Ground.
    std::vector<float> terrainHeights;
    Vec3 terrainSeparation{1, -10, 2};

    // Look: the map whose theme the stage wears (0: its own map's), and water in the gap.
    int theme = 0;
    bool water = false;
    float waterLevel = 0;

    // View.
    Vec3 cameraPosition{0, 1, -12};
    float cameraFieldOfView = 60;

    // Physics overrides for this stage (0 keeps the engine default).
    int solverIterations = 0;
    int subSteps = 0;

    // Traffic and the finish.
    std::vector<StageVehicle> vehicles;
    Vec2 finish{0, 0};
    Vec2 stopMarker{0, 0};
    float fallDepth = -6;

    // The stage's own solution, shown as a hint.
    BridgePlan hintBridge;
};

// Parses a stage code ("1A" .. "16H"): map number and letter index 0..7.
bool ParseStageCode(const std::string& code, int& map, int& letter);

// Where stage files live: $SPANWRIGHT_STAGES when set, else the data/stages folder of the source tree.
std::filesystem::path StagesDir();

// Loads a stage by code or by file path. On a fault returns nullopt and fills `error` with one
// line naming the file and the field.
std::optional<StageData> LoadStage(const std::string& codeOrPath, std::string& error);
std::optional<StageData> LoadStageFile(const std::filesystem::path& file, std::string& error);

// Bridge files (docs/bridge-format.md).
std::optional<BridgePlan> LoadBridgeFile(const std::filesystem::path& file, std::string& error);
bool IsKnownMaterial(const std::string& material);

}  // namespace sw
