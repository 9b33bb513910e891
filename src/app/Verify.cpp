// `spanwright verify`: every stage (or the named ones) is tested with its hint, its par bridge,
// no bridge at all, a plain road deck and, where it needs a material, its par bridge without
// it. Each test is a headless run of this same program in a worker process, so a stage that
// crashes or hangs the engine is reported and the others still run.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppRun.h"
#include "content/StageBridges.h"
#include "content/StageData.h"

namespace sw {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// A worker that has not finished in this long is stopped: a stage must not hold up the rest.
constexpr double kWorkerWallLimit = 180;

// What a run must do to be right. The star counts are exact: a Pass2 run that earns three stars is
// a fault too.
enum class Want { Pass2, Pass3, Fail };

// One worker's plan, result and process state. `pid` is -1 before the start and again after
// Finish, which is how the main loop knows the run is over.
struct Run {
    size_t stage = 0;
    std::string what;  // "hint", "par", "empty", "deck", "without cable"
    std::vector<std::string> args;
    Want want = Want::Fail;

    // What the worker said.
    std::string outcome;  // passed, failed, timeout, no-vehicles, not-run; or error, crashed, hung
    int stars = 0, beams = 0, refused = 0;
    double wall = 0;
    std::string message;  // the worker's own words when it gave no result

    // While it runs.
    pid_t pid = -1;
    // The read end of a pipe that carries both the worker's stdout and its stderr.
    int fd = -1;
    std::string output;
    Clock::time_point started;
    bool killed = false;
};

// A stage and its runs, held as indexes into the shared vector of runs; -1 means there is no such
// run.
struct Stage {
    StageData data;
    std::vector<std::string> faults;  // found before any run (the file itself)
    int hint = -1, par = -1, empty = -1, deck = -1;
    std::vector<int> without;
    std::string deckWhy;  // why there is no plain deck
};

// Compares map numbers as numbers, then letters, so 2A comes before 10A, which text order would
// turn round.
bool StageOrder(const StageData& a, const StageData& b) {
    int am = 0, al = 0, bm = 0, bl = 0;
    ParseStageCode(a.code, am, al);
    ParseStageCode(b.code, bm, bl);
    return am != bm ? am < bm : al < bl;
}

// The stages to verify, or false (after saying why) when one cannot be read.
bool CollectStages(const std::vector<std::string>& named, std::vector<Stage>& out) {
    bool ok = true;
    // A stage that cannot be read does not end the collecting, so one call prints the faults of
    // all unreadable stages.
    auto add = [&](const std::string& codeOrPath, const std::string& expectedCode) {
        std::string error;
        auto data = LoadStage(codeOrPath, error);
        if (!data) {
            std::cerr << "spanwright: " << error << "\n";
            ok = false;
            return;
        }
        Stage s;
        s.data = *data;
        // A 3B.json that holds stage 3C is noted as a fault but still tested. A stage named by
        // path has no expected code and skips this check.
        if (!expectedCode.empty() && data->code != expectedCode)
            s.faults.push_back("the file " + data->file.filename().string() + " holds stage " + data->code);
        out.push_back(std::move(s));
    };
    if (!named.empty()) {
        for (const std::string& n : named) {
            int map = 0, letter = 0;
            add(n, ParseStageCode(n, map, letter) ? n : "");
        }
        return ok;
    }
    const fs::path dir = StagesDir();
    std::error_code ec;
    std::vector<std::string> codes;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        int map = 0, letter = 0;
        if (entry.path().extension() == ".json" && ParseStageCode(entry.path().stem().string(), map, letter))
            codes.push_back(entry.path().stem().string());
    }
    if (ec || codes.empty()) {
        std::cerr << "spanwright: no stage files in " << dir.string() << "\n";
        return false;
    }
    for (const std::string& c : codes) add(c, c);
    // Directory order is unspecified, so the stages are sorted for a steady table. Stages named by
    // the caller returned earlier and keep the order given.
    std::stable_sort(out.begin(), out.end(),
                     [](const Stage& a, const Stage& b) { return StageOrder(a.data, b.data); });
    return ok;
}

