#pragma once
// The game-services platform the game reports to: sign-in, achievements (unlocked at once or
// advanced step by step up to their configured total), leaderboards (the best score per
// player), and the screens that show them. The local provider (LocalGameServices) keeps
// everything in a SQLite file and draws its screens in the game; a networked provider (a score
// server) implements the same interface.
//
// Completion callbacks may run before the call returns (the local provider) or later (a
// network); they always run on the main thread. A report may carry a key: a provider that has
// already taken a report with that key acknowledges it again (true) and changes nothing, so a
// report that may or may not have arrived before a crash can safely be sent again.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sw {

struct AchievementState {
    std::string id;
    std::string title;
    std::string description;
    int totalSteps = 0;  // 0: unlocked at once (no steps)
    int currentSteps = 0;
    bool unlocked = false;
};

struct ScoreEntry {
    int rank = 0;  // 1 for the best
    std::string userId;
    std::string userName;
    int64_t value = 0;
    int64_t time = 0;  // seconds since 1970 of the report
};

struct UserProfile {
    std::string id;
    std::string name;
};

enum class LeaderboardStart { TopScores, PlayerCentered };
enum class LeaderboardCollection { Public, Social };
enum class LeaderboardTimeSpan { Daily, Weekly, AllTime };

class GameServices {
  public:
    using Done = std::function<void(bool success)>;

    virtual ~GameServices() = default;

    // Gets the platform ready; with debugLog its steps go to the log.
    virtual void Activate(bool debugLog) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void Authenticate(Done done) = 0;
    // The signed-in player (empty while signed out).
    virtual UserProfile LocalUser() const = 0;

    virtual void UnlockAchievement(const std::string& id, Done done = {},
                                   const std::string& reportKey = {}) = 0;
    // `steps` must be positive; an achievement that reaches its total is unlocked.
    virtual void IncrementAchievement(const std::string& id, int steps, Done done = {},
                                      const std::string& reportKey = {}) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId, Done done = {},
                             const std::string& reportKey = {}) = 0;

    virtual void LoadAchievements(std::function<void(bool, std::vector<AchievementState>)> done) = 0;
    virtual void LoadScores(const std::string& leaderboardId, LeaderboardStart start, int rows,
                            LeaderboardCollection collection, LeaderboardTimeSpan span,
                            std::function<void(bool, std::vector<ScoreEntry>)> done) = 0;
    virtual void LoadUsers(const std::vector<std::string>& userIds,
                           std::function<void(std::vector<UserProfile>)> done) = 0;

    // The platform's own screens.
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
};

}  // namespace sw
