// Remote configuration looks values up by key with the caller's default, converts only
// between kinds of number, and tells every listener when a fetch is done.

#include <gtest/gtest.h>

#include "engine/services/DeviceInfo.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/Services.h"

namespace sw::test {
namespace {

TEST(RemoteConfig, TypedLookUpsFallBackToTheDefault) {
    BuiltInRemoteConfig c(
        {{"WarmUp", true}, {"NewSorryInt", 1LL}, {"ratio", 0.25}, {"name", std::string("x")}});
    EXPECT_TRUE(c.GetBool("WarmUp", false));
    EXPECT_FALSE(c.GetBool("missing", false));
    EXPECT_TRUE(c.GetBool("NewSorryInt", false));  // a whole 0/1 reads as a switch
    EXPECT_EQ(c.GetInt("NewSorryInt", 7), 1);
    EXPECT_EQ(c.GetInt("WarmUp", 7), 7);  // a switch is not a number
    EXPECT_EQ(c.GetInt("name", 7), 7);
    EXPECT_DOUBLE_EQ(c.GetDouble("NewSorryInt", 0), 1.0);
    EXPECT_EQ(c.GetInt("ratio", 9), 0);
    EXPECT_EQ(c.GetString("name", "d"), "x");
    EXPECT_EQ(c.GetString("ratio", "d"), "d");
    EXPECT_TRUE(c.Has("ratio"));
    EXPECT_FALSE(c.Has("Ratio"));  // keys are case-sensitive
}

TEST(RemoteConfig, EveryListenerHearsThatAFetchIsDone) {
    BuiltInRemoteConfig c({});
    int heard = 0;
    c.AddFetchCompletedListener([&](bool ok) { heard += ok ? 1 : 100; });
    c.AddFetchCompletedListener([&](bool ok) { heard += ok ? 10 : 1000; });
    c.Fetch();
    EXPECT_EQ(heard, 11);
    EXPECT_EQ(c.FetchCount(), 1);
}

TEST(RemoteConfig, WithNothingInstalledEveryLookUpIsTheDefault) {
    Services::Reset();
    EXPECT_EQ(Services::Remote().GetInt("NewSorryInt", 3), 3);
}

TEST(DeviceInfo, MemoryComesFromTheSystemUnlessOverridden) {
    const int64_t mb = DeviceInfo::MemoryMegabytes();
    EXPECT_GT(mb, 64);
    DeviceInfo::OverrideMemoryMegabytes(2999);
    EXPECT_EQ(DeviceInfo::MemoryMegabytes(), 2999);
    DeviceInfo::OverrideMemoryMegabytes(std::nullopt);
    EXPECT_EQ(DeviceInfo::MemoryMegabytes(), mb);
}

}  // namespace
}  // namespace sw::test