// Appends each stage's runs and records their indexes in the stage. A stage with a hint, a par
// bridge, a plain deck and one needed material gets five runs; the empty run is planned for every
// stage.
void PlanRuns(std::vector<Stage>& stages, std::vector<Run>& runs, const fs::path& dataDir, float seconds) {
    for (size_t i = 0; i < stages.size(); ++i) {
        Stage& s = stages[i];
        auto add = [&](const std::string& what, std::vector<std::string> extra, Want want) {
            Run r;
            r.stage = i;
            r.what = what;
            r.want = want;
            // The stage goes to the worker as an absolute file path rather than as a code.
            r.args = {"--headless",
                      "--data-dir",
                      dataDir.string(),
                      "--stage",
                      fs::absolute(s.data.file).string(),
                      "--run",
                      "--seconds",
                      std::to_string(seconds)};
            r.args.insert(r.args.end(), extra.begin(), extra.end());
            runs.push_back(std::move(r));
            // An index stays valid when `runs` grows and moves its elements; a pointer would not.
            return static_cast<int>(runs.size() - 1);
        };
        if (s.data.hasHint) s.hint = add("hint", {"--hint"}, Want::Pass2);
        if (s.data.hasPar) s.par = add("par", {"--par"}, Want::Pass3);
        s.empty = add("empty", {}, Want::Fail);
        // The deck made here is thrown away: the call only tells whether one exists, and leaves
        // the reason in `deckWhy` if not. The worker builds its own.
        if (PlainDeck(s.data, s.deckWhy)) s.deck = add("deck", {"--plain-deck"}, Want::Fail);
        for (const std::string& m : s.data.needs)
            s.without.push_back(add("without " + m, {"--par", "--without", m}, Want::Fail));
    }
}

fs::path SelfPath() {
    // On Linux this link names the running binary, so the workers run the same program however it
    // was launched.
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path("spanwright") : p;
}

// On true the worker is running, and the caller must read `fd` to its end and then reap `pid`. On
// false no descriptor is left open.
bool Start(Run& r, const fs::path& self) {
    int fds[2];
    // The close-on-exec flag keeps this program's pipe ends out of the workers. Copies made by
    // dup2 do not carry the flag, so the worker's stdout and stderr stay open.
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    std::vector<std::string> argv{self.string()};
    argv.insert(argv.end(), r.args.begin(), r.args.end());
    // These pointers reach into the strings of `argv`, which must not change until execv. The list
    // is built before the fork, so the child has no memory to allocate, and it must end with a
    // null.
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        int devnull = open("/dev/null", O_RDONLY);
        if (devnull >= 0) dup2(devnull, STDIN_FILENO);
        execv(cargv[0], cargv.data());
        // Reached only when execv fails. _exit skips the parent's exit handlers and unflushed
        // output, which the child holds copies of. With nothing printed, Finish reports "exit code
        // 127".
        _exit(127);
    }
    // While the parent held a write end, reading would never come to the end of the output.
    close(fds[1]);
    r.pid = pid;
    r.fd = fds[0];
    r.started = Clock::now();
    return true;
}

