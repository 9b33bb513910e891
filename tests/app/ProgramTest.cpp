// Runs the spanwright program as a player or a tool would and checks what it says and does.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

struct Result {
    int exitCode = -1;
    std::string out;  // stdout and stderr together
};

Result Spawn(const std::string& args, bool underXvfb = false, const std::string& screen = "1280x720x24") {
    std::string cmd;
    if (underXvfb) cmd = "xvfb-run -a -s \"-screen 0 " + screen + " -nolisten tcp\" ";
    cmd += std::string("\"") + SPANWRIGHT_BINARY + "\" " + args + " 2>&1";
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class Program : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    void SetUp() override {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("spanwright-app-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string DataDir() const { return "--data-dir \"" + dir.string() + "\""; }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        auto p = dir / name;
        std::ofstream(p) << text;
        return p;
    }
    static nlohmann::json LastJsonLine(const std::string& out) {
        auto end = out.find_last_of('}');
        auto start = out.rfind("\n{", end);
        start = start == std::string::npos ? out.find('{') : start + 1;
        return nlohmann::json::parse(out.substr(start, end - start + 1));
    }
};

TEST_F(Program, HelpVersionAndBadOptions) {
    Result help = Spawn("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    EXPECT_NE(help.out.find("--data-dir"), std::string::npos);
    Result version = Spawn("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.out.find("spanwright "), std::string::npos);
    Result bad = Spawn("--no-such-option");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.out.find("Usage"), std::string::npos);
}

TEST_F(Program, HeadlessHintRunPrintsOneJsonLine) {
    Result r = Spawn("--headless --stage 1A --hint --run --seconds 20 " + DataDir());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto j = LastJsonLine(r.out);
    EXPECT_EQ(j["stage"], "1A");
    EXPECT_GT(j["beams"].get<int>(), 10);
    EXPECT_EQ(j["refused"], 0);
    EXPECT_GT(j["cost"].get<int>(), 0);
    EXPECT_GE(j["stars"].get<int>(), 2);
    EXPECT_TRUE(j.contains("outcome"));
    EXPECT_EQ(j["outcome"], "passed");
    EXPECT_LT(j["sim_seconds"].get<double>(), 20.0);
    EXPECT_EQ(j["vehicles"], 1);
    EXPECT_TRUE(j.contains("broken"));
    EXPECT_TRUE(j.contains("max_force"));
}

TEST_F(Program, BridgeFileIsBuiltByGesturesAndRefusalsCounted) {
    auto bridge = Write("b.json", R"({"beams": [
        {"material": "road", "from": [-4, 0], "to": [-3, 0]},
        {"material": "road", "from": [-3, 0], "to": [-3, 0]},
        {"material": "steel1", "from": [-4, 0], "to": [-3, 1]}]})");
    Result r = Spawn("--headless --stage 1A --bridge \"" + bridge.string() + "\" " + DataDir());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto j = LastJsonLine(r.out);
    EXPECT_EQ(j["beams"], 2);
    EXPECT_EQ(j["refused"], 1);  // the zero-length one
    EXPECT_EQ(j["cost"], 241);   // 100 + 100 x 1.414
}

TEST_F(Program, BadInputExitsTwoNamingTheFile) {
    auto badBridge = Write("bad.json", R"({"beams": [{"material": "wood", "from": [0, 0], "to": [1, 0]}]})");
    auto badStage = Write("stage.json", R"({"code": "1A"})");
    struct Case {
        std::string args, fragment;
    };
    for (const Case& c :
         {Case{"--headless --stage 1A --bridge \"" + badBridge.string() + "\"", badBridge.string()},
          Case{"--headless --stage \"" + badStage.string() + "\"", "settings"},
          Case{"--headless --stage 99Z", "99Z"},
          Case{"--headless --stage 1A --bridge /no/such/file.json", "/no/such/file.json"}}) {
        Result r = Spawn(c.args + " " + DataDir());
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.fragment), std::string::npos) << r.out;
    }
}

