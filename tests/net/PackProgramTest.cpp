// The program with stage packs, as someone publishing stages would use it: `spanwright pack`,
// then the pack served over https and opened headless and in the window; and the refusals.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "HttpsServer.h"
#include "NetFixture.h"
#include "engine/net/Fetch.h"

namespace sw::test {
namespace {

struct Result {
    int exitCode = -1;
    std::string out;
};

class PackProgram : public NetTest {
  protected:
    // Runs the program with its cache, settings and data folders inside the test's folder.
    Result Run(const std::string& args, bool window = false) {
        // The variables are set by env for this one command, so the test process keeps its own
        // environment, and the paths are quoted for the shell.
        std::string cmd = "env XDG_CACHE_HOME=\"" + (dir / "cache").string() + "\" XDG_CONFIG_HOME=\"" +
                          (dir / "config").string() + "\" ";
        if (window) cmd += "xvfb-run -a -s \"-screen 0 1280x720x24 -nolisten tcp\" ";
        // Standard error joins standard output here, so a caller can search r.out for a message
        // whichever stream it went to, but has to pick a report out from among other lines.
        cmd += std::string("\"") + SPANWRIGHT_BINARY + "\" --data-dir \"" + (dir / "data").string() + "\" " +
               args + " 2>&1";
        Result r;
        FILE* p = popen(cmd.c_str(), "r");
        std::array<char, 4096> buf{};
        while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
        // pclose gives a wait status rather than an exit code, so it is unpacked first; a child
        // ended by a signal has no exit code and counts as -1.
        const int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
    // A pack of shipped stages made by the program; its checksum.
    std::string MakePack(const std::vector<std::string>& codes) {
        std::filesystem::create_directories(dir / "src");
        for (const auto& c : codes)
            std::filesystem::copy_file(
                std::filesystem::path(SPANWRIGHT_SOURCE_DIR) / "data" / "stages" / (c + ".json"),
                dir / "src" / (c + ".json"), std::filesystem::copy_options::overwrite_existing);
        const Result r =
            Run("pack \"" + (dir / "src").string() + "\" \"" + (dir / "pack.tar").string() + "\"");
        EXPECT_EQ(r.exitCode, 0) << r.out;
        // The pack command prints the checksum first, and SHA-256 in hex is 64 characters. The
        // check above does not end the test, so after a failed run this may be the start of an
        // error text; a caller can test it with net::IsSha256Hex.
        return r.out.substr(0, 64);
    }
    void TrustServer(const HttpsServer& server) {
        std::filesystem::create_directories(dir / "config" / "spanwright");
        // Run points XDG_CONFIG_HOME at the config folder, so the program finds this file there.
        // The temporary stream closes at the end of the statement, which completes the file before
        // the program starts.
        std::ofstream(dir / "config" / "spanwright" / "online.json")
            << nlohmann::json{{"ca_file", server.CertificateFile().string()}, {"timeout_seconds", 5}}.dump();
    }
};

TEST_F(PackProgram, APackServedOverHttpsOpensHeadlessAndInTheWindow) {
    const std::string sha = MakePack({"1A", "2C"});
    ASSERT_TRUE(net::IsSha256Hex(sha)) << sha;
    HttpsServer server(dir);
    server.Serve("/pack.tar", ReadFile(dir / "pack.tar"));
    TrustServer(server);
    const std::string pack = "--stage-pack " + server.Address("/pack.tar") + " --stage-pack-sha256 " + sha;
    const Result run = Run("--headless " + pack + " --stage 2C --par --run");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // Other lines may come before the report, so parsing starts at the last line that opens with a
    // brace. If the report opens the output, rfind gives npos, and npos + 1 wraps to 0, which
    // parses from the start.
    const auto report = nlohmann::json::parse(run.out.substr(run.out.rfind("\n{") + 1));
    EXPECT_EQ(report["stage"], "2C");
    EXPECT_EQ(report["outcome"], "passed");
    // The four entries are the folder named by the checksum and, in it, manifest.json, 1A.json and
    // 2C.json.
    EXPECT_EQ(Listing(dir / "cache" / "spanwright" / "packs").size(), 4u);

    // The window opens the cached pack's stage behind its loader.
    const Result window =
        Run(pack + " --stage 1A --screenshot \"" + (dir / "shot.png").string() + "\" --frames 40",
            /*window=*/true);
    ASSERT_EQ(window.exitCode, 0) << window.out;
    const std::string log = ReadFile(dir / "data" / "spanwright.log");
    EXPECT_NE(log.find("Stage pack Stage pack: 1A"), std::string::npos) << log;
    EXPECT_EQ(log.find("could not"), std::string::npos) << log;
    EXPECT_EQ(server.Requests(), 1) << "the second time the pack came from the cache";
}

TEST_F(PackProgram, RefusedPacksAndOptionsExitWithTheirMessageAndLeaveTheCache) {
    const std::string sha = MakePack({"1A"});
    const std::string file = (dir / "pack.tar").string();
    // This has the form of a checksum, 64 hex digits, so it is refused for not matching the file
    // rather than for its shape.
    const std::string wrong = std::string(64, 'a');
    struct Case {
        std::string args;
        const char* says;
    } cases[] = {
        {"--headless --stage-pack " + file + " --stage-pack-sha256 " + wrong, "it is refused"},
        {"--headless --stage-pack " + file, "needs --stage-pack-sha256"},
        {"--headless --stage-pack http://127.0.0.1:9/p.tar --stage-pack-sha256 " + sha, "https://"},
        {"--headless --stage-pack " + file + " --stage-pack-sha256 " + sha + " --stage 9Z",
         "stage code of the pack"},
        {"--headless --stage-pack " + file + " --stage-pack-sha256 " + sha + " --stage 3C",
         "has no stage 3C"},
        {"--stage-pack " + file + " --stage-pack-sha256 " + sha + " --par", "--headless"},
        {"--headless --remote-config ftp://example.org/x --stage 1A", "--remote-config"},
    };
    for (const Case& c : cases) {
        const auto before = Listing(dir / "cache");
        const Result r = Run(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
        // Cases with the true checksum may fill the cache before a later option is refused, so the
        // listing is compared just for the other three: the wrong checksum, the missing one and
        // the ftp address.
        if (c.args.find(sha) == std::string::npos) {
            EXPECT_EQ(Listing(dir / "cache"), before) << c.args;
        }
    }
    // A stage file with a fault stops the pack from being made.
    std::ofstream(dir / "src" / "1B.json") << "{\"code\": \"1B\", \"gap\": nope}";
    // 1A.json is still in src, so one bad file beside a good one is enough to stop the pack. A new
    // output name keeps the pack.tar made earlier out of the check below.
    const Result bad = Run("pack \"" + (dir / "src").string() + "\" \"" + (dir / "bad.tar").string() + "\"");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.out.find("1B.json"), std::string::npos) << bad.out;
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.tar"));
}

TEST_F(PackProgram, AFaultySettingsFileIsNamedAndLeftOut) {
    std::filesystem::create_directories(dir / "config" / "spanwright");
    std::ofstream(dir / "config" / "spanwright" / "online.json") << R"({"remote_config": "gopher://x"})";
    const Result r = Run("--headless --stage 1A --plain-deck");
    // A bad address in the settings file is reported and the run goes on, while a bad
    // --remote-config on the command line ends it with 2.
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(
        r.out.find(
            "online.json: \"remote_config\" must be a local path or an https:// address; it is left out"),
        std::string::npos)
        << r.out;
}

}  // namespace
}  // namespace sw::test
