/*
 * Writes small JSON stage and bridge files to a temporary folder, loads them and checks either the
 * values read or the error text. Most cases start from one valid stage and change a single piece
 * of its text, so a refusal can be traced to that change. Tables of such changes run through loops
 * that look for a fragment of the message, usually with the file's path as well. Further tests
 * cover number formatting, stage codes, and the stage files kept in the source tree and the stages
 * folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "Harness.h"
#include "content/StageData.h"

using namespace sw;

namespace {

// One faulty input. The name serves as both file name and failure label, so it should be unique
// within its table, and expectedFragment is searched for anywhere in the error.
struct FileCase {
    const char* name;
    std::string json;
    std::string expectedFragment;
};

std::string Repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Gives the valid stage with the first occurrence of replaceFrom swapped for replaceTo; with no
// arguments the text is unchanged. Tests match pieces of this text exactly, spaces included, so
// editing it can break their patterns.
std::string ValidStage(const std::string& replaceFrom = "", const std::string& replaceTo = "") {
    std::string s = R"({"code": "2C", "settings": {"MaxPowerRoad": 1000, "MaxPowerBeam1": 2000,
        "MassPoint_OnJointBeams": 2, "Mass_SnapPoints": 10, "AutoScore": true, "InputScore": 1000},
        "grid": {"width": 4, "height": 2}, "anchors": [[-2, 0], [2, 0]],
        "buildAreas": [{"min": [-2.5, -0.5], "max": [2.5, 2.5]}],
        "terrain": {"heights": [0, 0, -3, -3, 0, 0], "separation": [1, -10, 2]},
        "camera": {"fieldOfView": 60, "nearest": 5},
        "vehicles": [{"kind": "car", "position": [-6, 0], "mass": 1000}], "fallDepth": -6})";
    // If the pattern is not in the text, find returns npos and replace throws std::out_of_range. A
    // stale pattern therefore fails its test instead of quietly loading the unchanged stage.
    if (!replaceFrom.empty()) s.replace(s.find(replaceFrom), replaceFrom.size(), replaceTo);
    return s;
}

class StageFiles : public ::testing::Test {
  protected:
    test::Harness h;
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        auto p = h.TempDir() / name;
        // The temporary stream closes at the end of this statement, so the text is fully on disk
        // before the path reaches a loader. Writing to the same name again replaces the old
        // content.
        std::ofstream(p) << text;
        return p;
    }
};

TEST_F(StageFiles, ValidFileLoadsWithDefaultsAndMapFromCode) {
    std::string error;
    auto s = LoadStageFile(Write("ok.json", ValidStage()), error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->code, "2C");
    // The JSON has no map field; 2 is the number in front of the letter in "2C".
    EXPECT_EQ(s->map, 2);
    EXPECT_EQ(s->MaxPowerBeam2, 2000);  // defaults to steel 1
    EXPECT_EQ(s->anchors.size(), 2u);
    EXPECT_EQ(s->terrainHeights.size(), 6u);
    EXPECT_EQ(s->buildAreas.size(), 1u);
}

TEST_F(StageFiles, FaultsNameTheFileAndTheField) {
    // Some values aim at one particular check. 4294967297 is 2^32 + 1 and would turn into 1 if cut
    // to 32 bits, 1e39 is beyond the range of a float, and 1e400 beyond that of a double. The
    // letter O in 1O breaks the syntax inside a number. For terrainWidth, 1999 repeats plus one
    // make 2000 heights, and 2000 * 1.5 gives the 3000 in the message. For vehicles, 16 are put
    // before the existing one, giving 17.
    const FileCase cases[] = {
        {"missing", ValidStage("\"MaxPowerRoad\": 1000, ", ""), "settings.MaxPowerRoad"},
        {"type", ValidStage("\"width\": 4", "\"width\": \"four\""), "grid.width"},
        {"code", ValidStage("\"2C\"", "\"17A\""), "'code'"},
        {"letter", ValidStage("\"2C\"", "\"2J\""), "'code'"},
        {"point", ValidStage("[-2, 0]", "[-2]"), "anchors[0]"},
        {"score", ValidStage("\"AutoScore\": true, \"InputScore\": 1000", "\"AutoScore\": false"),
         "settings.MaxScore"},
        {"json", "{\"code\": ", "not valid JSON"},
        {"theme-low", ValidStage("\"grid\"", "\"theme\": 0, \"grid\""), "'theme'"},
        {"theme-high", ValidStage("\"grid\"", "\"theme\": 17, \"grid\""), "'theme'"},
        {"theme-name", ValidStage("\"grid\"", "\"theme\": \"canyon\", \"grid\""), "'theme'"},
        {"theme-fraction", ValidStage("\"grid\"", "\"theme\": 2.5, \"grid\""), "'theme'"},
        // The stage's ground runs from -3 to 0 and the default valley from -1 to 3: water must lie
        // between.
        {"water-low", ValidStage("\"grid\"", "\"water\": -3, \"grid\""),
         "'water' must be a level above the lowest ground (-3) and below the highest (0), not -3"},
        {"water-high", ValidStage("\"grid\"", "\"water\": 0.5, \"grid\""), "'water'"},
        {"water-valley",
         ValidStage("\"terrain\": {\"heights\": [0, 0, -3, -3, 0, 0], \"separation\": [1, -10, 2]},",
                    "\"water\": 3.5,"),
         "'water'"},
        {"water-flood", ValidStage("\"grid\"", "\"water\": 1e30, \"grid\""), "'water'"},
        {"water-text", ValidStage("\"grid\"", "\"water\": \"deep\", \"grid\""), "'water'"},
        {"vehicle-kind", ValidStage("\"kind\": \"car\"", "\"kind\": \"bus\""), "vehicles[0].kind"},
        {"top", "[1, 2]", "object at the top"},
        // Numbers out of their documented range name the field and the range.
        {"limit", ValidStage("\"MaxPowerRoad\": 1000", "\"MaxPowerRoad\": 1e39"),
         "'settings.MaxPowerRoad' must be a number above 0 and at most 1e9, not 1e39"},
        {"limit0", ValidStage("\"MaxPowerRoad\": 1000", "\"MaxPowerRoad\": 0"), "'settings.MaxPowerRoad'"},
        {"mass", ValidStage("\"mass\": 1000", "\"mass\": 1e39"),
         "'vehicles[0].mass' must be a number above 0"},
        {"scoreRange", ValidStage("\"InputScore\": 1000", "\"InputScore\": 1e30"),
         "'settings.InputScore' must be a number above 0 and at most 1e6"},
        {"anchor", ValidStage("[-2, 0]", "[1e19, 0]"),
         "'anchors[0]' must be a point [x, y] with x and y from -1000"},
        {"infinity", ValidStage("[-2, 0]", "[1e400, 0]"),
         "field 'anchors[0][0]' holds a number too large to read"},
        {"syntaxWhere", ValidStage("\"Mass_SnapPoints\": 10", "\"Mass_SnapPoints\": 1O"),
         "near field 'settings.Mass_SnapPoints'"},
        {"height", ValidStage("[0, 0, -3", "[0, 1.8e19, -3"),
         "'terrain.heights[1]' must be a number from -1000 to 1000"},
        {"spacing", ValidStage("[1, -10, 2]", "[0, -10, 2]"),
         "'terrain.separation' must be [column spacing from 0.1"},
        {"terrainWidth",
         ValidStage("\"heights\": [0, 0, -3, -3, 0, 0], \"separation\": [1,",
                    "\"heights\": [" + Repeated("0, ", 1999) + "0], \"separation\": [1.5,"),
         "'terrain.heights' times the column spacing may span at most 2000 units, not 3000"},
        {"fall", ValidStage("\"fallDepth\": -6", "\"fallDepth\": 3e38"),
         "'fallDepth' must be a number from -1000"},
        {"area", ValidStage("[2.5, 2.5]", "[3e38, 2.5]"), "'buildAreas[0].max'"},
        {"emptyArea", ValidStage("[2.5, 2.5]", "[-2.5, 2.5]"), "'buildAreas[0]' must have max above min"},
        {"noAreas", ValidStage("\"buildAreas\"", "\"unused\""), "'buildAreas': a stage needs at least one"},
        {"zeroAreas", ValidStage("[{\"min\": [-2.5, -0.5], \"max\": [2.5, 2.5]}]", "[]"),
         "'buildAreas' needs at least one area"},
        {"fov0", ValidStage("\"fieldOfView\": 60", "\"fieldOfView\": 0"),
         "'camera.fieldOfView' must be a number from 10 to 120, not 0"},
        {"fov180", ValidStage("\"fieldOfView\": 60", "\"fieldOfView\": 180"), "'camera.fieldOfView'"},
        {"nearest", ValidStage("\"nearest\": 5", "\"nearest\": 1e39"),
         "'camera.nearest' must be a number from 1 to 100, not 1e39"},
        {"gridWraps", ValidStage("\"width\": 4", "\"width\": 4294967297"),
         "'grid.width' must be a whole number from 0 to 60, not 4294967297"},
        {"gridNegative", ValidStage("\"height\": 2", "\"height\": -1"), "'grid.height'"},
        {"tempo", ValidStage("\"mass\": 1000", "\"mass\": 1000, \"tempoBrake\": 0"),
         "'vehicles[0].tempoBrake'"},
        {"subSteps", ValidStage("\"fallDepth\"", "\"physics\": {\"subSteps\": 1000000}, \"fallDepth\""),
         "'physics.subSteps' must be a whole number from 0 to 16"},
        {"vehicles",
         ValidStage(
             "\"vehicles\": [",
             "\"vehicles\": [" + Repeated("{\"kind\": \"car\", \"position\": [0, 0], \"mass\": 1}, ", 16)),
         "'vehicles' may hold at most 16 entries, not 17"},
        {"huge",
         ValidStage("\"code\"", "\"title\": \"" + std::string(kMaxDataFileBytes, 'x') + "\", \"code\""),
         "is larger than"},
    };
    // The order of the cases does not matter, as each one writes its own file and starts with an
    // empty error.
    for (const auto& c : cases) {
        std::string error;
        auto path = Write(std::string(c.name) + ".json", c.json);
        EXPECT_FALSE(LoadStageFile(path, error)) << c.name;
        // The path must be in the message along with the field, so that a player or stage maker
        // with many files can tell which one to open.
        EXPECT_NE(error.find(path.string()), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.expectedFragment), std::string::npos) << c.name << ": " << error;
    }
}

// A stage may borrow another map's look and have water in its gap; a van is a vehicle.
TEST_F(StageFiles, ThemeWaterAndVanLoad) {
    std::string error;
    // The replacement closes the vehicle list early and adds theme and water after it, so both
    // land at the top level of the stage. The level of -1.5 lies between the lowest ground, -3,
    // and the highest, 0.
    auto s = LoadStageFile(
        Write("look.json",
              ValidStage("\"kind\": \"car\", \"position\": [-6, 0], \"mass\": 1000}]",
                         "\"kind\": \"van\", \"position\": [-6, 0], \"mass\": 900}], \"theme\": 12, "
                         "\"water\": -1.5")),
        error);
    ASSERT_TRUE(s) << error;
    // The theme is independent of the code: this stage is still 2C, on map 2, but names theme 12.
    EXPECT_EQ(s->theme, 12);
    EXPECT_TRUE(s->water);
    EXPECT_FLOAT_EQ(s->waterLevel, -1.5f);
    ASSERT_EQ(s->vehicles.size(), 1u);
    EXPECT_EQ(s->vehicles[0].kind, "van");
    // Without the two fields the theme reads as 0, a value the file itself may not give, and there
    // is no water.
    auto plain = LoadStageFile(Write("plain.json", ValidStage()), error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->theme, 0);
    EXPECT_FALSE(plain->water);
}

// The documented bounds themselves load; a step past them does not.
TEST_F(StageFiles, RangeBoundsAreInclusiveWhereDocumented) {
    // A text swap in the valid stage, and whether the result should still load.
    struct Bound {
        const char *from, *to;
        bool loads;
    };
    // Pairs sit on either side of a limit: a mass of 1e6 loads and 1000001 does not, a width of 60
    // loads and 61 does not. The farthest camera distance is also tied to the nearest, so 4 fails
    // against 5. In the separation the middle number must be negative: -0.1 loads, 0 does not.
    const Bound cases[] = {
        {"[-2, 0]", "[-1000, 1000]", true},
        {"[-2, 0]", "[-1000.01, 0]", false},
        {"\"mass\": 1000", "\"mass\": 1e6", true},
        {"\"mass\": 1000", "\"mass\": 1000001", false},
        {"\"mass\": 1000", "\"mass\": 1e-3", true},
        {"\"MaxPowerRoad\": 1000", "\"MaxPowerRoad\": 1e9", true},
        {"\"fieldOfView\": 60", "\"fieldOfView\": 120", true},
        {"\"fieldOfView\": 60", "\"fieldOfView\": 120.5", false},
        {"\"nearest\": 5", "\"nearest\": 5, \"farthest\": 1000", true},
        {"\"nearest\": 5", "\"nearest\": 5, \"farthest\": 4", false},
        {"\"width\": 4", "\"width\": 60", true},
        {"\"width\": 4", "\"width\": 61", false},
        {"[1, -10, 2]", "[0.1, -0.1, 0.1]", true},
        {"[1, -10, 2]", "[1, 0, 2]", false},
    };
    for (const Bound& c : cases) {
        std::string error;
        // The same file name is reused, so each case overwrites the one before and has to be
        // loaded before the next is written.
        auto s = LoadStageFile(Write("bound.json", ValidStage(c.from, c.to)), error);
        EXPECT_EQ(s.has_value(), c.loads) << c.to << ": " << error;
    }
}

TEST_F(StageFiles, NumbersInMessagesReadPlainly) {
    // Exponents are written without a plus sign or padding zeros, where printf's %g would give
    // "1e+39" here and "1e-05" for the small number below.
    EXPECT_EQ(FormatNumber(1e39), "1e39");
    EXPECT_EQ(FormatNumber(-1.8e19), "-1.8e19");
    EXPECT_EQ(FormatNumber(3231), "3231");
    EXPECT_EQ(FormatNumber(0.02), "0.02");
    EXPECT_EQ(FormatNumber(1e-5), "1e-5");
    // Eight significant digits are needed here. Cutting to six, the default of %g, would give
    // "1000" and make a value just past a limit look as if it were on it.
    EXPECT_EQ(FormatNumber(1000.0001), "1000.0001");
    // The third member set to true leaves the lower bound out of the range, which is why the text
    // says "above 0" and not "from 0".
    EXPECT_EQ((NumberRange{0, 1e9, true}).Text(), "above 0 and at most 1e9");
    // NaN compares false with everything, so a range check written as "reject if below or above"
    // would let it through. It has to count as outside.
    EXPECT_FALSE((NumberRange{-1000, 1000}).Contains(std::nan("")));
}

TEST_F(StageFiles, StageCodes) {
    struct Code {
        const char* code;
        bool ok;
        int map;
        int letter;
    };
    // A code is a map from 1 to 16 followed by a capital letter from A to H, whose index starts at
    // 0, so "16H" gives map 16 and letter 7. Leading zeros, small letters, swapped order and empty
    // text are refused, which leaves one spelling for each stage.
    for (Code c :
         {Code{"1A", true, 1, 0}, Code{"16H", true, 16, 7}, Code{"12C", true, 12, 2}, Code{"0A", false, 0, 0},
          Code{"17A", false, 0, 0}, Code{"1I", false, 0, 0}, Code{"01A", false, 0, 0},
          Code{"A1", false, 0, 0}, Code{"1a", false, 0, 0}, Code{"", false, 0, 0}}) {
        int map = 0, letter = 0;
        EXPECT_EQ(ParseStageCode(c.code, map, letter), c.ok) << c.code;
        // The outputs are compared only for accepted codes; what they hold after a refusal is left
        // open.
        if (c.ok) {
            EXPECT_EQ(map, c.map) << c.code;
            EXPECT_EQ(letter, c.letter) << c.code;
        }
    }
    std::string error;
    // Text that is not a stage code must fail with a message that repeats it.
    EXPECT_FALSE(LoadStage("nonsense", error));
    EXPECT_NE(error.find("nonsense"), std::string::npos);
}

// Bridge files go through their own loader but report faults in the same form: path, field and
// allowed range.
TEST_F(StageFiles, BridgeFileFaults) {
    std::string error;
    auto ok =
        LoadBridgeFile(Write("b.json", R"({"beams": [{"material": "steel2", "from": [0, 0], "to": [1, 1]}],
                                                 "unlock": [[0, 1]]})"),
                       error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->beams.size(), 1u);
    EXPECT_EQ(ok->unlock.size(), 1u);
    // An empty beam list is not itself the fault in the unlock case; its message must point at the
    // unlock point. In the last case 1000 repeated beams plus one final beam without a comma make
    // 1001, one over the limit.
    const FileCase cases[] = {
        {"nobeams", "{}", "'beams'"},
        {"material", R"({"beams": [{"material": "wood", "from": [0, 0], "to": [1, 1]}]})",
         "beams[0].material"},
        {"point", R"({"beams": [{"material": "road", "from": [0, "x"], "to": [1, 1]}]})", "beams[0].from"},
        {"far", R"({"beams": [{"material": "road", "from": [0, 0], "to": [1e19, 1]}]})",
         "'beams[0].to' must be a point [x, y] with x and y from -1000 to 1000, not [1e19, 1]"},
        {"unlock", R"({"beams": [], "unlock": [[0, 1e39]]})", "'unlock[0]'"},
        {"many",
         "{\"beams\": [" + Repeated("{\"material\": \"road\", \"from\": [0, 0], \"to\": [1, 0]},", 1000) +
             "{\"material\": \"road\", \"from\": [0, 0], \"to\": [1, 0]}]}",
         "'beams' may hold at most 1000 entries, not 1001"},
    };
    for (const auto& c : cases) {
        auto path = Write(std::string(c.name) + ".json", c.json);
        // The error string is shared by the whole loop, but a message left over from an earlier
        // case would hold another file's path and fail the next check.
        EXPECT_FALSE(LoadBridgeFile(path, error)) << c.name;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.expectedFragment), std::string::npos) << c.name << ": " << error;
    }
}

// Works like ValidStage's swap on any text: first occurrence only, and an exception if the pattern
// is absent. The text is taken by value, so the caller's copy stays as it was.
std::string Replaced(std::string s, const std::string& from, const std::string& to) {
    return s.replace(s.find(from), from.size(), to);
}

TEST_F(StageFiles, ParBridgeAndTheMaterialsItNeeds) {
    // The valid stage, offering steel grade 2 and cables, with a hint, a par and `needs`.
    const std::string offering = Replaced(ValidStage(), "\"InputScore\": 1000",
                                          "\"InputScore\": 1000, \"Beam2Map\": true, \"CableMap\": true");
    // Puts the hint, the par bridge and the given text right after the anchors. The needs argument
    // must bring its own leading comma, or be empty for a stage that names no needs.
    auto stage = [&](const std::string& needs) {
        return Replaced(offering, R"("anchors": [[-2, 0], [2, 0]])",
                        R"("anchors": [[-2, 0], [2, 0]],
            "hint": {"beams": [{"material": "road", "from": [-2, 0], "to": [-1, 0]}]},
            "par": {"beams": [{"material": "steel2", "from": [-2, 0], "to": [-1, 1]}]})" +
                            needs);
    };
    std::string error;
    auto s = LoadStageFile(Write("par.json", stage(R"(, "needs": ["steel2", "cable"])")), error);
    ASSERT_TRUE(s) << error;
    // Both flags are checked because the stage holds two separate bridges, the hint in road and
    // the par in steel2.
    EXPECT_TRUE(s->hasHint && s->hasPar);
    ASSERT_EQ(s->parBridge.beams.size(), 1u);
    EXPECT_EQ(s->parBridge.beams[0].material, "steel2");
    EXPECT_TRUE(s->parBridge.fromHint) << "the stage's own bridge earns no progress";
    // The list keeps the order of the file.
    EXPECT_EQ(s->needs, (std::vector<std::string>{"steel2", "cable"}));

    auto plain = LoadStageFile(Write("plain.json", ValidStage()), error);
    ASSERT_TRUE(plain) << error;
    EXPECT_FALSE(plain->hasHint || plain->hasPar);
    EXPECT_TRUE(plain->needs.empty());

    // A need must be a material the stage offers, named once, and it only makes sense with a par
    // bridge. Hydraulic is a known material but is not switched on in these settings, so the
    // message points to the setting. The nopar case starts from the offering text, which has no
    // par, and parbeam alters the first "steel2", which is the par's beam.
    const FileCase cases[] = {
        {"road", stage(R"(, "needs": ["road"])"), "'needs[0]' must be steel2, cable"},
        {"unknown", stage(R"(, "needs": ["wood"])"), "not 'wood'"},
        {"type", stage(R"(, "needs": [2])"), "'needs[0]' must be a material name"},
        {"list", stage(R"(, "needs": "cable")"), "'needs' must be a list"},
        {"offer", stage(R"(, "needs": ["hydraulic"])"), "settings.HydraulicMap"},
        {"twice", stage(R"(, "needs": ["cable", "cable"])"), "'needs[1]' names cable twice"},
        {"nopar", Replaced(offering, "\"grid\"", "\"needs\": [\"steel2\"], \"grid\""),
         "there is no 'par' bridge"},
        {"parbeam", Replaced(stage(""), "\"steel2\"", "\"steel9\""), "par.beams[0].material"},
    };
    for (const auto& c : cases) {
        auto path = Write(std::string(c.name) + ".json", c.json);
        EXPECT_FALSE(LoadStageFile(path, error)) << c.name;
        EXPECT_NE(error.find(path.string()), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.expectedFragment), std::string::npos) << c.name << ": " << error;
    }
}

// Goes through the real stages folder, so a newly added stage is covered without touching this
// test.
TEST(StageFilesShipped, EveryShippedStageLoads) {
    for (auto& entry : std::filesystem::directory_iterator(StagesDir())) {
        // Other kinds of file may lie in the folder and are passed over.
        if (entry.path().extension() != ".json") continue;
        std::string error;
        auto s = LoadStageFile(entry.path(), error);
        EXPECT_TRUE(s) << error;
        // A failed load has already been reported above, and there is no stage to read a code
        // from, so the loop moves on to the next file.
        if (s) {
            // The file name must be the code plus ".json": a stage with code 2C has to be in
            // 2C.json. This catches a copied file whose code was not changed.
            EXPECT_EQ(s->code + ".json", entry.path().filename().string());
        }
    }
}

}  // namespace

namespace {

// The ship's course and a train's wagons: read with their defaults, every number range-checked.
TEST_F(StageFiles, ShipCourseAndTrainFieldsAreReadAndRangeChecked) {
    // Swaps the car for a train with wagons and adds a ship in front of the vehicle list. The
    // faulty cases below are all cut from this text.
    const std::string withShip = ValidStage(
        R"("vehicles": [{"kind": "car", "position": [-6, 0], "mass": 1000}])",
        R"("ship": {"position": [0, -1, 10], "courseEnd": -5, "speed": 3, "size": [2, 5], "passage": true},
           "vehicles": [{"kind": "train", "position": [-6, 0], "mass": 2000, "carriages": 3,
                         "carriageMass": 900, "comShift": 0.5}])");
    std::string error;
    auto s = LoadStageFile(Write("ship.json", withShip), error);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->ship.present);
    // Exact comparison works because these numbers, 0.5 included, have exact binary forms.
    EXPECT_EQ(s->ship.position, Vec3(0, -1, 10));
    EXPECT_EQ(s->ship.courseEnd, -5);
    EXPECT_EQ(s->ship.speed, 3);
    EXPECT_EQ(s->ship.size, Vec2(2, 5));
    EXPECT_TRUE(s->ship.passage);
    ASSERT_EQ(s->vehicles.size(), 1u);
    EXPECT_EQ(s->vehicles[0].kind, "train");
    EXPECT_EQ(s->vehicles[0].carriages, 3);
    EXPECT_EQ(s->vehicles[0].carriageMass, 900);
    EXPECT_EQ(s->vehicles[0].comShift, 0.5f);
    auto none = LoadStageFile(Write("noship.json", ValidStage()), error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->ship.present);

    // Changes one piece of the stage with the ship. The pattern must occur in it, and the first
    // match is the one replaced.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string j = withShip;
        j.replace(j.find(from), from.size(), to);
        return j;
    };
    // The ship has to move, so a speed of 0 is refused as well as an enormous one. Its course may
    // not end at 10.5 when it starts at 10 on the same axis, while -5 loads. The size fails both
    // for a negative side and for a missing number. Nine carriages and a wagon mass of 0 are out
    // of range, and "tram" is no known kind.
    const FileCase cases[] = {
        {"speed", with("\"speed\": 3", "\"speed\": 0"), "ship.speed"},
        {"fast", with("\"speed\": 3", "\"speed\": 1e30"), "ship.speed"},
        {"far", with("[0, -1, 10]", "[0, -1, 1e9]"), "ship.position"},
        {"course", with("\"courseEnd\": -5", "\"courseEnd\": 10.5"), "ship.courseEnd"},
        {"size", with("[2, 5]", "[2, -1]"), "ship.size"},
        {"shape", with("[2, 5]", "[2]"), "ship.size"},
        {"carriages", with("\"carriages\": 3", "\"carriages\": 9"), "vehicles[0].carriages"},
        {"wagonmass", with("\"carriageMass\": 900", "\"carriageMass\": 0"), "vehicles[0].carriageMass"},
        {"kind", with("\"train\"", "\"tram\""), "vehicles[0].kind"},
        {"comshift", with("\"comShift\": 0.5", "\"comShift\": 5"), "vehicles[0].comShift"},
    };
    for (const auto& c : cases) {
        auto path = Write(std::string(c.name) + ".json", c.json);
        EXPECT_FALSE(LoadStageFile(path, error)) << c.name;
        EXPECT_NE(error.find(path.string()), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.expectedFragment), std::string::npos) << c.name << ": " << error;
    }
}

TEST(StageFilesShipped, EveryTestStageOfTheMovingPartsLoads) {
    // Unlike the loop over the shipped stages, this one does not filter by extension, so anything
    // placed in the folder has to load as a stage.
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SPANWRIGHT_SOURCE_DIR) /
                                                           "tests" / "data" / "stages")) {
        std::string error;
        EXPECT_TRUE(LoadStageFile(entry.path(), error)) << error;
    }
}

}  // namespace

// The first stage's guide, as shipped: numbered steps a new player follows from the material
// panel to the traffic.
TEST(StageFilesShipped, FirstStageGuideLeadsFromMaterialsToTraffic) {
    test::Harness h;
    std::string error;
    auto s = LoadStage("1A", error);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->isMap1);
    // front() and back() below are undefined on an empty list, so the test must stop here if the
    // guide is missing.
    ASSERT_GE(s->guide.size(), 5u);
    // The guide opens with a step that waits for Next, so it can be read before anything has to be
    // done, and it closes on the Run control, which starts the traffic.
    EXPECT_EQ(s->guide.front().until, GuideStep::Until::Next);
    EXPECT_EQ(s->guide.back().control, "Run");
    // The two flags gather over all steps, so road and steel1 may be drawn in different steps and
    // in either order.
    bool deck = false, truss = false;
    for (const GuideStep& g : s->guide)
        for (const StageBeam& b : g.draw) {
            deck = deck || b.material == "road";
            truss = truss || b.material == "steel1";
        }
    EXPECT_TRUE(deck && truss);
}

TEST_F(StageFiles, GuideStepsAreReadAndRangeChecked) {
    // Inserts the guide before the anchors of the valid stage. The text passed in is the whole
    // JSON value, which lets a case give something other than a list.
    auto with = [](const std::string& guide) {
        return ValidStage("\"anchors\"", "\"guide\": " + guide + ", \"anchors\"");
    };
    {
        std::string error;
        // The four steps cover the four ways a step can end: Next, a named control, beams to draw,
        // and a number of beams. Nodes and point come on top of these and do not count as an
        // ending.
        auto s = LoadStageFile(Write("guide.json", with(R"([{"text": "Hello", "next": true},
                           {"text": "Open", "control": "Materials", "nodes": [[-1, 0], [-2, 0]]},
                           {"text": "Draw", "draw": [{"material": "road", "from": [-2, 0], "to": [-1, 0]}]},
                           {"text": "Free", "beams": 3, "point": [0.5, 1.5]}])")),
                               error);
        ASSERT_TRUE(s) << error;
        ASSERT_EQ(s->guide.size(), 4u);
        // The ending is not written as such in the file; it follows from the step having a control
        // field.
        EXPECT_EQ(s->guide[1].until, GuideStep::Until::Control);
        EXPECT_EQ(s->guide[1].nodes.size(), 2u);
        EXPECT_EQ(s->guide[2].draw.size(), 1u);
        EXPECT_EQ(s->guide[3].beams, 3);
        // The point is optional, so it has to be present before it is dereferenced on the next
        // line.
        ASSERT_TRUE(s->guide[3].point);
        EXPECT_FLOAT_EQ(s->guide[3].point->y, 1.5f);
    }
    // A step with no ending and a step with two are both refused with "exactly one of", and
    // "next": false does not count as an ending. Drawn beams must fit this stage: x = 9 is off the
    // grid, 0.5 falls between grid points, and -4 to 4 has both ends on the grid but is too long
    // for one drag. Cable is refused as a control and as a beam because the settings do not offer
    // it.
    const FileCase cases[] = {
        {"list", with(R"({"text": "x"})"), "'guide' must be a list"},
        {"text", with(R"([{"next": true}])"), "guide[0].text"},
        {"empty", with(R"([{"text": "", "next": true}])"), "guide[0].text"},
        {"none", with(R"([{"text": "x"}])"), "exactly one of"},
        {"two", with(R"([{"text": "x", "next": true, "beams": 2}])"), "exactly one of"},
        {"control", with(R"([{"text": "x", "control": "Quit"}])"), "guide[0].control"},
        {"offer", with(R"([{"text": "x", "control": "Material_cable"}])"), "does not offer"},
        {"drawoffer",
         with(R"([{"text": "x", "draw": [{"material": "cable", "from": [0, 0], "to": [1, 0]}]}])"),
         "guide[0].draw[0].material"},
        {"offgrid", with(R"([{"text": "x", "draw": [{"material": "road", "from": [0, 0], "to": [9, 0]}]}])"),
         "guide[0].draw[0].to"},
        {"half", with(R"([{"text": "x", "draw": [{"material": "road", "from": [0, 0], "to": [0.5, 0]}]}])"),
         "guide[0].draw[0].to"},
        {"long", with(R"([{"text": "x", "draw": [{"material": "road", "from": [-4, 0], "to": [4, 0]}]}])"),
         "one drag"},
        {"beams", with(R"([{"text": "x", "beams": 0}])"), "guide[0].beams"},
        {"node", with(R"([{"text": "x", "next": true, "nodes": [[1e30, 0]]}])"), "guide[0].nodes[0]"},
        {"point", with(R"([{"text": "x", "next": true, "point": [0, 1e9]}])"), "guide[0].point"},
        {"next", with(R"([{"text": "x", "next": false}])"), "guide[0].next"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto path = Write(std::string("g-") + c.name + ".json", c.json);
        EXPECT_FALSE(LoadStageFile(path, error)) << c.name;
        // Only the fragment is checked here, so each one has to be specific enough to tell its
        // fault from the others, most by naming the step's index and field.
        EXPECT_NE(error.find(c.expectedFragment), std::string::npos) << c.name << ": " << error;
    }
}
