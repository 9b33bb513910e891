/*
 * Keeps achievements, scores and player names in a SQLite database and answers each call before
 * returning. Nearly everything passes through Ready, which opens and checks the file on first use
 * and tries again on later calls if that failed. Changes run inside Apply, which puts the change
 * and its report key in one transaction, so a repeated report is acknowledged without counting
 * twice. Achievements and boards must be listed in the config; the database holds only progress,
 * and titles come from the config.
 */
#include "engine/services/LocalGameServices.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/ServiceScreens.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// Stamped into the file so another program's SQLite file is never taken for ours. "SWGS".
constexpr int kApplicationId = 0x53574753;
// How long SQLite waits for a lock held by another connection before a call fails.
constexpr int kBusyTimeoutMs = 2000;

// Each statement tolerates existing tables, so this runs on every open. `scores` gets a row per
// report and the best is worked out on reading; `reports` remembers the keys already taken.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS achievements(id TEXT PRIMARY KEY NOT NULL, steps INTEGER NOT NULL,"
    "  unlocked INTEGER NOT NULL, time INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, user TEXT NOT NULL, value INTEGER NOT NULL,"
    "  time INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_by_board ON scores(board, user);"
    "CREATE TABLE IF NOT EXISTS users(id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS reports(key TEXT PRIMARY KEY NOT NULL, time INTEGER NOT NULL);";

// Stored with each score and in `users`; changing it would cut existing scores off from the
// player.
const char* kLocalUserId = "local";

// Tries the account name, then USER, then a fixed name, skipping empty ones, so the result is not
// empty.
std::string SystemUserName() {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
    if (const char* u = std::getenv("USER"); u && *u) return u;
    return "Player";
}


// A prepared statement that finalizes itself.
class Statement {
  public:
    // If preparing fails `s_` stays null and Step answers SQLITE_MISUSE, so callers need only
    // compare Step with the code they expect.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return s_ != nullptr; }
    Statement& Bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be gone by the
        // time Step runs. Parameters count from 1, result columns from 0.
        sqlite3_bind_text(s_, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int i, int64_t v) {
        sqlite3_bind_int64(s_, i, v);
        return *this;
    }
    int Step() { return s_ ? sqlite3_step(s_) : SQLITE_MISUSE; }
    int64_t Int(int col) const { return sqlite3_column_int64(s_, col); }
    std::string Text(int col) const {
        const unsigned char* t = sqlite3_column_text(s_, col);
        // An SQL NULL becomes an empty string.
        return t ? reinterpret_cast<const char*>(t) : "";
    }

  private:
    sqlite3_stmt* s_ = nullptr;
};

}  // namespace

// Only stores its settings; the file is first touched when Ready is called.
LocalGameServices::LocalGameServices(fs::path file, GameServicesConfig config, std::string userName)
    : file_(std::move(file)), config_(std::move(config)), userName_(std::move(userName)) {
    if (userName_.empty()) userName_ = SystemUserName();
    clock_ = [] { return static_cast<int64_t>(std::time(nullptr)); };
}

LocalGameServices::~LocalGameServices() {
    if (db_) sqlite3_close(db_);
}

void LocalGameServices::Debug(const std::string& line) const {
    if (debugLog_) Log::Write("Game services: " + line);
}

// Needs an open `db_`. The error text is freed here because callers read sqlite3_errmsg instead,
// which they must do before the next Exec replaces it.
bool LocalGameServices::Exec(const std::string& sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
    if (err) sqlite3_free(err);
    return rc == SQLITE_OK;
}