TEST_F(Program, BrokenSettingsFileIsMovedAsideAndTheGameRuns) {
    Write("settings.db", "this is not a settings database");
    Result r = Spawn("--headless --stage 1A " + DataDir());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("settings.db"), std::string::npos) << r.out;
    bool movedAside = false;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find("settings.db.corrupt") == 0) movedAside = true;
    EXPECT_TRUE(movedAside);
}

TEST_F(Program, WithoutADisplayTheWindowSaysSoAndExitsTwo) {
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY \"" + std::string(SPANWRIGHT_BINARY) + "\" " +
                      DataDir() + " >" + (dir / "out.txt").string() + " 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream in(dir / "out.txt");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("no display"), std::string::npos) << text;
}

// The window under a virtual display: the stage with its hint bridge drawn is not a blank picture.
TEST_F(Program, ScreenshotOfAStageUnderVirtualDisplayIsNotBlank) {
    auto png = dir / "shot.png";
    Result r =
        Spawn("--stage 1A --hint --screenshot \"" + png.string() + "\" --frames 130 " + DataDir(), true);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(png.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // Count colours far from the corner (sky) colour, and distinct colour buckets.
    int differ = 0;
    std::array<bool, 512> buckets{};
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = px + i * 3;
        if (std::abs(p[0] - px[(w * 200) * 3]) + std::abs(p[1] - px[(w * 200) * 3 + 1]) +
                std::abs(p[2] - px[(w * 200) * 3 + 2]) >
            40)
            ++differ;
        buckets[(p[0] >> 5) * 64 + (p[1] >> 5) * 8 + (p[2] >> 5)] = true;
    }
    stbi_image_free(px);
    int distinct = 0;
    for (bool b : buckets) distinct += b;
    EXPECT_GT(differ, w * h / 8);
    EXPECT_GT(distinct, 8);
}

// Each of the sixteen looks renders in the window: a full picture of many colours, in building
// and in a run (a small stage of each map's look).
class ThemeLook : public Program, public ::testing::WithParamInterface<int> {};

TEST_P(ThemeLook, RendersInTheWindow) {
    char stage[96];
    std::snprintf(stage, sizeof stage, "%s/tests/data/themes/theme%02d.json", SPANWRIGHT_SOURCE_DIR,
                  GetParam());
    auto empty = Write("empty.json", R"({"beams": []})");
    // Building with the hint bridge being drawn; then a run of the bare stage once its view is up.
    const std::string phases[] = {"--hint --frames 40",
                                  "--bridge \"" + empty.string() + "\" --run --frames 110"};
    for (const std::string& phase : phases) {
        SCOPED_TRACE(phase);
        auto png = dir / "theme.png";
        Result r = Spawn(std::string("--stage \"") + stage + "\" " + phase + " --screenshot \"" +
                             png.string() + "\" " + DataDir(),
                         true);
        ASSERT_EQ(r.exitCode, 0) << r.out;
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(png.string().c_str(), &w, &h, &n, 3);
        ASSERT_NE(px, nullptr);
        EXPECT_EQ(w, 1280);
        EXPECT_EQ(h, 720);
        std::array<int, 512> buckets{};
        for (int i = 0; i < w * h; ++i) {
            const unsigned char* p = px + i * 3;
            buckets[(p[0] >> 5) * 64 + (p[1] >> 5) * 8 + (p[2] >> 5)]++;
        }
        stbi_image_free(px);
        int distinct = 0, largest = 0;
        for (int b : buckets) {
            distinct += b > 0;
            largest = std::max(largest, b);
        }
        EXPECT_GT(distinct, 30) << "more than a few colours";
        EXPECT_LT(largest, w * h / 2) << "not one colour over half the picture";
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, ThemeLook, ::testing::Range(1, 17));

}  // namespace

