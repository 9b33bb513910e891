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
        {"score", ValidStage("\"AutoScore\": true, \"InputScore\": 1000", "\"AutoScore\": false"),
         "settings.MaxScore"},
        {"json", "{\"code\": ", "not valid JSON"},
        {"theme-low", ValidStage("\"grid\"", "\"theme\": 0, \"grid\""), "'theme'"},
        {"theme-high", ValidStage("\"grid\"", "\"theme\": 17, \"grid\""), "'theme'"},
        {"theme-name", ValidStage("\"grid\"", "\"theme\": \"canyon\", \"grid\""), "'theme'"},
        {"theme-fraction", ValidStage("\"grid\"", "\"theme\": 2.5, \"grid\""), "'theme'"},
        // The default valley runs from -1 to 3: water must lie between.
        {"water-low", ValidStage("\"grid\"", "\"water\": -1, \"grid\""), "'water'"},
        {"water-high", ValidStage("\"grid\"", "\"water\": 3.5, \"grid\""), "'water'"},
        {"water-flood", ValidStage("\"grid\"", "\"water\": 1e30, \"grid\""), "'water'"},
        {"water-text", ValidStage("\"grid\"", "\"water\": \"deep\", \"grid\""), "'water'"},
        {"vehicle-kind",
         ValidStage("\"grid\"",
                    "\"vehicles\": [{\"kind\": \"bus\", \"position\": [0, 0], \"mass\": 1}], \"grid\""),
         "vehicles[0].kind"},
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

// A stage may borrow another map's look and have water in its gap; a van is a vehicle.
TEST_F(StageFiles, ThemeWaterAndVanLoad) {
    std::string error;
    auto s = LoadStageFile(
        Write("look.json",
              ValidStage(
                  "\"grid\"",
                  "\"theme\": 12, \"water\": 0.5, \"vehicles\": [{\"kind\": \"van\", \"position\": [-6, 3], "
                  "\"mass\": 900}], \"grid\"")),
        error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->theme, 12);
    EXPECT_TRUE(s->water);
    EXPECT_FLOAT_EQ(s->waterLevel, 0.5f);
    ASSERT_EQ(s->vehicles.size(), 1u);
    EXPECT_EQ(s->vehicles[0].kind, "van");
    auto plain = LoadStageFile(Write("plain.json", ValidStage()), error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->theme, 0);
    EXPECT_FALSE(plain->water);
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
