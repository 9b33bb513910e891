// Fetching from an address: https through libcurl with the certificate checked, local files,
// and the addresses and sizes that are refused.

#include "HttpsServer.h"
#include "NetFixture.h"
#include "engine/net/Fetch.h"

namespace sw::test {
namespace {

using net::Fetch;
using net::FetchLimits;

class FetchTest : public NetTest {};

TEST_F(FetchTest, HttpsDocumentArrivesWithItsProgressWhenTheCertificateIsTrusted) {
    HttpsServer server(dir);
    const std::string body(300000, 'x');
    server.Serve("/doc", body);
    FetchLimits limits;
    limits.caFile = server.CertificateFile();
    double last = -1;
    const auto r = Fetch(server.Address("/doc"), limits, [&](double p) {
        EXPECT_GE(p, last);
        last = p;
        return true;
    });
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, body);
    EXPECT_DOUBLE_EQ(last, 1.0);
}

TEST_F(FetchTest, RefusedAndFailedFetchesSayWhyAndNameTheAddress) {
    HttpsServer server(dir);
    server.Serve("/big", std::string(5000, 'b'));
    server.Serve("/half", std::string(100000, 'h'), /*cutHalfWay=*/true);
    FetchLimits trusted;
    trusted.caFile = server.CertificateFile();
    trusted.timeoutSeconds = 5;
    FetchLimits small = trusted;
    small.maxBytes = 1000;
    FetchLimits untrusted;
    untrusted.caFile = dir / "no-such-bundle.pem";
    struct Case {
        std::string address;
        FetchLimits limits;
        std::string says;
    } cases[] = {
        {server.Address("/big"), small, "over the size limit"},
        {server.Address("/half"), trusted, "transfer closed"},
        {server.Address("/missing"), trusted, "404"},
        {server.Address("/big"), untrusted, "certificate"},
        {"http://127.0.0.1:" + std::to_string(server.Port()) + "/big", trusted,
         "not an address the game fetches"},
        {"ftp://example.org/x", trusted, "not an address the game fetches"},
        {(dir / "absent.json").string(), trusted, "no such file"},
    };
    for (const Case& c : cases) {
        const auto r = Fetch(c.address, c.limits);
        EXPECT_FALSE(r.ok) << c.address;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.address << ": " << r.error;
        EXPECT_TRUE(r.body.empty());
    }
    // The system's certificates do not vouch for a self-signed one.
    EXPECT_FALSE(Fetch(server.Address("/big"), FetchLimits{}).ok);
}

TEST_F(FetchTest, ShownAddressesKeepNoPasswordOrQuery) {
    EXPECT_EQ(net::ShownAddress("https://user:secret@example.org/a/b.json?key=abc#x"),
              "https://example.org/a/b.json");
    const auto r = Fetch("https://user:secret@127.0.0.1:1/doc?token=abc", FetchLimits{});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.find("secret"), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find("abc"), std::string::npos) << r.error;
}

TEST_F(FetchTest, LocalFilesAndFileAddressesAreReadWithinTheLimit) {
    std::ofstream(dir / "doc.json") << "{\"a\": 1}";
    FetchLimits limits;
    EXPECT_EQ(Fetch((dir / "doc.json").string(), limits).body, "{\"a\": 1}");
    EXPECT_EQ(Fetch("file://" + (dir / "doc.json").string(), limits).body, "{\"a\": 1}");
    limits.maxBytes = 4;
    EXPECT_FALSE(Fetch((dir / "doc.json").string(), limits).ok);
}

TEST_F(FetchTest, AnAsyncFetchCompletesOnItsThreadAndCancelsWhenDropped) {
    HttpsServer server(dir);
    server.Serve("/doc", "hello");
    FetchLimits limits;
    limits.caFile = server.CertificateFile();
    net::AsyncFetch fetch(server.Address("/doc"), limits);
    for (int i = 0; i < 500 && !fetch.Done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fetch.Done());
    EXPECT_EQ(fetch.Result().body, "hello");
    EXPECT_DOUBLE_EQ(fetch.Progress(), 1.0);
    { net::AsyncFetch dropped(server.Address("/doc"), limits); }  // joins without hanging
}

}  // namespace
}  // namespace sw::test