// On success `db_` is open, checked and holds the tables. On failure `db_` is null and `problem_`
// says why. The second attempt exists only for starting afresh after a foreign or damaged file was
// moved aside.
bool LocalGameServices::Open() {
    // An empty path gives a database in memory, which vanishes when closed.
    const std::string name = file_.empty() ? ":memory:" : file_.string();
    if (!file_.empty()) {
        std::error_code ec;
        // The error is ignored here: if the folder is really missing, opening the file fails next
        // and is reported there.
        fs::create_directories(file_.parent_path(), ec);
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            problem_ = "Game services file '" + name + "' cannot be opened (" +
                       (db_ ? sqlite3_errmsg(db_) : "out of memory") + ")";
            // SQLite usually hands out a handle even when opening fails, and it must be closed all
            // the same.
            sqlite3_close(db_);
            db_ = nullptr;
            return false;
        }
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // Only what SQLite proves about the bytes moves a file aside; locks and permissions do not.
        int appId = -1;
        bool notOurs = false;
        {
            // Opening reads little of the file, so this check is what finds damage or foreign
            // bytes. The end of the block finalizes the statement before the file is moved aside.
            Statement check(db_, "PRAGMA quick_check");
            const int rc = check.Step();
            // Keeps the primary code and drops the extended part: 267, a special case of
            // SQLITE_CORRUPT, becomes 11, SQLITE_CORRUPT itself.
            const int base = sqlite3_errcode(db_) & 0xff;
            if (rc != SQLITE_ROW) {
                notOurs = base == SQLITE_NOTADB || base == SQLITE_CORRUPT;
            } else if (check.Text(0) != "ok") {
                notOurs = true;
            }
            if (!notOurs && rc == SQLITE_ROW) {
                Statement id(db_, "PRAGMA application_id");
                if (id.Step() == SQLITE_ROW) appId = static_cast<int>(id.Int(0));
                // Zero is SQLite's default. With no tables the file is simply new and may be used;
                // with tables it was made by a program that set no id.
                if (appId == 0) {
                    Statement tables(db_, "SELECT count(*) FROM sqlite_master");
                    if (tables.Step() == SQLITE_ROW && tables.Int(0) > 0)
                        notOurs = true;  // another program's
                } else if (appId != kApplicationId) {
                    notOurs = true;
                }
            } else if (!notOurs) {
                problem_ = "Game services file '" + name + "' cannot be read (" + sqlite3_errmsg(db_) + ")";
                sqlite3_close(db_);
                db_ = nullptr;
                return false;
            }
        }
        // Only a real file can be moved, and only once; if the replacement fails the check too,
        // the code below gives up.
        if (notOurs && !file_.empty() && attempt == 0) {
            sqlite3_close(db_);
            db_ = nullptr;
            const fs::path aside = file_.string() + ".corrupt-" + LocalTimestamp();
            std::error_code ec;
            fs::rename(file_, aside, ec);
            if (ec) {
                problem_ = "Game services file '" + name +
                           "' is not a game services database and cannot be moved aside (" + ec.message() +
                           ")";
                return false;
            }
            // SQLite finds these companions by the database's name. Left behind, an old journal
            // could be applied to the new file; moved along, it still matches the old one.
            for (const char* side : {"-journal", "-wal", "-shm"})
                if (fs::exists(file_.string() + side, ec))
                    fs::rename(file_.string() + side, aside.string() + side, ec);
            Log::Warning("Game services file '" + name + "' is not a game services database; moved it to '" +
                         aside.string() + "' and started new, empty achievements and leaderboards");
            continue;
        }
        if (notOurs) {
            problem_ = "Game services file '" + name + "' is not a game services database";
            sqlite3_close(db_);
            db_ = nullptr;
            return false;
        }
        // Set before BEGIN because SQLite does not change this setting inside a transaction. FULL
        // syncs at commit, so an acknowledged report should survive a power cut. Tables and
        // application id are then written in one transaction: a crash in between would otherwise
        // leave tables with id 0, which the next open would take for another program's file.
        if (!Exec("PRAGMA synchronous=FULL") ||
            !Exec(std::string("BEGIN IMMEDIATE;") + kSchema +
                  "PRAGMA application_id=" + std::to_string(kApplicationId) + ";COMMIT;")) {
            problem_ = "Game services file '" + name + "' cannot be written (" + sqlite3_errmsg(db_) + ")";
            // Comes after the message is built, since it would replace the error text.
            Exec("ROLLBACK");
            sqlite3_close(db_);
            db_ = nullptr;
            return false;
        }
        problem_.clear();
        return true;
    }
    return false;
}

