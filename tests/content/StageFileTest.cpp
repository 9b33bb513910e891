#include <gtest/gtest.h>

#include <fstream>

#include "Harness.h"
#include "content/StageData.h"

using namespace sw;

namespace {

struct FileCase {
    const char* name;
    std::string json;
    std::string expectedFragment;
};

std::string ValidStage(const std::string& replaceFrom = "", const std::string& replaceTo = "") {
    std::string s = R"({"code": "2C", "settings": {"MaxPowerRoad": 1000, "MaxPowerBeam1": 2000,
        "MassPoint_OnJointBeams": 2, "Mass_SnapPoints": 10, "AutoScore": true, "InputScore": 1000},
        "grid": {"width": 4, "height": 2}, "anchors": [[-2, 0], [2, 0]]})";
    if (!replaceFrom.empty()) s.replace(s.find(replaceFrom), replaceFrom.size(), replaceTo);
    return s;
}

class StageFiles : public ::testing::Test {
protected:
    test::Harness h;
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        auto p = h.TempDir() / name;
        std::ofstream(p) << text;
        return p;
    }
};

TEST_F(StageFiles, ValidFileLoadsWithDefaultsAndMapFromCode) {
    std::string error;
    auto s = LoadStageFile(Write("ok.json", ValidStage()), error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->code, "2C");
    EXPECT_EQ(s->map, 2);
    EXPECT_EQ(s->MaxPowerBeam2, 2000);  // defaults to steel 1
    EXPECT_EQ(s->anchors.size(), 2u);
    EXPECT_TRUE(s->terrainHeights.empty());
}

TEST_F(StageFiles, FaultsNameTheFileAndTheField) {
    const FileCase cases[] = {
        {"missing", ValidStage("\"MaxPowerRoad\": 1000, ", ""), "settings.MaxPowerRoad"},
        {"type", ValidStage("\"width\": 4", "\"width\": \"four\""), "grid.width"},
        {"code", ValidStage("\"2C\"", "\"17A\""), "'code'"},
        {"letter", ValidStage("\"2C\"", "\"2J\""), "'code'"},
        {"point", ValidStage("[-2, 0]", "[-2]"), "anchors[0]"},
        {"score", ValidStage("\"AutoScore\": true, \"InputScore\": 1000", "\"AutoScore\": false"), "settings.MaxScore"},
        {"json", "{\"code\": ", "not valid JSON"},
        {"top", "[1, 2]", "object at the top"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto path = Write(std::string(c.name) + ".json", c.json);
        EXPECT_FALSE(LoadStageFile(path, error)) << c.name;
        EXPECT_NE(error.find(path.string()), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.expectedFragment), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(StageFiles, StageCodes) {
    struct Code {
        const char* code;
        bool ok;
        int map;
        int letter;
    };
    for (Code c : {Code{"1A", true, 1, 0}, Code{"16H", true, 16, 7}, Code{"12C", true, 12, 2}, Code{"0A", false, 0, 0},
                   Code{"17A", false, 0, 0}, Code{"1I", false, 0, 0}, Code{"01A", false, 0, 0}, Code{"A1", false, 0, 0},
                   Code{"1a", false, 0, 0}, Code{"", false, 0, 0}}) {
        int map = 0, letter = 0;
        EXPECT_EQ(ParseStageCode(c.code, map, letter), c.ok) << c.code;
        if (c.ok) {
            EXPECT_EQ(map, c.map) << c.code;
            EXPECT_EQ(letter, c.letter) << c.code;
        }
    }
    std::string error;
    EXPECT_FALSE(LoadStage("nonsense", error));
    EXPECT_NE(error.find("nonsense"), std::string::npos);
}

TEST_F(StageFiles, BridgeFileFaults) {
    std::string error;
    auto ok = LoadBridgeFile(Write("b.json", R"({"beams": [{"material": "steel2", "from": [0, 0], "to": [1, 1]}],
                                                 "unlock": [[0, 1]]})"),
                             error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->beams.size(), 1u);
    EXPECT_EQ(ok->unlock.size(), 1u);
    const FileCase cases[] = {
        {"nobeams", "{}", "'beams'"},
        {"material", R"({"beams": [{"material": "wood", "from": [0, 0], "to": [1, 1]}]})", "beams[0].material"},
        {"point", R"({"beams": [{"material": "road", "from": [0, "x"], "to": [1, 1]}]})", "beams[0].from"},
    };
    for (const auto& c : cases) {
        auto path = Write(std::string(c.name) + ".json", c.json);
        EXPECT_FALSE(LoadBridgeFile(path, error)) << c.name;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.expectedFragment), std::string::npos) << c.name << ": " << error;
    }
}

std::string Replaced(std::string s, const std::string& from, const std::string& to) {
    return s.replace(s.find(from), from.size(), to);
}

TEST_F(StageFiles, ParBridgeAndTheMaterialsItNeeds) {
    // The valid stage, offering steel grade 2 and cables, with a hint, a par and `needs`.
    const std::string offering = Replaced(ValidStage(), "\"InputScore\": 1000",
                                          "\"InputScore\": 1000, \"Beam2Map\": true, \"CableMap\": true");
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
    EXPECT_TRUE(s->hasHint && s->hasPar);
    ASSERT_EQ(s->parBridge.beams.size(), 1u);
    EXPECT_EQ(s->parBridge.beams[0].material, "steel2");
    EXPECT_TRUE(s->parBridge.fromHint) << "the stage's own bridge earns no progress";
    EXPECT_EQ(s->needs, (std::vector<std::string>{"steel2", "cable"}));

    auto plain = LoadStageFile(Write("plain.json", ValidStage()), error);
    ASSERT_TRUE(plain) << error;
    EXPECT_FALSE(plain->hasHint || plain->hasPar);
    EXPECT_TRUE(plain->needs.empty());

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

TEST(StageFilesShipped, EveryShippedStageLoads) {
    for (auto& entry : std::filesystem::directory_iterator(StagesDir())) {
        if (entry.path().extension() != ".json") continue;
        std::string error;
        auto s = LoadStageFile(entry.path(), error);
        EXPECT_TRUE(s) << error;
        if (s) {
            EXPECT_EQ(s->code + ".json", entry.path().filename().string());
        }
    }
}

}  // namespace

namespace {

// The ship's course and a train's wagons: read with their defaults, every number range-checked.
TEST_F(StageFiles, ShipCourseAndTrainFieldsAreReadAndRangeChecked) {
    const std::string withShip = ValidStage(
        "\"anchors\"", R"("ship": {"position": [0, -1, 10], "courseEnd": -5, "speed": 3, "size": [2, 5],
                                    "passage": true},
                                   "vehicles": [{"kind": "train", "position": [-6, 0], "mass": 2000, "carriages": 3,
                                                 "carriageMass": 900, "comShift": 0.5}],
                                   "anchors")");
    std::string error;
    auto s = LoadStageFile(Write("ship.json", withShip), error);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->ship.present);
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

    auto with = [&](const std::string& from, const std::string& to) {
        std::string j = withShip;
        j.replace(j.find(from), from.size(), to);
        return j;
    };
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
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SPANWRIGHT_SOURCE_DIR) /
                                                           "tests" / "data" / "stages")) {
        std::string error;
        EXPECT_TRUE(LoadStageFile(entry.path(), error)) << error;
    }
}

}  // namespace
