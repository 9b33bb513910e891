// `spanwright verify` on small stages of its own (tests/app/verify-stages): one that behaves,
// and one each whose par earns two stars, whose plain deck holds, and whose par does not need
// the material it says it needs.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kStages = fs::path(SPANWRIGHT_SOURCE_DIR) / "tests" / "app" / "verify-stages";

// exitCode stays -1 when the shell could not be started or the program was ended by a signal, so
// neither case can pass for the 0, 1 or 2 that the tests expect.
struct Result {
    int exitCode = -1;
    std::string out;
};

Result Spawn(const std::string& args, const std::string& env = "") {
    // The environment assignment stands before the quoted program, so the shell sets it for this
    // one run and the test process keeps its own environment. Folding stderr into stdout puts
    // fault messages and the table into the one string the tests search.
    std::string cmd = env + (env.empty() ? "" : " ") + "\"" + SPANWRIGHT_BINARY + "\" " + args + " 2>&1";
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // The output is read to its end before pclose, since a child that fills the pipe would
    // otherwise wait for a reader or be cut off.
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    // pclose waits for the child and returns a wait status, not the exit code: an exit with 2 has
    // to be unpacked by WEXITSTATUS before it reads as 2.
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The quotes are part of the result, so a source folder with spaces in its path still reaches the
// program as one argument.
std::string Stage(const char* name) {
    return "\"" + (kStages / (std::string(name) + ".json")).string() + "\"";
}

// The table row of one stage: the line that starts with its code.
std::string Row(const std::string& out, const std::string& code) {
    std::istringstream lines(out);
    std::string line;
    // The blank after the code tells the table row "1A ..." from a fault line "1A: ...". With no
    // such row the empty string makes the caller's find fail and the test report it.
    while (std::getline(lines, line))
        if (line.rfind(code + " ", 0) == 0) return line;
    return "";
}

// Gives each test a folder of its own under a random name, so that runs side by side are unlikely
// to meet, and removes it with its contents afterwards. StagesHere is the assignment to hand to
// Spawn as its env.
class Verify : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("spanwright-verify-test-" + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string StagesHere() const { return "SPANWRIGHT_STAGES=\"" + dir.string() + "\""; }
};

TEST_F(Verify, SaysWhichStagesMisbehaveAndWhy) {
    Result r = Spawn("verify --jobs 2 " + Stage("good") + " " + Stage("par-two-stars") + " " +
                     Stage("deck-holds") + " " + Stage("needs-unneeded"));
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("stage  hint"), std::string::npos) << r.out;

    const std::string good = Row(r.out, "1A");
    // The first two results are passes and the last two failures: a well-behaved stage needs both,
    // so a "failed" here is no fault.
    EXPECT_NE(good.find("passed 2 stars  passed 3 stars  failed   failed"), std::string::npos) << good;
    EXPECT_NE(good.find(" ok"), std::string::npos) << good;
    const std::string dear = Row(r.out, "1B");
    EXPECT_NE(dear.find("passed 2 stars  passed 2 stars"), std::string::npos) << dear;
    EXPECT_NE(dear.find("FAULT"), std::string::npos) << dear;
    EXPECT_NE(Row(r.out, "3A").find("steel2 passed"), std::string::npos) << r.out;

    EXPECT_NE(r.out.find("1B: par earns 2 stars, not 3\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1C: a plain road deck passes\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("3A: the par bridge without steel2 (in steel) still passes\n"), std::string::npos)
        << r.out;
    // Only a fault line has the colon right after the code; the table row and the progress lines
    // for 1A do not match this text.
    EXPECT_EQ(r.out.find("1A: "), std::string::npos) << "the good stage has no fault line\n" << r.out;
    EXPECT_NE(r.out.find("1 of 4 stages as they should be; 17 runs"), std::string::npos) << r.out;
    // Not a terminal: a plain line per finished run instead of a progress bar.
    EXPECT_NE(r.out.find("/17] 1B par: passed 2 stars"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
}

TEST_F(Verify, EveryStageOfTheFolderByDefault) {
    fs::copy_file(kStages / "good.json", dir / "1A.json");
    Result ok = Spawn("verify --jobs 2", StagesHere());
    EXPECT_EQ(ok.exitCode, 0) << ok.out;
    EXPECT_NE(ok.out.find("1 of 1 stages as they should be; 4 runs"), std::string::npos) << ok.out;

    // A file that holds another stage than its name says is a fault of its own.
    fs::copy_file(kStages / "good.json", dir / "2B.json");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the program starts. The file must be passed over: the count below is 1 of 2 stages, not of
    // 3.
    std::ofstream(dir / "notes.json") << "not a stage: its name is no stage code";
    Result named = Spawn("verify --jobs 2", StagesHere());
    EXPECT_EQ(named.exitCode, 1) << named.out;
    EXPECT_NE(named.out.find("1A: the file 2B.json holds stage 1A"), std::string::npos) << named.out;
    EXPECT_NE(named.out.find("1 of 2 stages"), std::string::npos) << named.out;
}

TEST_F(Verify, AStageThatCannotBeReadIsBadInput) {
    // The JSON breaks off after "settings", so parsing has to fail.
    std::ofstream(dir / "4C.json") << R"({"code": "4C", "settings": )";
    struct Case {
        std::string args, says;
    };
    // Exit code 2 marks input that cannot be used, apart from the 1 for a stage that was run and
    // found at fault. In the last case 1A has no file here either, yet the message must name the
    // option.
    const Case cases[] = {
        {"verify 4C", (dir / "4C.json").string() + ": is not valid JSON"},
        {"verify 5D", "stage 5D: no stage file"},
        {"verify", (dir / "4C.json").string()},
        {"verify --jobs 0 1A", "--jobs"},
    };
    for (const Case& c : cases) {
        Result r = Spawn(c.args, StagesHere());
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
}

TEST_F(Verify, HeadlessRunOfABridgeTheStageLacks) {
    // The stage has settings, a grid, anchors and a build area but no bridge of any kind, so each
    // of the three options asks for something the file does not hold.
    std::ofstream(dir / "bare.json")
        << R"({"code": "2C", "settings": {"MaxPowerRoad": 1000, "MaxPowerBeam1": 2000,
        "MassPoint_OnJointBeams": 2, "Mass_SnapPoints": 10, "AutoScore": true, "InputScore": 1000},
        "grid": {"width": 4, "height": 2}, "anchors": [[-2, 0], [2, 0]],
        "buildAreas": [{"min": [-2.5, -0.5], "max": [2.5, 2.5]}]})";
    const std::string file = (dir / "bare.json").string();
    for (const char* which : {"--par", "--hint", "--plain-deck"}) {
        Result r = Spawn("--headless --data-dir \"" + dir.string() + "\" --stage \"" + file + "\" " + which);
        EXPECT_EQ(r.exitCode, 2) << which << "\n" << r.out;
        EXPECT_NE(r.out.find("stage file " + file + ": no "), std::string::npos) << which << "\n" << r.out;
    }
    // Two choices of bridge in one command contradict each other and are refused with the same
    // code.
    Result both = Spawn("--headless --stage 1A --par --hint");
    EXPECT_EQ(both.exitCode, 2) << both.out;
}

}  // namespace
