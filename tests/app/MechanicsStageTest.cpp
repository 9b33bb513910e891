// The test stages of the moving parts, each through the headless command as a player's bridge
// would go: its hint bridge passes, a bare or weakened bridge fails, and a run gives the same
// JSON every time and at any frame rate.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

namespace {

const std::filesystem::path kData = std::filesystem::path(SPANWRIGHT_SOURCE_DIR) / "tests" / "data";

struct Outcome {
    int exitCode = -1;
    nlohmann::json json;
    std::string out;
};

class Mechanics : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    void SetUp() override {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("spanwright-mech-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    Outcome Headless(const std::string& stage, const std::string& bridgeArgs, const std::string& extra = "") {
        return HeadlessAt(kData / "stages" / (stage + ".json"), bridgeArgs, extra);
    }
    Outcome HeadlessAt(const std::filesystem::path& file, const std::string& bridgeArgs,
                       const std::string& extra = "") {
        std::string cmd = std::string("\"") + SPANWRIGHT_BINARY + "\" --headless --run --stage \"" +
                          file.string() + "\" " + bridgeArgs + " " + extra + " --data-dir \"" + dir.string() +
                          "\" 2>&1";
        Outcome r;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        std::array<char, 4096> buf{};
        while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
        int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        auto start = r.out.rfind("\n{");
        start = start == std::string::npos ? r.out.find('{') : start + 1;
        if (start != std::string::npos) r.json = nlohmann::json::parse(r.out.substr(start), nullptr, false);
        return r;
    }
    static std::string Bridge(const std::string& name) {
        return "--bridge \"" + (kData / "bridges" / (name + ".json")).string() + "\"";
    }
};

struct StageCase {
    const char* stage;
    const char* weakBridge;
    const char* ship;      // the ship's course with the hint bridge
    const char* weakShip;  // ... and with the weakened one
    const char* peakKey;   // the new material the stage is about
};

void PrintTo(const StageCase& c, std::ostream* os) {
    *os << c.stage;
}

class MechanicsStage : public Mechanics, public ::testing::WithParamInterface<StageCase> {};

TEST_P(MechanicsStage, TheHintPassesAndTheWeakenedBridgeFails) {
    const StageCase& c = GetParam();
    Outcome hint = Headless(c.stage, "--hint");
    ASSERT_EQ(hint.exitCode, 0) << hint.out;
    EXPECT_EQ(hint.json["outcome"], "passed");
    EXPECT_EQ(hint.json["refused"], 0);
    EXPECT_EQ(hint.json["broken"], 0);
    EXPECT_EQ(hint.json["ship"], c.ship);
    if (*c.peakKey) {
        EXPECT_GT(hint.json["max_force"][c.peakKey].get<float>(), 0) << c.peakKey;
    }

    Outcome weak = Headless(c.stage, Bridge(c.weakBridge));
    EXPECT_EQ(weak.exitCode, 1) << weak.out;
    EXPECT_EQ(weak.json["outcome"], "failed");
    EXPECT_EQ(weak.json["ship"], c.weakShip);
}

TEST_P(MechanicsStage, ARunGivesTheSameJsonEveryTimeAndAtAnyFrameRate) {
    const StageCase& c = GetParam();
    Outcome first = Headless(c.stage, "--hint");
    Outcome again = Headless(c.stage, "--hint");
    Outcome slow = Headless(c.stage, "--hint", "--frame-rate 30");
    Outcome fast = Headless(c.stage, "--hint", "--frame-rate 144");
    ASSERT_TRUE(first.json.is_object()) << first.out;
    EXPECT_EQ(first.json, again.json);
    EXPECT_EQ(first.json, slow.json);
    EXPECT_EQ(first.json, fast.json);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, MechanicsStage,
    ::testing::Values(StageCase{"cable-stayed", "cable-stayed-too-few-cables", "none", "none", "cable"},
                      StageCase{"drawbridge", "drawbridge-rams-too-short", "passed", "blocked", "hydraulic"},
                      StageCase{"split-point", "split-point-not-split", "passed", "blocked",
                                "reversed-hydraulic"},
                      StageCase{"train", "train-mild-steel", "none", "none", "steel2"}),
    [](const ::testing::TestParamInfo<StageCase>& info) {
        std::string name = info.param.stage;
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

TEST_F(Mechanics, ABareDeckFailsWhereCablesWereNeeded) {
    // Only the towers and the deck: the deck hangs from nothing.
    std::filesystem::path bridge = dir / "bare.json";
    nlohmann::json stage = nlohmann::json::parse(std::ifstream(kData / "stages" / "cable-stayed.json"));
    nlohmann::json beams = nlohmann::json::array();
    for (auto& b : stage["hint"]["beams"])
        if (b["material"] != "cable") beams.push_back(b);
    std::ofstream(bridge) << nlohmann::json{{"beams", beams}}.dump();
    Outcome r = Headless("cable-stayed", "--bridge \"" + bridge.string() + "\"");
    EXPECT_EQ(r.json["outcome"], "failed") << r.out;
    EXPECT_GT(r.json["broken"].get<int>(), 0);
    EXPECT_EQ(r.json["max_force"]["cable"], 0);
}

TEST_F(Mechanics, ABridgeThatStopsTheShipDoesNotPassWithoutRams) {
    // The drawbridge with steel for its rams: nothing opens and the ship runs into it.
    Outcome r = Headless("drawbridge", "--hint", "--without hydraulic");
    EXPECT_EQ(r.json["ship"], "blocked") << r.out;
    EXPECT_EQ(r.json["outcome"], "failed");
    EXPECT_EQ(r.exitCode, 1);
}

TEST_F(Mechanics, ALimitJustAboveTheReportedPeakHolds) {
    // The reversed rams jerk in the run's first step: the peak must count every sub-step, or a
    // limit set from it breaks where the report said it would hold.
    Outcome strong = Headless("split-point", "--hint");
    ASSERT_EQ(strong.json["outcome"], "passed") << strong.out;
    const float peak = strong.json["max_force"]["reversed-hydraulic"].get<float>();
    ASSERT_GT(peak, 0);
    nlohmann::json stage = nlohmann::json::parse(std::ifstream(kData / "stages" / "split-point.json"));
    stage["settings"]["RevMaxPowerHydro"] = peak * 1.02f;
    const std::filesystem::path file = dir / "split-point-tight.json";
    std::ofstream(file) << stage.dump();
    Outcome tight = HeadlessAt(file, "--hint");
    EXPECT_EQ(tight.json["outcome"], "passed") << tight.out;
    EXPECT_EQ(tight.json["broken"], 0);
}

}  // namespace