namespace {

// Every stage of map 1: its hint bridge passes, and with no bridge the traffic falls.
class MapOne : public Program, public ::testing::WithParamInterface<const char*> {};

TEST_P(MapOne, HintPassesAndNoBridgeFails) {
    Result hint = Spawn(std::string("--headless --stage ") + GetParam() + " --hint --run " + DataDir());
    EXPECT_EQ(hint.exitCode, 0) << hint.out;
    auto j = LastJsonLine(hint.out);
    EXPECT_EQ(j["outcome"], "passed");
    EXPECT_EQ(j["refused"], 0);
    EXPECT_GE(j["stars"].get<int>(), 2);
    Result none = Spawn(std::string("--headless --stage ") + GetParam() + " --run " + DataDir());
    EXPECT_EQ(none.exitCode, 1) << none.out;
    EXPECT_EQ(LastJsonLine(none.out)["outcome"], "failed");
}

INSTANTIATE_TEST_SUITE_P(Stages, MapOne, ::testing::Values("1A", "1B", "1C", "1D", "1E", "1F", "1G", "1H"));

TEST_F(Program, SameStageAndBridgeGiveTheSameResultEveryRun) {
    auto first = Spawn("--headless --stage 1D --hint --run " + DataDir());
    auto second = Spawn("--headless --stage 1D --hint --run " + DataDir());
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_EQ(LastJsonLine(first.out), LastJsonLine(second.out));
}

}  // namespace

namespace {

// The first stage's limits: its truss holds the car, a bare deck breaks under it.
TEST_F(Program, ABareDeckBreaksOnTheFirstStage) {
    std::string beams;
    for (int x = -4; x < 4; ++x)
        beams += std::string(beams.empty() ? "" : ",") + "{\"material\": \"road\", \"from\": [" +
                 std::to_string(x) + ", 0], \"to\": [" + std::to_string(x + 1) + ", 0]}";
    auto deck = Write("deck.json", "{\"beams\": [" + beams + "]}");
    Result r = Spawn("--headless --stage 1A --bridge \"" + deck.string() + "\" --run " + DataDir());
    EXPECT_EQ(r.exitCode, 1) << r.out;
    auto j = LastJsonLine(r.out);
    EXPECT_EQ(j["beams"], 8);
    EXPECT_EQ(j["outcome"], "failed");
    EXPECT_GE(j["broken"].get<int>(), 1);
}

}  // namespace

namespace {

// Inputs that crashed, froze or misreported before their numbers were checked (and what a
// fuzzer found since), replayed through the program: each is refused with exit code 2 and a
// message naming the file, the field and the allowed range.
struct BadInput {
    const char* file;  // in tests/content/bad-inputs
    const char* field;
    const char* range;
};

const BadInput kBadInputs[] = {
    {"stage-anchor-1e39.json", "'anchors[0]'", "from -1000 to 1000"},
    {"stage-hint-point-1e19.json", "'hint.beams[0].from'", "from -1000 to 1000"},
    {"stage-build-area-3e38.json", "'buildAreas[0].max'", "from -1000 to 1000"},
    {"stage-fall-depth-3e38.json", "'fallDepth'", "from -1000 to 1000"},
    {"stage-vehicle-mass-1e39.json", "'vehicles[0].mass'", "above 0 and at most 1e6"},
    {"stage-vehicle-torque-1e39.json", "'vehicles[0].torque'", "from 0 to 1e6"},
    {"stage-node-mass-1e39.json", "'settings.Mass_SnapPoints'", "above 0 and at most 1e6"},
    {"stage-terrain-height-1.8e19.json", "'terrain.heights[20]'", "from -1000 to 1000"},
    {"stage-terrain-spacing-0.json", "'terrain.separation'", "column spacing from 0.1 to 100"},
    {"stage-score-reference-1e30.json", "'settings.InputScore'", "above 0 and at most 1e6"},
    {"stage-finish-1e30.json", "'finish'", "from -1000 to 1000"},
    {"stage-no-build-areas.json", "'buildAreas'", "at least one build area"},
    {"stage-camera-fov-0.json", "'camera.fieldOfView'", "from 10 to 120"},
    {"stage-camera-fov-180.json", "'camera.fieldOfView'", "from 10 to 120"},
    {"stage-grid-width-wraps.json", "'grid.width'", "from 0 to 60"},
    {"bridge-point-1e19.json", "'beams[0].from'", "from -1000 to 1000"},
    {"bridge-point-1e39.json", "'beams[0].to'", "from -1000 to 1000"},
    {"bridge-unlock-1e19.json", "'unlock[0]'", "from -1000 to 1000"},
};

std::filesystem::path BadInputsDir() {
    return std::filesystem::path(SPANWRIGHT_SOURCE_DIR) / "tests" / "content" / "bad-inputs";
}

TEST_F(Program, EveryKeptBadInputIsRefusedNamingFileFieldAndRange) {
    std::set<std::string> listed;
    for (const BadInput& c : kBadInputs) {
        listed.insert(c.file);
        const std::string file = (BadInputsDir() / c.file).string();
        const bool bridge = std::string(c.file).rfind("bridge-", 0) == 0;
        // The run is asked for too, so an input that slips through shows as a crash or a result.
        const std::string args =
            bridge ? "--stage 1A --bridge \"" + file + "\"" : "--stage \"" + file + "\" --hint";
        Result r = Spawn("--headless " + args + " --run --seconds 2 " + DataDir());
        EXPECT_EQ(r.exitCode, 2) << c.file << "\n" << r.out;
        EXPECT_NE(r.out.find(file), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(std::string("field ") + c.field), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.range), std::string::npos) << r.out;
    }
    // A file added to the folder without a row here would never be replayed.
    for (auto& e : std::filesystem::directory_iterator(BadInputsDir()))
        EXPECT_TRUE(listed.count(e.path().filename().string())) << e.path().filename() << " has no row";
}