// Called by everything that needs the database, so the file opens on first use even without
// Activate.
bool LocalGameServices::Ready() {
    if (db_) return true;
    // A file that could not be used is tried again at most once a call, never in a loop.
    if (!Open()) {
        // The first failure is logged as a warning; later ones only with debug logging, so a game
        // that reports often does not flood the log.
        if (!tried_ || debugLog_) Log::Warning(problem_);
        tried_ = true;
        return false;
    }
    tried_ = true;
    return true;
}

void LocalGameServices::Activate(bool debugLog) {
    debugLog_ = debugLog;
    Debug(Ready() ? "activated" : "activation failed");
}

// Signing in depends only on a usable database. The upsert stores the current name, which
// LoadScores joins to the scores, so a renamed player shows up under the new name on old scores
// too.
void LocalGameServices::Authenticate(Done done) {
    signedIn_ = Ready();
    if (signedIn_) {
        Statement s(db_,
                    "INSERT INTO users(id, name) VALUES(?1, ?2) ON CONFLICT(id) DO UPDATE SET name = ?2");
        s.Bind(1, std::string(kLocalUserId)).Bind(2, userName_).Step();
    }
    Debug(signedIn_ ? "signed in as " + userName_ : "sign-in failed");
    if (done) done(signedIn_);
}

UserProfile LocalGameServices::LocalUser() const {
    if (!signedIn_) return {};
    return {kLocalUserId, userName_};
}

const AchievementConfig* LocalGameServices::FindAchievement(const std::string& id) const {
    for (const auto& a : config_.achievements)
        if (a.id == id) return &a;
    return nullptr;
}

bool LocalGameServices::KnownBoard(const std::string& id) const {
    return std::any_of(config_.leaderboards.begin(), config_.leaderboards.end(),
                       [&](const LeaderboardConfig& b) { return b.id == id; });
}

// Runs `change` in a transaction, together with recording `reportKey` if there is one. True means
// the change is stored, now or by an earlier report with the same key. Any failure rolls back
// both, so the same key can be sent again. `change` must not begin or commit a transaction itself.
bool LocalGameServices::Apply(const std::string& what, const std::string& reportKey,
                              const std::function<bool()>& change) {
    if (!Ready()) return false;
    // IMMEDIATE takes the write lock before the key is looked up, so another process cannot record
    // the same key between the lookup and the insert.
    if (!Exec("BEGIN IMMEDIATE")) {
        Debug(what + " failed: " + sqlite3_errmsg(db_));
        return false;
    }
    if (!reportKey.empty()) {
        Statement seen(db_, "SELECT 1 FROM reports WHERE key = ?1");
        if (seen.Bind(1, reportKey).Step() == SQLITE_ROW) {
            // Nothing has been written yet; this only ends the transaction and releases the lock.
            Exec("ROLLBACK");
            Debug(what + " already taken (" + reportKey + ")");
            return true;
        }
        Statement mark(db_, "INSERT INTO reports(key, time) VALUES(?1, ?2)");
        if (mark.Bind(1, reportKey).Bind(2, clock_()).Step() != SQLITE_DONE) {
            Exec("ROLLBACK");
            return false;
        }
    }
    if (!change() || !Exec("COMMIT")) {
        // Logged before the rollback, which would replace SQLite's error text.
        Debug(what + " failed: " + sqlite3_errmsg(db_));
        Exec("ROLLBACK");
        return false;
    }
    Debug(what);
    return true;
}

void LocalGameServices::UnlockAchievement(const std::string& id, Done done, const std::string& reportKey) {
    const AchievementConfig* a = FindAchievement(id);
    bool ok = false;
    if (!a) {
        Debug("no achievement '" + id + "'");
    } else {
        const int64_t steps = a->totalSteps;
        // Unlocking again changes nothing visible: `time` keeps the first unlock. The right-hand
        // sides of an UPDATE read the old row, so the CASE still sees the previous `unlocked`
        // although the same statement sets it to 1.
        ok = Apply("unlock " + id, reportKey, [&] {
            Statement s(db_,
                        "INSERT INTO achievements(id, steps, unlocked, time) VALUES(?1, ?2, 1, ?3) "
                        "ON CONFLICT(id) DO UPDATE SET steps = max(steps, ?2), "
                        "time = CASE WHEN unlocked THEN time ELSE ?3 END, unlocked = 1");
            return s.Bind(1, id).Bind(2, steps).Bind(3, clock_()).Step() == SQLITE_DONE;
        });
    }
    // Runs once on each path, refusals included, and before this call returns.
    if (done) done(ok);
}