// The worker's last JSON line, or what went wrong.
void Finish(Run& r, int status) {
    r.wall = std::chrono::duration<double>(Clock::now() - r.started).count();
    close(r.fd);
    r.fd = -1;
    r.pid = -1;
    // Tested before the signal check, because a worker stopped by SIGKILL would otherwise be
    // reported as crashed.
    if (r.killed) {
        r.outcome = "hung";
        r.message = "stopped after " + std::to_string(static_cast<int>(kWorkerWallLimit)) + " s";
        return;
    }
    if (WIFSIGNALED(status)) {
        r.outcome = "crashed";
        r.message = "signal " + std::to_string(WTERMSIG(status));
        return;
    }
    std::istringstream lines(r.output);
    std::string line, last, other;
    while (std::getline(lines, line)) {
        // The last line opening with a brace is taken as the result. The last of the other lines
        // is kept to explain a run without one.
        if (!line.empty() && line.front() == '{')
            last = line;
        else if (!line.empty())
            other = line;
    }
    try {
        // With no result line `last` is empty and parse throws, as it does for a broken line. The
        // catch then turns either into an error outcome.
        nlohmann::json j = nlohmann::json::parse(last);
        r.outcome = j.value("outcome", "error");
        r.stars = j.value("stars", 0);
        r.beams = j.value("beams", 0);
        r.refused = j.value("refused", 0);
    } catch (const std::exception&) {
        r.outcome = "error";
        r.message = other.empty() ? "exit code " + std::to_string(WEXITSTATUS(status)) : other;
    }
}

// Stars are shown only where a pass was wanted; an empty run that passes reads just "passed".
std::string Describe(const Run& r) {
    if (r.outcome == "passed" && r.want != Want::Fail)
        return "passed " + std::to_string(r.stars) + (r.stars == 1 ? " star" : " stars");
    return r.outcome;
}

bool Fails(const Run& r) {
    // Running out of time counts as not passing, in line with the exit code of RunHeadless.
    return r.outcome == "failed" || r.outcome == "timeout";
}

// What is wrong with one run, or "" when it did what it should.
std::string Fault(const Run& r) {
    // Worker trouble is looked at first, so a crash is never taken for the failure that an empty
    // or deck run is meant to have.
    if (r.outcome == "error" || r.outcome == "crashed" || r.outcome == "hung")
        return r.what + " run " + (r.outcome == "error" ? "gave no result" : r.outcome) +
               (r.message.empty() ? "" : ": " + r.message);
    if (r.outcome == "no-vehicles") return "the stage has no traffic";
    if (r.want == Want::Fail) {
        if (Fails(r)) return "";
        if (r.what == "empty") return "it passes with no bridge";
        if (r.what == "deck") return "a plain road deck passes";
        return "the par bridge " + r.what + " (in steel) still passes";
    }
    std::string f;
    if (r.outcome != "passed") f = r.what + " " + r.outcome;
    // The count must match exactly: a hint that earns three gives "hint earns 3 stars, not 2".
    const int want = r.want == Want::Pass2 ? 2 : 3;
    if (r.outcome == "passed" && r.stars != want)
        f = r.what + " earns " + std::to_string(r.stars) + (r.stars == 1 ? " star" : " stars") + ", not " +
            std::to_string(want);
    // Refused beams are a fault even when the stars are right. Joined to another fault, the text
    // reads "par earns 2 stars, not 3; 1 beam refused".
    if (r.refused > 0)
        f += (f.empty() ? r.what + ": " : "; ") + std::to_string(r.refused) +
             (r.refused == 1 ? " beam refused" : " beams refused");
    return f;
}

// Lists the file's own faults, then missing bridges, then what the runs showed. A missing hint,
// par bridge or plain deck is a fault in itself.
std::vector<std::string> StageFaults(const Stage& s, const std::vector<Run>& runs) {
    std::vector<std::string> out = s.faults;
    if (s.hint < 0) out.push_back("no hint bridge");
    if (s.par < 0) out.push_back("no par bridge");
    if (s.deck < 0) out.push_back("no plain deck: " + s.deckWhy);
    std::vector<int> all{s.hint, s.par, s.empty, s.deck};
    all.insert(all.end(), s.without.begin(), s.without.end());
    bool noTraffic = false;
    for (int i : all) {
        if (i < 0) continue;
        std::string f = Fault(runs[i]);
        // Several runs of a stage can report missing traffic, so it is listed once. The text must
        // stay identical to the one Fault returns.
        if (f == "the stage has no traffic") {
            if (noTraffic) continue;
            noTraffic = true;
        }
        if (!f.empty()) out.push_back(f);
    }
    return out;
}

