// A group of changes reaches the file whole or not at all: reads see it while it is open, a
// rollback (or a scope left without a commit) drops it, and a process killed at any point of
// the group leaves the file either as before it or as after it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "PrefsFiles.h"
#include "PrefsFixture.h"
#include "PrefsSandbox.h"
#include "engine/prefs/PrefsDatabase.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;

// What the file itself holds for `key`, read past PlayerPrefs (and whatever it keeps in memory).
std::optional<PrefsValue> InFile(const fs::path& file, const std::string& key) {
    auto read = PrefsDatabase::ReadFile(file);
    for (auto& [k, v] : read.values)
        if (k == key) return v;
    return std::nullopt;
}

using PrefsGroup = PrefsFixture;

TEST_F(PrefsGroup, ReadsSeeTheOpenGroupAndARollbackDropsIt) {
    ASSERT_TRUE(PlayerPrefs::Open(SettingsFile()));
    ASSERT_TRUE(PlayerPrefs::SetInt("1A", 1));
    PlayerPrefs::BeginTransaction();
    EXPECT_TRUE(PlayerPrefs::SetInt("1A", 3));
    EXPECT_TRUE(PlayerPrefs::SetString("name", "Ada"));
    EXPECT_TRUE(PlayerPrefs::DeleteKey("missing"));
    EXPECT_EQ(PlayerPrefs::GetInt("1A"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
    EXPECT_TRUE(PlayerPrefs::HasKey("name"));
    PlayerPrefs::RollbackTransaction();
    EXPECT_FALSE(PlayerPrefs::InTransaction());
    EXPECT_EQ(PlayerPrefs::GetInt("1A"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(SettingsFile()));
    EXPECT_EQ(PlayerPrefs::GetInt("1A"), 1);
}

TEST_F(PrefsGroup, NestedGroupsAreSavedByTheOutermostCommit) {
    const fs::path file = SettingsFile();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::BeginTransaction();
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::BeginTransaction();
    PlayerPrefs::SetInt("b", 2);
    EXPECT_TRUE(PlayerPrefs::CommitTransaction());
    EXPECT_TRUE(PlayerPrefs::InTransaction());
    EXPECT_FALSE(InFile(file, "b"));  // not yet in the file
    PlayerPrefs::Close();             // an open group is not saved by closing
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(Log::Contains("none of it is saved"));

    PlayerPrefs::BeginTransaction();
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::BeginTransaction();
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::CommitTransaction();
    EXPECT_TRUE(PlayerPrefs::CommitTransaction());
    EXPECT_FALSE(PlayerPrefs::CommitTransaction());  // none open
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
}

TEST_F(PrefsGroup, AScopeLeftWithoutCommitSavesNothing) {
    ASSERT_TRUE(PlayerPrefs::Open(SettingsFile()));
    {
        PrefsTransaction group;
        PlayerPrefs::SetInt("score1A", 900);
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("score1A"));
    {
        PrefsTransaction group;
        PlayerPrefs::SetInt("score1A", 900);
        EXPECT_TRUE(group.Commit());
    }
    EXPECT_EQ(PlayerPrefs::GetInt("score1A"), 900);
}

// The group the kill test writes: every kind of change, over values the file already holds.
const std::vector<std::function<void()>> kSteps = {
    [] { PlayerPrefs::SetInt("score1A", 950); }, [] { PlayerPrefs::SetInt("scoremap1", 950); },
    [] { PlayerPrefs::SetFloat("Grid", 2); },    [] { PlayerPrefs::SetString("note", "after"); },
    [] { PlayerPrefs::DeleteKey("old"); },       [] { PlayerPrefs::SetInt("1A", 3); },
};

void WriteBefore(const fs::path& file) {
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetInt("score1A", 400);
    PlayerPrefs::SetInt("scoremap1", 400);
    PlayerPrefs::SetFloat("Grid", 1);
    PlayerPrefs::SetString("note", "before");
    PlayerPrefs::SetInt("old", 7);
    PlayerPrefs::SetInt("1A", 1);
    PlayerPrefs::Close();
}

bool IsBefore() {
    return PlayerPrefs::GetInt("score1A") == 400 && PlayerPrefs::GetInt("scoremap1") == 400 &&
           PlayerPrefs::GetFloat("Grid") == 1 && PlayerPrefs::GetString("note") == "before" &&
           PlayerPrefs::GetInt("old") == 7 && PlayerPrefs::GetInt("1A") == 1;
}

bool IsAfter() {
    return PlayerPrefs::GetInt("score1A") == 950 && PlayerPrefs::GetInt("scoremap1") == 950 &&
           PlayerPrefs::GetFloat("Grid") == 2 && PlayerPrefs::GetString("note") == "after" &&
           !PlayerPrefs::HasKey("old") && PlayerPrefs::GetInt("1A") == 3;
}

TEST_F(PrefsGroup, AKillAtAnyStepLeavesTheFileBeforeOrAfterTheWholeGroup) {
    const fs::path file = SettingsFile();
    // Kill point k: after Begin and k steps; one past the last step is after the commit.
    const int points = static_cast<int>(kSteps.size()) + 2;
    for (int k = 0; k < points; ++k) {
        SCOPED_TRACE("killed after step " + std::to_string(k));
        fs::remove(file);
        WriteBefore(file);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (!PlayerPrefs::Open(file)) _exit(3);
            PlayerPrefs::BeginTransaction();
            for (int i = 0; i < static_cast<int>(kSteps.size()); ++i) {
                if (i == k) raise(SIGKILL);
                kSteps[i]();
            }
            if (k == static_cast<int>(kSteps.size())) raise(SIGKILL);
            if (!PlayerPrefs::CommitTransaction()) _exit(4);
            raise(SIGKILL);  // after the commit returned, before any tidy close
            _exit(5);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        ASSERT_EQ(IntegrityCheck(file), "ok");
        ASSERT_TRUE(PlayerPrefs::Open(file));
        if (k < points - 1)
            EXPECT_TRUE(IsBefore());
        else
            EXPECT_TRUE(IsAfter());
        PlayerPrefs::Close();
    }
}

TEST_F(PrefsGroup, AGroupTheFileCannotTakeIsHeldWholeAndSavedWholeLater) {
    const fs::path file = SettingsFile();
    WriteBefore(file);
    const ChildOutcome outcome = InChild([&] {
        ASSERT_TRUE(PlayerPrefs::Open(file));
        LimitFileSize(1);
        PlayerPrefs::BeginTransaction();
        for (auto& step : kSteps) step();
        EXPECT_FALSE(PlayerPrefs::CommitTransaction());
        EXPECT_FALSE(PlayerPrefs::Status().Saving());
        EXPECT_TRUE(IsAfter());  // the game goes on with what it holds

        // Meanwhile the file holds none of it: a kill now would leave it as before.
        EXPECT_EQ(InFile(file, "score1A"), PrefsValue(400));
        EXPECT_EQ(InFile(file, "scoremap1"), PrefsValue(400));
        EXPECT_EQ(InFile(file, "Grid"), PrefsValue(1.0f));
        EXPECT_EQ(InFile(file, "note"), PrefsValue(std::string("before")));
        EXPECT_EQ(InFile(file, "old"), PrefsValue(7));
        EXPECT_EQ(InFile(file, "1A"), PrefsValue(1));

        LiftFileSizeLimit();
        EXPECT_TRUE(PlayerPrefs::Retry());
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(file));
        EXPECT_TRUE(IsAfter());
    });
    if (!outcome.skipped.empty()) GTEST_SKIP() << outcome.skipped;
    EXPECT_TRUE(outcome.passed) << "checks in the child failed (above)";
}

}  // namespace
}  // namespace sw::test