TEST_F(Program, NumericOptionsOutsideTheirRangeExitTwoNamingTheOption) {
    struct Case {
        const char *args, *option, *range;
    };
    const char* seconds = "from 0.02 to 3600";
    for (const Case& c :
         {Case{"--seconds nan", "--seconds", seconds}, Case{"--seconds 1e30", "--seconds", seconds},
          Case{"--seconds inf", "--seconds", seconds}, Case{"--seconds 0.01", "--seconds", seconds},
          Case{"--seconds -5", "--seconds", seconds},
          Case{"--frame-rate nan", "--frame-rate", "from 1 to 1000"},
          Case{"--frame-rate 0", "--frame-rate", "from 1 to 1000"},
          Case{"--frames 0", "--frames", "from 1 to 100000"},
          Case{"--frames 2.5", "--frames", "from 1 to 100000"},
          Case{"--device-memory nan", "--device-memory", "from 1 to 16777216"},
          Case{"--device-memory 0", "--device-memory", "from 1 to 16777216"}}) {
        Result r = Spawn(std::string("--headless --stage 1A --hint --run ") + c.args + " " + DataDir());
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(std::string(c.option) + ": must be"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.range), std::string::npos) << r.out;
    }
    // One physics step is the shortest run, and it is simulated.
    Result one = Spawn("--headless --stage 1A --hint --run --seconds 0.02 " + DataDir());
    EXPECT_EQ(one.exitCode, 1) << one.out;
    auto j = LastJsonLine(one.out);
    EXPECT_EQ(j["outcome"], "timeout");
    EXPECT_DOUBLE_EQ(j["sim_seconds"].get<double>(), 0.02);
}

}  // namespace

namespace {
// Pixels of the first stage's red car in a picture.
int CarPixels(const std::filesystem::path& png, int& w, int& h) {
    int n = 0;
    unsigned char* px = stbi_load(png.string().c_str(), &w, &h, &n, 3);
    if (!px) return -1;
    int red = 0;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = px + i * 3;
        if (p[0] > 140 && p[1] < 80 && p[2] < 80) ++red;
    }
    stbi_image_free(px);
    return red;
}

// The window at the sizes a player may have, landscape, wide and an upright phone: the building
// view and the test view both show the car waiting on its platform by the gap.
TEST_F(Program, BothViewsShowTheCarAtEveryWindowSize) {
    auto empty = Write("empty.json", R"({"beams": []})");
    for (const char* size : {"1280x720", "1920x1080", "800x600", "2560x1080", "540x1170"}) {
        const std::string common = std::string("--stage 1A --window-size ") + size + " " + DataDir();
        auto building = dir / "building.png", test = dir / "test.png";
        Result b =
            Spawn(common + " --screenshot \"" + building.string() + "\" --frames 5", true, "2560x1440x24");
        ASSERT_EQ(b.exitCode, 0) << b.out;
        // The test view: the run-start clip (0.5 s) and the flight (about a second) at 60 frames a second.
        Result t = Spawn(common + " --bridge \"" + empty.string() + "\" --run --screenshot \"" +
                             test.string() + "\" --frames 110",
                         true, "2560x1440x24");
        ASSERT_EQ(t.exitCode, 0) << t.out;
        for (const auto& png : {building, test}) {
            int w = 0, h = 0;
            const int car = CarPixels(png, w, h);
            EXPECT_EQ(std::to_string(w) + "x" + std::to_string(h), size) << png.filename();
            EXPECT_GT(car, 150) << size << " " << png.filename() << ": the car is in view";
        }
    }
}

