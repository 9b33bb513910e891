#pragma once
// A stage's own settings, read from data/stages/<code>.json (format: docs/stage-format.md).
// Loading checks every field, every number against its documented range (Box2D asserts on
// non-finite or absurd values, so nothing unchecked may reach it); a fault gives one message
// naming the file, the field and the allowed range, and the stage is not started.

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
    std::string kind;  // "car", "van", "truck", "tractor", "train"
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
    float comShift = 0;         // the load shifts this far forward once it departs (0: it stays)
    int carriages = 2;          // a train's wagons behind its locomotive
    float carriageMass = 1000;  // each wagon's mass (kg)
};

struct StageBeam {
    std::string material;  // road, steel1, steel2, cable, hydraulic, reversed-hydraulic
    Vec2 from, to;
};

// The ship of a stage whose bridge must let it pass: it waits at `position` and sails along z
// to `courseEnd` under the bridge.
struct StageShip {
    bool present = false;
    Vec3 position{0, -2, 12};
    float courseEnd = -6;
    float speed = 2;       // SpeedShip: it sails at twice this in the run
    Vec2 size{2, 4.5f};    // its outline across the gap: width (x) and height (y)
    bool passage = false;  // a ship-passage stage: it sails from the start of the run
};

struct BridgePlan {
    std::vector<StageBeam> beams;
    std::vector<Vec2> unlock;  // nodes to mark as split points with the lock tool
    // One of the stage's own bridges (its hint, its par, the plain deck): not the player's work,
    // so a pass with it earns no progress.
    bool fromHint = false;
};

// One step of a stage's guide (docs/stage-format.md, "guide"): an instruction and what the
// player must do to go on. Every control but that one is covered while the step lasts.
struct GuideStep {
    enum class Until {
        Next,     // the guide's own Next button
        Control,  // a press of the interface control named `control`
        Draw,     // every beam of `draw` placed (others are taken back)
        Beams,    // at least `beams` beams placed, drawn freely
    };
    std::string text;  // English; shown through the text look-up
    Until until = Until::Next;
    std::string control;
    std::vector<StageBeam> draw;
    int beams = 0;
    // Grid points and anchors the player may use from this step on (a draw step's own ends
    // come with it).
    std::vector<Vec2> nodes;
    // Where the step's arrow points, when not at its control or next beam.
    std::optional<Vec2> point;
};

// The interface controls a guide step may leave open (the names of their buttons).
const std::vector<std::string>& GuideControls();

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
    bool Modern = true, COM_ForRoadMap1 = false, isMap1 = false, Hint = false;

    // Grid and anchors.
    int gridWidth = 0, gridHeight = 0;
    std::vector<Vec2> anchors;
    std::vector<StageRect> buildAreas;  // "AreaSnap": beam ends must lie in one of these
    std::vector<StageRect> forbidden;   // "2DTrig": beam ends may not lie in these

    // Ground.
    std::vector<float> terrainHeights;
    Vec3 terrainSeparation{1, -10, 2};

    // Look: the map whose theme the stage wears (0: its own map's), and water in the gap.
    int theme = 0;
    bool water = false;
    float waterLevel = 0;

    // View (docs/stage-format.md, "camera"): the views and limits come from the stage's geometry
    // unless the stage gives them; the camera fits them to the window's shape.
    float cameraFieldOfView = 60;
    std::optional<StageRect> buildView;  // shown whole while building
    std::optional<StageRect> testView;   // shown whole in the test run
    std::optional<StageRect> panArea;    // what the player may pan over
    float cameraNearest = 5;             // closest zoom: distance to the bridge plane
    float cameraFarthest = 0;            // farthest zoom, at least the views' (0: the views')

    // Physics overrides for this stage (0 keeps the engine default).
    int solverIterations = 0;
    int subSteps = 0;

    // Traffic and the finish.
    std::vector<StageVehicle> vehicles;
    Vec2 finish{0, 0};
    Vec2 stopMarker{0, 0};
    float fallDepth = -6;

    StageShip ship;

    // The stage's own solution, shown as a hint (two stars), and the cheaper bridge that shows
    // three stars can be earned. Either may be missing from a file; `verify` says so.
    BridgePlan hintBridge;
    BridgePlan parBridge;
    bool hasHint = false, hasPar = false;
    // Materials the par bridge relies on (steel2, cable, hydraulic, reversed-hydraulic): with
    // their beams in steel it must fail.
    std::vector<std::string> needs;

    // The stage's guided introduction, played to a player who has not passed the stage yet
    // (the first stage's, with isMap1, until the first stage is passed). Empty: no guide.
    std::vector<GuideStep> guide;
};

// The allowed range of a number read from outside (files, command line), as documented in
// docs/stage-format.md and docs/bridge-format.md. Every range is finite, so a value inside it is too.
struct NumberRange {
    double lo, hi;
    bool loOpen = false, hiOpen = false;  // open ends exclude the bound itself

    bool Contains(double v) const;
    std::string Text() const;  // "from -1000 to 1000", "above 0 and at most 1e9" ...
};

// A number as a message shows it: whole numbers in full, others briefly ("1e39", "0.02").
std::string FormatNumber(double v);

// Stage and bridge files larger than this are refused before they are parsed.
constexpr size_t kMaxDataFileBytes = 1 << 20;

// A stage, bridge or replay file's bytes, refused (nullopt, the reason in `why`) when it is a
// folder, cannot be read or is larger than kMaxDataFileBytes: a device or a huge file named by a
// player is never read whole.
std::optional<std::string> ReadDataFile(const std::filesystem::path& file, std::string& why);

// Parses a stage code ("1A" .. "16H"): map number and letter index 0..7.
bool ParseStageCode(const std::string& code, int& map, int& letter);

// Where stage files live: $SPANWRIGHT_STAGES when set, else the data/stages folder of the source tree.
std::filesystem::path StagesDir();

// Loads a stage by code or by file path. On a fault returns nullopt and fills `error` with one
// line naming the file and the field.
std::optional<StageData> LoadStage(const std::string& codeOrPath, std::string& error);
std::optional<StageData> LoadStageFile(const std::filesystem::path& file, std::string& error);
// The same for a file's text already read; `file` names it in messages.
std::optional<StageData> LoadStageText(const std::string& text, const std::filesystem::path& file,
                                       std::string& error);

// Bridge files (docs/bridge-format.md).
std::optional<BridgePlan> LoadBridgeFile(const std::filesystem::path& file, std::string& error);
std::optional<BridgePlan> LoadBridgeText(const std::string& text, const std::filesystem::path& file,
                                         std::string& error);
bool IsKnownMaterial(const std::string& material);

}  // namespace sw
