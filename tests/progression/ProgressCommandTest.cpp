// `spanwright progress`: the saved progress as one JSON document, read without changing anything
// on disk, with a clear message and exit code 2 for a settings file it cannot read.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Harness.h"
#include "engine/prefs/PlayerPrefs.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;

// The exit code stays -1 when the command cannot be started or ends by a signal, so a test that
// expects 0 or 2 fails in those cases too.
struct Output {
    int exitCode = -1;
    std::string out, err;
};

// Runs the command through the shell. A pipe opened for reading carries standard output alone, so
// standard error goes to a file in `dir`, which must already exist. The tests pass the folder
// above the data folder: one of them checks that the data folder is never made, another counts the
// entries in it.
Output Progress(const std::string& args, const fs::path& dir) {
    const fs::path errFile = dir / "stderr.txt";
    const std::string cmd =
        std::string("\"") + SPANWRIGHT_BINARY + "\" " + args + " 2>\"" + errFile.string() + "\"";
    Output r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    // The pipe has been read to its end and the command has finished once this returns, so the
    // error file read below is complete.
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    fs::remove(errFile);
    return r;
}

TEST(ProgressCommand, PrintsStarsScoresTotalsAndOpenStages) {
    Harness h;
    const fs::path dir = h.TempDir() / "data";
    ASSERT_TRUE(PlayerPrefs::Open(PlayerPrefs::FileIn(dir)));
    PlayerPrefs::SetInt("1A", 3);
    PlayerPrefs::SetInt("score1A", 900);
    PlayerPrefs::SetInt("3star1A", 1);
    PlayerPrefs::SetInt("1B", 1);
    PlayerPrefs::SetInt("score1B", 400);
    PlayerPrefs::SetInt("scoremap1", 1300);
    PlayerPrefs::SetInt("12C", 2);
    PlayerPrefs::SetInt("score12C", 50);
    PlayerPrefs::SetInt("scoremap12", 50);
    PlayerPrefs::SetInt("totalscoremap", 1350);
    PlayerPrefs::SetInt("Tutorial", 1);
    PlayerPrefs::SetFloat("Grid", 2);
    // Closed before the command, a process of its own, reads the same file.
    PlayerPrefs::Close();

    // The option is accepted before the subcommand and after it, with the same result.
    for (const std::string& args :
         {"--data-dir \"" + dir.string() + "\" progress", "progress --data-dir \"" + dir.string() + "\""}) {
        SCOPED_TRACE(args);
        const Output r = Progress(args, h.TempDir());
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        const auto doc = nlohmann::json::parse(r.out);
        EXPECT_EQ(doc["stages"]["1A"]["stars"], 3);
        EXPECT_EQ(doc["stages"]["1A"]["best_score"], 900);
        EXPECT_EQ(doc["stages"]["1A"]["three_stars"], true);
        EXPECT_EQ(doc["stages"]["1B"]["passed"], true);
        EXPECT_EQ(doc["stages"]["12C"]["stars"], 2);
        EXPECT_EQ(doc["stages"]["12C"]["best_score"], 50);
        EXPECT_EQ(doc["maps"][0]["total"], 1300);
        // The test stores no star totals, so they have to be summed: 3 for 1A and 1 for 1B make 4,
        // and the 2 of 12C bring the overall count to 6.
        EXPECT_EQ(doc["maps"][0]["stars"], 4);
        EXPECT_EQ(doc["maps"][11]["total"], 50) << "map 12 has a total of its own";
        EXPECT_EQ(doc["overall_total"], 1350);
        EXPECT_EQ(doc["total_stars"], 6);
        EXPECT_EQ(doc["tutorial"], true);
        // 1A and 1B passed: 1C is open, 1D waits for a star on 1C.
        EXPECT_EQ(doc["stages"]["1C"]["open"], true);
        EXPECT_EQ(doc["stages"]["1D"]["open"], false);
        EXPECT_EQ(doc["maps"].size(), 16u);
        // Sixteen maps of eight stages, listed whether or not anything is stored for them.
        EXPECT_EQ(doc["stages"].size(), 128u);
    }
}

TEST(ProgressCommand, AFreshInstallationHasOnlyTheFirstStageOpenAndNoFileIsMade) {
    Harness h;
    const fs::path dir = h.TempDir() / "fresh";
    const Output r = Progress("--data-dir \"" + dir.string() + "\" progress", h.TempDir());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    // Compared as a whole list, so one more open stage would fail here.
    EXPECT_EQ(doc["open_stages"], nlohmann::json::array({"1A"}));
    EXPECT_EQ(doc["overall_total"], 0);
    EXPECT_FALSE(fs::exists(dir)) << "looking at progress makes no settings file";
}

TEST(ProgressCommand, ASettingsFileItCannotReadIsNamedAndLeftAsItIs) {
    Harness h;
    const fs::path dir = h.TempDir() / "broken";
    fs::create_directories(dir);
    const std::string junk = "this is not a settings database";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // command starts.
    std::ofstream(PlayerPrefs::FileIn(dir)) << junk;
    const Output r = Progress("--data-dir \"" + dir.string() + "\" progress", h.TempDir());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find(PlayerPrefs::FileIn(dir).string()), std::string::npos) << r.err;
    std::ifstream in(PlayerPrefs::FileIn(dir));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk) << "nothing is set aside or changed";
    // One entry means the settings file alone: a copy set aside or a helper file left by the
    // database would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
}

}  // namespace
}  // namespace sw::test