TEST_F(Program, BadWindowSizesExitTwo) {
    for (const char* size : {"big", "1280", "1280x", "x720", "100x100", "1280x99999", "-5x700"}) {
        Result r = Spawn(std::string("--stage 1A --window-size ") + size + " " + DataDir());
        EXPECT_EQ(r.exitCode, 2) << size << "\n" << r.out;
        EXPECT_NE(r.out.find("window-size"), std::string::npos) << r.out;
    }
}

// Six copies started together on a data folder that has no settings yet: one of them creates
// the store, the others find it theirs; none moves it aside or falls back to memory.
TEST_F(Program, CopiesStartedTogetherShareOneNewSettingsFile) {
    constexpr int kRounds = 30;
    constexpr int kCopies = 6;
    int roundsWithAStrayFile = 0;
    int copiesThatComplained = 0;
    for (int r = 0; r < kRounds; ++r) {
        const auto round = dir / ("round" + std::to_string(r));
        const auto data = round / "data";
        std::filesystem::create_directories(round);
        std::string cmd = "for i in $(seq " + std::to_string(kCopies) + "); do \"" + SPANWRIGHT_BINARY +
                          "\" --headless --stage 1A --data-dir \"" + data.string() + "\" >\"" +
                          round.string() + "/out$i\" 2>&1 & done; wait";
        ASSERT_EQ(std::system(cmd.c_str()), 0);

        // SQLite may leave its -wal and -shm beside the store when the last copies close at the same
        // moment (the next open replays them); anything else is a file moved aside or a stray.
        std::vector<std::string> names;
        bool stray = false, store = false;
        for (auto& e : std::filesystem::directory_iterator(data)) {
            const std::string name = e.path().filename().string();
            names.push_back(name);
            if (name == "settings.db")
                store = true;
            else if (name != "settings.db-wal" && name != "settings.db-shm")
                stray = true;
        }
        if (stray || !store) {
            ++roundsWithAStrayFile;
            ADD_FAILURE() << "round " << r << " left " << ::testing::PrintToString(names);
        }
        for (int i = 1; i <= kCopies; ++i) {
            std::ifstream in(round / ("out" + std::to_string(i)));
            std::string text((std::istreambuf_iterator<char>(in)), {});
            if (text.find("\"stage\":\"1A\"") == std::string::npos ||
                text.find("Settings") != std::string::npos) {
                ++copiesThatComplained;
                ADD_FAILURE() << "round " << r << ", copy " << i << ":\n" << text;
            }
        }
        // One more copy alone opens the store as its own and, closing last, folds the journal in;
        // the file that stays is a settings store whose header carries the game's application id.
        const std::string after = "\"" + std::string(SPANWRIGHT_BINARY) +
                                  "\" --headless --stage 1A --data-dir \"" + data.string() + "\" >\"" +
                                  round.string() + "/after\" 2>&1";
        ASSERT_EQ(std::system(after.c_str()), 0);
        std::vector<std::string> left;
        for (auto& e : std::filesystem::directory_iterator(data))
            left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"settings.db"}) << "round " << r;
        std::ifstream db(data / "settings.db", std::ios::binary);
        std::string header(100, '\0');
        db.read(header.data(), 100);
        EXPECT_EQ(header.substr(0, 16), std::string("SQLite format 3\0", 16)) << "round " << r;
        EXPECT_EQ(header.substr(68, 4), "SWPR") << "round " << r;
    }
    EXPECT_EQ(roundsWithAStrayFile, 0);
    EXPECT_EQ(copiesThatComplained, 0);
}

}  // namespace
