// Remote configuration from an address: fetched off the frame loop's thread and handed over by
// Poll, kept in the cache, used from the cache while the address is down, ignored when the
// document is not valid.

#include "HttpsServer.h"
#include "NetFixture.h"
#include "engine/core/Log.h"
#include "engine/net/AddressRemoteConfig.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Services.h"
#include "progression/SavedProgress.h"
#include "progression/ServicesSetup.h"

namespace sw::test {
namespace {

class RemoteConfigTest : public NetTest {
  protected:
    // The configs made in one test share a cache file and the results list, so a later one can
    // start from what an earlier one kept. The listener holds this fixture, which therefore has to
    // outlive the config.
    std::unique_ptr<net::AddressRemoteConfig> Config(const std::string& address) {
        net::FetchLimits limits;
        limits.caFile = dir / "server-cert.pem";
        limits.timeoutSeconds = 5;
        auto c = std::make_unique<net::AddressRemoteConfig>(address, progress::BuiltInRemoteValues(), limits,
                                                            dir / "cache" / "remote-config.json");
        c->AddFetchCompletedListener([this](bool ok) { results.push_back(ok); });
        return c;
    }
    // Polls as the frame loop does until the fetch is handed over.
    void Await(net::AddressRemoteConfig& c) {
        // The wait is bounded at 1000 turns of 5 ms, about 5 seconds, so a fetch that does not end
        // fails the test instead of hanging it.
        for (int i = 0; i < 1000 && c.Fetching(); ++i) {
            c.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The fetch may end after the loop's last Poll; this one hands it over.
        c.Poll();
    }
    std::vector<bool> results;
};

TEST_F(RemoteConfigTest, FetchedSwitchesAnswerAndAreKeptThenUsedWhileTheServerIsDown) {
    HttpsServer server(dir);
    server.Serve("/switches.json", R"({"WarmUp": false, "InAppRate": 0, "Extra": "text", "Ratio": 0.5})");
    auto c = Config(server.Address("/switches.json"));
    EXPECT_TRUE(c->GetBool("WarmUp", false)) << "the built-in value before any fetch";
    c->Fetch();
    EXPECT_TRUE(results.empty()) << "the notice comes through Poll, not from the fetch's thread";
    Await(*c);
    ASSERT_EQ(results, std::vector<bool>{true});
    // The fallbacks differ from the expected values, so a pass cannot come from them: false is
    // expected against true, 0 against 7.
    EXPECT_FALSE(c->GetBool("WarmUp", true));
    EXPECT_EQ(c->GetInt("InAppRate", 7), 0);
    EXPECT_EQ(c->GetString("Extra", ""), "text");
    EXPECT_DOUBLE_EQ(c->GetDouble("Ratio", 0), 0.5);
    EXPECT_EQ(c->GetInt("NewSorryInt", 5), 0) << "a key the document lacks answers from the built-in values";
    EXPECT_TRUE(std::filesystem::exists(dir / "cache" / "remote-config.json"));

    server.Stop();
    // This second object has no values in memory from the first fetch and the port is closed, so
    // the answers must come from the cache file. The fetch still reports success.
    auto later = Config(server.Address("/switches.json"));
    later->Fetch();
    Await(*later);
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_FALSE(later->GetBool("WarmUp", true)) << "the kept copy";
}

TEST_F(RemoteConfigTest, AnInvalidDocumentIsIgnoredAndNotKept) {
    HttpsServer server(dir);
    // In turn these are not JSON, not an object, a list as a value, 2^64 - 1, which is beyond a
    // signed 64-bit integer, a number beyond the range of a double, and an empty key.
    const char* documents[] = {"not json",
                               "[1, 2]",
                               R"({"WarmUp": [true]})",
                               R"({"Big": 18446744073709551615})",
                               R"({"Ratio": 1e999})",
                               R"({"": 1})"};
    for (const char* doc : documents) {
        server.Serve("/switches.json", doc);
        auto c = Config(server.Address("/switches.json"));
        // The log is emptied for each document, so the message found below belongs to this one.
        Log::Clear();
        c->Fetch();
        Await(*c);
        EXPECT_EQ(results.back(), false) << doc;
        EXPECT_TRUE(c->GetBool("WarmUp", false)) << doc;
        EXPECT_TRUE(Log::Contains("it is ignored")) << doc;
        EXPECT_FALSE(std::filesystem::exists(dir / "cache" / "remote-config.json")) << doc;
    }
}

TEST_F(RemoteConfigTest, InstalledAsTheGamesServiceItKeepsTheSwitchesInTheSettings) {
    HttpsServer server(dir);
    server.Serve("/switches.json", R"({"Share_OnOff": false, "NewSorryInt": 1})");
    auto owned = Config(server.Address("/switches.json"));
    // Ownership moves to the services on the next line, so a plain pointer is kept for polling; it
    // is good until the services let the config go.
    net::AddressRemoteConfig* c = owned.get();
    progress::InstallServices({}, std::move(owned));
    // Nothing here calls Fetch, so the values can arrive only if installing the config starts it.
    Await(*c);
    EXPECT_FALSE(Services::Remote().GetBool("Share_OnOff", true));
    EXPECT_EQ(Services::Remote().GetInt("NewSorryInt", 0), 1);
    // The switches are kept as integers, false as 0; the fallback of -1 tells a stored 0 from a
    // missing key.
    EXPECT_EQ(PlayerPrefs::GetInt(progress::kShareButtonKey, -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(progress::kSorryKey, -1), 1);
    Services::Reset();
}

}  // namespace
}  // namespace sw::test