void LocalGameServices::IncrementAchievement(const std::string& id, int steps, Done done,
                                             const std::string& reportKey) {
    const AchievementConfig* a = FindAchievement(id);
    bool ok = false;
    if (!a) {
        // An id missing from the config is refused before the database is touched, so its key is
        // not used up.
        Debug("no achievement '" + id + "'");
    } else if (a->totalSteps <= 0 || steps <= 0) {
        // An achievement without steps can only be unlocked outright, and a zero or negative
        // amount would not advance anything.
        Debug("increment of '" + id + "' by " + std::to_string(steps) + " refused");
    } else {
        const int64_t total = a->totalSteps;
        ok = Apply("increment " + id + " by " + std::to_string(steps), reportKey, [&] {
            // Steps are capped at the total, and reaching it unlocks. With a total of 10 and 8
            // stored, adding 5 stores 10 and unlocks, since 13 >= 10; a first report of 3 stores 3
            // and stays locked. Once unlocked it stays so, and `time` stops moving.
            Statement s(
                db_,
                "INSERT INTO achievements(id, steps, unlocked, time) VALUES(?1, min(?2, ?3), ?2 >= ?3, ?4) "
                "ON CONFLICT(id) DO UPDATE SET steps = min(steps + ?2, ?3), "
                "time = CASE WHEN unlocked THEN time ELSE ?4 END, unlocked = unlocked OR steps + ?2 >= ?3");
            return s.Bind(1, id)
                       .Bind(2, static_cast<int64_t>(steps))
                       .Bind(3, total)
                       .Bind(4, clock_())
                       .Step() == SQLITE_DONE;
        });
    }
    if (done) done(ok);
}

void LocalGameServices::ReportScore(int64_t score, const std::string& board, Done done,
                                    const std::string& reportKey) {
    bool ok = false;
    if (!signedIn_) {
        Debug("score for '" + board + "' not taken: signed out");
    } else if (!KnownBoard(board)) {
        Debug("no leaderboard '" + board + "'");
    } else {
        // Lower scores are stored too, because the best of the last day may be below the best of
        // all time.
        ok = Apply("score " + std::to_string(score) + " to " + board, reportKey, [&] {
            Statement s(db_, "INSERT INTO scores(board, user, value, time) VALUES(?1, ?2, ?3, ?4)");
            return s.Bind(1, board)
                       .Bind(2, std::string(kLocalUserId))
                       .Bind(3, score)
                       .Bind(4, clock_())
                       .Step() == SQLITE_DONE;
        });
    }
    if (done) done(ok);
}

void LocalGameServices::LoadAchievements(std::function<void(bool, std::vector<AchievementState>)> done) {
    std::vector<AchievementState> out;
    // If the file cannot be used, the configured achievements are still listed, without progress,
    // and `done` receives false.
    const bool ok = Ready();
    for (const auto& a : config_.achievements) {
        AchievementState st{a.id, a.title, a.description, a.totalSteps, 0, false};
        if (ok) {
            Statement s(db_, "SELECT steps, unlocked FROM achievements WHERE id = ?1");
            if (s.Bind(1, a.id).Step() == SQLITE_ROW) {
                st.currentSteps = static_cast<int>(s.Int(0));
                st.unlocked = s.Int(1) != 0;
            }
        }
        out.push_back(st);
    }
    if (done) done(ok, std::move(out));
}

