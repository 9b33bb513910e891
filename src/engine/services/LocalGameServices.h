#pragma once
// Game services kept on this machine: achievements and leaderboard scores in a SQLite file of
// their own (or in memory), the local player signed in as the system user, and the
// achievements and leaderboard screens drawn over the game. Achievements and leaderboards are
// those of the configuration; a report for an unknown one fails.
//
// A file that is not such a database (not SQLite, or corrupt) is moved aside as
// "<file>.corrupt-<time>" and a new one started; a file that cannot be used now (read-only,
// locked) is left untouched, sign-in fails and reports fail until it can be.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/GameServices.h"

struct sqlite3;

namespace sw {

struct AchievementConfig {
    std::string id;
    std::string title;
    std::string description;
    int totalSteps = 0;  // 0: an achievement that is unlocked at once
};

struct LeaderboardConfig {
    std::string id;
    std::string title;
};

struct GameServicesConfig {
    std::vector<AchievementConfig> achievements;
    std::vector<LeaderboardConfig> leaderboards;
};

class LocalGameServices : public GameServices {
  public:
    // An empty `file` keeps everything in memory. An empty `userName` takes the system user's.
    LocalGameServices(std::filesystem::path file, GameServicesConfig config, std::string userName = "");
    ~LocalGameServices() override;

    void Activate(bool debugLog) override;
    bool IsAuthenticated() const override { return signedIn_; }
    void Authenticate(Done done) override;
    UserProfile LocalUser() const override;
    void SignOut() { signedIn_ = false; }

    void UnlockAchievement(const std::string& id, Done done = {}, const std::string& reportKey = {}) override;
    void IncrementAchievement(const std::string& id, int steps, Done done = {},
                              const std::string& reportKey = {}) override;
    void ReportScore(int64_t score, const std::string& leaderboardId, Done done = {},
                     const std::string& reportKey = {}) override;

    void LoadAchievements(std::function<void(bool, std::vector<AchievementState>)> done) override;
    void LoadScores(const std::string& leaderboardId, LeaderboardStart start, int rows,
                    LeaderboardCollection collection, LeaderboardTimeSpan span,
                    std::function<void(bool, std::vector<ScoreEntry>)> done) override;
    void LoadUsers(const std::vector<std::string>& userIds,
                   std::function<void(std::vector<UserProfile>)> done) override;

    void ShowAchievementsUI() override;
    void ShowLeaderboardUI(const std::string& leaderboardId) override;

    // Why the file cannot be used (empty while it can).
    const std::string& Problem() const { return problem_; }
    // Seconds since 1970 for new reports (tests set a fixed clock).
    void SetClock(std::function<int64_t()> clock) { clock_ = std::move(clock); }
    // Turns the screens' texts into the player's language.
    void SetTextLookup(std::function<std::string(const std::string&)> lookup) { tr_ = std::move(lookup); }
    const GameServicesConfig& Config() const { return config_; }

  private:
    bool Ready();
    bool Open();
    const AchievementConfig* FindAchievement(const std::string& id) const;
    bool KnownBoard(const std::string& id) const;
    // Runs `change` in one transaction with the report key recorded; true when committed or
    // when the key was already taken.
    bool Apply(const std::string& what, const std::string& reportKey, const std::function<bool()>& change);
    bool Exec(const std::string& sql);
    std::string Tr(const std::string& text) const { return tr_ ? tr_(text) : text; }
    void Debug(const std::string& line) const;

    std::filesystem::path file_;
    GameServicesConfig config_;
    std::string userName_;
    sqlite3* db_ = nullptr;
    bool tried_ = false;
    bool signedIn_ = false;
    bool debugLog_ = false;
    std::string problem_;
    std::function<int64_t()> clock_;
    std::function<std::string(const std::string&)> tr_;
};

}  // namespace sw