// Shows finished runs as one redrawn bar on a terminal, or as a line each when the output goes
// elsewhere, where redrawing would only garble a log.
class Progress {
  public:
    Progress(size_t total, bool terminal) : total_(total), terminal_(terminal) {}
    void Done(const Run& r, const std::string& code) {
        ++done_;
        if (terminal_) {
            const int width = 30;
            // With 8 of 20 runs done, 12 of the 30 places are filled. The lower bound of 1 avoids
            // a division by zero.
            const int filled = static_cast<int>(width * done_ / std::max<size_t>(total_, 1));
            // The carriage return goes back to the line's start, and the closing escape clears
            // what a longer earlier text left behind.
            std::cout << "\r[" << std::string(filled, '#') << std::string(width - filled, '-') << "] "
                      << done_ << "/" << total_ << " runs  " << code << " " << r.what << "\33[K"
                      << std::flush;
        } else {
            char wall[32];
            std::snprintf(wall, sizeof wall, "%.1f s", r.wall);
            std::cout << "[" << done_ << "/" << total_ << "] " << code << " " << r.what << ": " << Describe(r)
                      << " (" << wall << ")" << std::endl;
        }
    }
    void End() {
        if (terminal_) std::cout << "\r\33[K" << std::flush;
    }

  private:
    size_t total_, done_ = 0;
    bool terminal_;
};

// At least one space always follows, so a cell that is too long shifts the rest of its row but
// never runs into the next cell.
std::string Pad(const std::string& s, size_t w) {
    return s.size() >= w ? s + " " : s + std::string(w - s.size(), ' ');
}

}  // namespace