void LocalGameServices::LoadScores(const std::string& board, LeaderboardStart start, int rows,
                                   LeaderboardCollection collection, LeaderboardTimeSpan span,
                                   std::function<void(bool, std::vector<ScoreEntry>)> done) {
    std::vector<ScoreEntry> all;
    if (!KnownBoard(board) || !Ready() || rows <= 0) {
        if (done) done(false, {});
        return;
    }
    // Zero lets all times through. The day and week are sliding windows of 24 hours and 7 days
    // back from now, not calendar periods.
    int64_t since = 0;
    if (span == LeaderboardTimeSpan::Daily) since = clock_() - 24 * 3600;
    if (span == LeaderboardTimeSpan::Weekly) since = clock_() - 7 * 24 * 3600;
    // SQLite takes the other columns from the row holding the maximum.
    Statement s(db_,
                "SELECT s.user, coalesce(u.name, s.user), max(s.value), s.time FROM scores s "
                "LEFT JOIN users u ON u.id = s.user WHERE s.board = ?1 AND s.time >= ?2 "
                "GROUP BY s.user ORDER BY 3 DESC, 4 ASC, 1 ASC");
    s.Bind(1, board).Bind(2, since);
    // One row per player, best first. Equal scores go to the earlier report, then to the lower
    // user id, and still get different ranks. A player without a row in `users` appears under the
    // id.
    while (s.Step() == SQLITE_ROW) {
        ScoreEntry e;
        e.userId = s.Text(0);
        e.userName = s.Text(1);
        e.value = s.Int(2);
        e.time = s.Int(3);
        // Counts the entries kept so far, so players skipped under Social leave no gaps in the
        // ranks.
        e.rank = static_cast<int>(all.size()) + 1;
        if (collection == LeaderboardCollection::Social && e.userId != kLocalUserId) continue;
        all.push_back(e);
    }
    size_t first = 0;
    if (start == LeaderboardStart::PlayerCentered) {
        auto me = std::find_if(all.begin(), all.end(),
                               [](const ScoreEntry& e) { return e.userId == kLocalUserId; });
        if (me != all.end()) {
            const size_t at = static_cast<size_t>(me - all.begin());
            // Puts the player in the middle: with 5 rows and the player at index 7 the list starts
            // at 5 and shows ranks 6 to 10. Near the top, say at index 1, it starts at 0, which
            // also avoids an unsigned underflow. A player not on the board gets the top scores.
            first = at > static_cast<size_t>(rows / 2) ? at - static_cast<size_t>(rows / 2) : 0;
        }
    }
    std::vector<ScoreEntry> out;
    // Near the bottom fewer rows come back: at index 9 of 10, with 5 asked for, only 7 to 9 are
    // left.
    for (size_t i = first; i < all.size() && out.size() < static_cast<size_t>(rows); ++i)
        out.push_back(all[i]);
    if (done) done(true, std::move(out));
}

void LocalGameServices::LoadUsers(const std::vector<std::string>& ids,
                                  std::function<void(std::vector<UserProfile>)> done) {
    std::vector<UserProfile> out;
    if (Ready()) {
        for (const auto& id : ids) {
            Statement s(db_, "SELECT name FROM users WHERE id = ?1");
            // Unknown ids are left out, so the result can be shorter than `ids`; match users by
            // id, not by position.
            if (s.Bind(1, id).Step() == SQLITE_ROW) out.push_back({id, s.Text(0)});
        }
    }
    if (done) done(std::move(out));
}

void LocalGameServices::ShowAchievementsUI() {
    LoadAchievements([this](bool, std::vector<AchievementState> list) {
        ServiceScreens::ShowAchievements(list, [this](const std::string& t) { return Tr(t); });
    });
}

void LocalGameServices::ShowLeaderboardUI(const std::string& board) {
    // Falls back to the id when the config has no such board; the screen then opens with no rows.
    std::string title = board;
    for (const auto& b : config_.leaderboards)
        if (b.id == board) title = b.title;
    // The callback holds `title` by reference, which works because LoadScores calls it before
    // returning. If loading became asynchronous, the title would have to be captured by value.
    LoadScores(board, LeaderboardStart::TopScores, 25, LeaderboardCollection::Public,
               LeaderboardTimeSpan::AllTime, [&](bool, std::vector<ScoreEntry> rows) {
                   ServiceScreens::ShowLeaderboard(title, rows, kLocalUserId,
                                                   [this](const std::string& t) { return Tr(t); });
               });
}

}  // namespace sw
