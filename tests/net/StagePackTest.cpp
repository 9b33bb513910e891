// Stage packs made of the shipped stage files: made, checked, unpacked into the cache and
// opened; every refused pack says why and leaves the cache as it was.

#include "HttpsServer.h"
#include "NetFixture.h"
#include "content/StagePack.h"

namespace sw::test {
namespace {

const std::filesystem::path kStages = std::filesystem::path(SPANWRIGHT_SOURCE_DIR) / "data" / "stages";

class StagePackTest : public NetTest {
  protected:
    std::filesystem::path packs;
    void SetUp() override {
        // The base sets dir, so it has to run first. The packs folder itself is not created here,
        // and lists as empty until a pack is installed.
        NetTest::SetUp();
        packs = dir / "cache" / "packs";
    }
    // A pack of these shipped stages; its bytes and checksum.
    std::string Make(const std::vector<std::string>& codes, std::string& sha) {
        const auto src = dir / "src";
        // Emptying the folder first keeps stages of an earlier call out of this pack.
        std::filesystem::remove_all(src);
        std::filesystem::create_directories(src);
        for (const auto& c : codes) std::filesystem::copy_file(kStages / (c + ".json"), src / (c + ".json"));
        std::string error;
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed make is
        // recorded and the function goes on.
        EXPECT_TRUE(MakeStagePack(src, "Two banks", dir / "pack.tar", sha, error)) << error;
        return ReadFile(dir / "pack.tar");
    }
    static std::string Stage(const std::string& code) { return ReadFile(kStages / (code + ".json")); }
};

TEST_F(StagePackTest, AMadePackInstallsUnderItsChecksumAndItsStagesLoadAsShippedOnes) {
    std::string sha;
    const std::string bytes = Make({"2C", "1A"}, sha);
    // The checksum covers the archive's whole bytes, not the stages in it.
    EXPECT_EQ(sha, net::Sha256Hex(bytes));
    std::string error;
    auto pack = InstallStagePack(bytes, sha, packs, error);
    ASSERT_TRUE(pack) << error;
    EXPECT_EQ(pack->name, "Two banks");
    EXPECT_EQ(pack->codes, (std::vector<std::string>{"1A", "2C"}));  // in map order
    // The folder's name is the checksum, which is how the cache finds a pack later without its
    // address.
    EXPECT_EQ(Listing(packs),
              (std::vector<std::string>{sha, sha + "/1A.json", sha + "/2C.json", sha + "/manifest.json"}));
    auto stage = LoadPackStage(*pack, "2C", error);
    ASSERT_TRUE(stage) << error;
    EXPECT_EQ(stage->code, "2C");
    EXPECT_TRUE(LoadPackStage(*pack, "", error)) << "the first stage when none is named";
    EXPECT_FALSE(LoadPackStage(*pack, "3C", error));
    EXPECT_NE(error.find("has no stage 3C"), std::string::npos);
    // Later the cache answers without a fetch.
    ASSERT_TRUE(CachedStagePack(sha, packs, error));
}

TEST_F(StagePackTest, RefusedPacksSayWhyAndLeaveTheCacheAsItWas) {
    std::string goodSha;
    const std::string good = Make({"1A"}, goodSha);
    std::string firstError;
    // A good pack goes in first, so the cache holds something that a refused pack could damage.
    ASSERT_TRUE(InstallStagePack(good, goodSha, packs, firstError)) << firstError;
    const auto before = Listing(packs);
    const std::string manifest = R"({"name": "P", "stages": ["1A"]})";
    std::string badStage = Stage("1A");
    // The key with its quotes is 6 characters and is replaced by as many, so the stage is still
    // well-formed JSON and lacks just its code.
    badStage.replace(badStage.find("\"code\""), 6, "\"kode\"");
    struct Case {
        const char* what;
        std::string archive;
        const char* says;
    } cases[] = {
        {"escaping entry",
         MakeArchive({{"manifest.json", manifest}, {"1A.json", Stage("1A")}, {"../x.json", "x"}}),
         "outside the pack's folder"},
        {"absolute entry", MakeArchive({{"manifest.json", manifest}, {"/tmp/1A.json", Stage("1A")}}),
         "outside the pack's folder"},
        {"link out", MakeArchive({{"manifest.json", manifest}, {"1A.json", "", AE_IFLNK, "/etc/passwd"}}),
         "symbolic link"},
        {"stage with a fault", MakeArchive({{"manifest.json", manifest}, {"1A.json", badStage}}), "1A.json"},
        {"stage of another code", MakeArchive({{"manifest.json", manifest}, {"1A.json", Stage("2C")}}),
         "its \"code\" is 2C"},
        {"listed stage missing",
         MakeArchive(
             {{"manifest.json", R"({"name": "P", "stages": ["1A", "1B"]})"}, {"1A.json", Stage("1A")}}),
         "no 1B.json"},
        {"no manifest", MakeArchive({{"1A.json", Stage("1A")}}), "no manifest.json"},
        {"bad manifest", MakeArchive({{"manifest.json", R"({"name": "P", "stages": ["../../x"]})"}}),
         "not a stage code"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Each archive comes with its own true checksum, so it gets past that check and is refused
        // for what it holds.
        EXPECT_FALSE(InstallStagePack(c.archive, net::Sha256Hex(c.archive), packs, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(Listing(packs), before) << c.what;
    }
    // The wrong checksum is refused before anything is unpacked.
    std::string error;
    // The stage in this archive is a good one, but goodSha belongs to other bytes: the manifest
    // here names the pack P, not Two banks.
    const std::string other = MakeArchive({{"manifest.json", manifest}, {"1A.json", Stage("1A")}});
    EXPECT_FALSE(InstallStagePack(other, goodSha, packs, error));
    EXPECT_NE(error.find("SHA-256"), std::string::npos) << error;
    EXPECT_FALSE(InstallStagePack(good, "not-a-checksum", packs, error));
    EXPECT_EQ(Listing(packs), before);
}

TEST_F(StagePackTest, APackServedOverHttpsIsFetchedOnceThenTakenFromTheCache) {
    std::string sha;
    const std::string bytes = Make({"1A"}, sha);
    HttpsServer server(dir);
    server.Serve("/pack.tar", bytes);
    // Both paths hold the same bytes and the same checksum is asked of both, so the cut transfer
    // is the one difference.
    server.Serve("/cut.tar", bytes, /*cutHalfWay=*/true);
    net::FetchLimits limits;
    limits.caFile = server.CertificateFile();
    limits.timeoutSeconds = 5;
    std::string error;
    // Cut off half-way: nothing is unpacked.
    EXPECT_FALSE(ObtainStagePack({server.Address("/cut.tar"), sha, ""}, limits, packs, {}, error));
    EXPECT_TRUE(Listing(packs).empty()) << error;
    auto pack = ObtainStagePack({server.Address("/pack.tar"), sha, ""}, limits, packs, {}, error);
    ASSERT_TRUE(pack) << error;
    // The count is taken after both fetches and compared with a later one, so the number of
    // requests itself does not matter.
    const int requests = server.Requests();
    // With the port closed, the next success can come only from the cache; the counter can still
    // be read.
    server.Stop();
    EXPECT_TRUE(ObtainStagePack({server.Address("/pack.tar"), sha, ""}, limits, packs, {}, error)) << error;
    EXPECT_EQ(server.Requests(), requests);
    // Without a checksum nothing is fetched at all.
    EXPECT_FALSE(ObtainStagePack({server.Address("/pack.tar"), "", ""}, limits, packs, {}, error));
    // The server is down by now, so a fetch would fail too; the message is what shows that the
    // missing checksum was the reason.
    EXPECT_NE(error.find("never opened unchecked"), std::string::npos);
}

}  // namespace
}  // namespace sw::test