// Collects the stages, plans their runs, keeps a pool of workers busy until all runs are done,
// then prints the table, the faults and a summary. If any stage cannot be read, nothing is run.
int RunVerify(const AppOptions& opts) {
    std::vector<Stage> stages;
    if (!CollectStages(opts.verifyStages, stages)) return 2;

    std::error_code ec;
    // The process id in the name keeps two verifications running at once out of each other's
    // folder.
    const fs::path dataDir = fs::temp_directory_path(ec) / ("spanwright-verify-" + std::to_string(getpid()));
    fs::create_directories(dataDir, ec);
    // Workers save nothing of a player's: their settings go to a folder of their own, removed at the end.
    struct RemoveDir {
        fs::path dir;
        ~RemoveDir() {
            std::error_code e;
            fs::remove_all(dir, e);
        }
    } removeDir{dataDir};

    std::vector<Run> runs;
    PlanRuns(stages, runs, dataDir, opts.seconds);
    unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound. The next
    // line also caps the workers at the number of runs: 16 jobs for 5 runs become 5.
    size_t jobs = opts.jobs > 0 ? static_cast<size_t>(opts.jobs) : std::max(1u, cores);
    jobs = std::max<size_t>(1, std::min(jobs, runs.size()));
    const fs::path self = SelfPath();
    Progress progress(runs.size(), isatty(STDOUT_FILENO));
    const auto begin = Clock::now();

    // The long runs (the bridges that should pass) first, so the short ones fill in at the end.
    std::vector<size_t> order(runs.size());
    // Only this list of indexes is reordered. `runs` itself stays put, because the stages refer to
    // it by position.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_partition(order.begin(), order.end(), [&](size_t i) { return runs[i].want != Want::Fail; });
    size_t next = 0;
    std::vector<size_t> running;
    while (next < runs.size() || !running.empty()) {
        while (running.size() < jobs && next < runs.size()) {
            Run& r = runs[order[next]];
            if (Start(r, self)) {
                running.push_back(order[next]);
            } else {
                // The run never joins `running`, so it must get its outcome and be counted as done
                // here.
                r.outcome = "error";
                r.message = "the worker could not be started";
                progress.Done(r, stages[r.stage].data.code);
            }
            ++next;
        }
        std::vector<pollfd> fds;
        for (size_t i : running) fds.push_back({runs[i].fd, POLLIN, 0});
        // The 200 ms limit wakes the loop even when every worker is silent, so that the time check
        // below gets its turn.
        if (!fds.empty()) poll(fds.data(), fds.size(), 200);
        // `fds[k]` belongs to `running[k]`, so `running` must not change before this loop ends.
        for (size_t k = 0; k < fds.size(); ++k) {
            Run& r = runs[running[k]];
            if (fds[k].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buf[4096];
                ssize_t n = read(r.fd, buf, sizeof buf);
                if (n > 0) {
                    r.output.append(buf, static_cast<size_t>(n));
                    // More may follow; the rest is read on later passes. Reading while the worker
                    // runs also keeps it from blocking on a full pipe.
                    continue;
                }
                if (n < 0 && errno == EINTR) continue;
                int status = 0;
                // The output has ended, so the worker is reaped here, which also supplies the
                // status that Finish needs.
                waitpid(r.pid, &status, 0);
                Finish(r, status);
                progress.Done(r, stages[r.stage].data.code);
            } else if (!r.killed &&
                       std::chrono::duration<double>(Clock::now() - r.started).count() > kWorkerWallLimit) {
                // Only the kill happens here. Its death closes the pipe, and a later pass reads
                // the end of output and reaps it. `killed` stops a second signal and tells Finish
                // the cause.
                kill(r.pid, SIGKILL);
                r.killed = true;
            }
        }
        // Finish set these workers' `pid` to -1. Removing them frees places for the next runs.
        std::erase_if(running, [&](size_t i) { return runs[i].pid < 0; });
    }
    progress.End();
    const double total = std::chrono::duration<double>(Clock::now() - begin).count();

    std::cout << Pad("stage", 7) << Pad("hint", 16) << Pad("par", 16) << Pad("empty", 9)
              << Pad("plain deck", 12) << Pad("without", 22) << Pad("time", 9) << "result\n";
    int faulty = 0;
    std::vector<std::string> notes;
    for (const Stage& s : stages) {
        auto cell = [&](int i) { return i < 0 ? std::string("-") : Describe(runs[i]); };
        std::string without;
        // The 8 characters cut off are "without ", so "without cable" is listed as "cable".
        for (int i : s.without)
            without += (without.empty() ? "" : ", ") + runs[i].what.substr(8) + " " + Describe(runs[i]);
        double wall = 0;
        // This adds up the stage's worker times, so with several workers the column can total more
        // than the time in the summary.
        for (const Run& r : runs)
            if (&stages[r.stage] == &s) wall += r.wall;
        char time[32];
        std::snprintf(time, sizeof time, "%.1f s", wall);
        const auto faults = StageFaults(s, runs);
        std::cout << Pad(s.data.code, 7) << Pad(cell(s.hint), 16) << Pad(cell(s.par), 16)
                  << Pad(cell(s.empty), 9) << Pad(cell(s.deck), 12)
                  << Pad(without.empty() ? "-" : without, 22) << Pad(time, 9)
                  << (faults.empty() ? "ok" : "FAULT") << "\n";
        if (!faults.empty()) {
            ++faulty;
            std::string line = s.data.code + ": ";
            for (size_t i = 0; i < faults.size(); ++i) line += (i ? "; " : "") + faults[i];
            notes.push_back(line);
        }
    }
    // Faults are held back until the table is complete, so they do not break up its rows.
    for (const std::string& n : notes) std::cout << n << "\n";
    char summary[160];
    std::snprintf(summary, sizeof summary,
                  "%zu of %zu stages as they should be; %zu runs in %.1f s with %zu workers",
                  stages.size() - faulty, stages.size(), runs.size(), total, jobs);
    std::cout << summary << std::endl;
    return faulty == 0 ? 0 : 1;
}

}  // namespace sw
