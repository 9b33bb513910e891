// Several copies of the game starting at once on one settings file: none may judge the file
// another is creating (or has just replaced) as foreign, and no acknowledged write may end up
// in a file that was moved aside.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "PrefsFiles.h"
#include "PrefsFixture.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;

constexpr int kProcesses = 8;
constexpr int kWritesEach = 5;

std::string Key(int process, int i) {
    return "p" + std::to_string(process) + ".k" + std::to_string(i);
}

struct Ack {
    int process;
    int index;
};

// The child: waits at the gate, opens the store, writes, and acknowledges each write that
// the store says is on disk. Exit code 0 when the store opened on the file.
[[noreturn]] void Writer(const fs::path& file, int process, int gateFd, int ackFd) {
    char c;
    while (read(gateFd, &c, 1) < 0 && errno == EINTR) {
    }
    const bool opened = PlayerPrefs::Open(file);
    for (int i = 0; i < kWritesEach; ++i) {
        if (!PlayerPrefs::SetInt(Key(process, i), i)) continue;
        const Ack ack{process, i};
        if (write(ackFd, &ack, sizeof ack) != static_cast<ssize_t>(sizeof ack)) _exit(4);
    }
    PlayerPrefs::Close();
    _exit(opened ? 0 : 3);
}

struct Round {
    std::vector<Ack> acknowledged;
    int childrenWithoutAFile = 0;  // opened in memory (the file stayed locked past the wait)
};

// Starts kProcesses writers on `file` together and collects their acknowledgements.
Round RunRound(const fs::path& file) {
    int gate[2];
    int acks[2];
    Round round;
    if (pipe(gate) != 0 || pipe(acks) != 0) {
        ADD_FAILURE() << "pipe failed";
        return round;
    }
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = fork();
        if (child == 0) {
            close(gate[1]);
            close(acks[0]);
            Writer(file, p, gate[0], acks[1]);
        }
        if (child < 0) ADD_FAILURE() << "fork failed";
        if (child > 0) children.push_back(child);
    }
    close(gate[0]);
    close(acks[1]);
    close(gate[1]);  // opens the gate for every child at once
    Ack ack{};
    for (;;) {
        const ssize_t n = read(acks[0], &ack, sizeof ack);
        if (n < 0 && errno == EINTR) continue;
        if (n != static_cast<ssize_t>(sizeof ack)) break;
        round.acknowledged.push_back(ack);
    }
    close(acks[0]);
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++round.childrenWithoutAFile;
    }
    return round;
}

std::vector<std::string> Moved(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos)
            names.push_back(e.path().filename().string());
    return names;
}

struct StartingFile {
    const char* name;
    const char* bytes;      // nullptr: no file at all
    size_t expectedAsides;  // how many moved-aside files the round leaves
};

void PrintTo(const StartingFile& f, std::ostream* os) {
    *os << f.name;
}

class PrefsConcurrentStart : public PrefsFixture, public ::testing::WithParamInterface<StartingFile> {};

TEST_P(PrefsConcurrentStart, EveryAcknowledgedWriteOfEveryProcessIsInTheOneFile) {
    constexpr int kRounds = 20;
    int lost = 0;
    int wrongAsides = 0;
    int unopened = 0;
    int silentProcesses = 0;
    int acknowledged = 0;
    for (int r = 0; r < kRounds; ++r) {
        SCOPED_TRACE("round " + std::to_string(r));
        const TempFolder dir;
        const fs::path file = PlayerPrefs::FileIn(dir.Path());
        if (GetParam().bytes) WriteBytes(file, GetParam().bytes);

        const Round round = RunRound(file);
        unopened += round.childrenWithoutAFile;
        acknowledged += static_cast<int>(round.acknowledged.size());
        std::vector<int> perProcess(kProcesses, 0);
        for (const Ack& a : round.acknowledged) ++perProcess[a.process];
        for (int n : perProcess) silentProcesses += n == 0;
        if (Moved(dir.Path()).size() != GetParam().expectedAsides) ++wrongAsides;

        ASSERT_EQ(IntegrityCheck(file), "ok");
        ASSERT_TRUE(PlayerPrefs::Open(file));
        for (const Ack& a : round.acknowledged)
            if (PlayerPrefs::GetInt(Key(a.process, a.index), -1) != a.index) ++lost;
        PlayerPrefs::Close();
    }
    std::cout << kRounds << " rounds of " << kProcesses << " processes: " << acknowledged << " of "
              << kRounds * kProcesses * kWritesEach << " writes acknowledged, " << lost << " lost, "
              << unopened << " processes opened in memory first\n";
    EXPECT_EQ(lost, 0) << "acknowledged writes lost over " << kRounds << " rounds";
    EXPECT_EQ(wrongAsides, 0) << "rounds that moved the wrong number of files aside";
    // Milliseconds of each other's locks must not push a copy into memory, and each copy's
    // writes reached the file, so the rounds tested what they claim to.
    EXPECT_EQ(unopened, 0) << "processes that opened without the file";
    EXPECT_EQ(silentProcesses, 0) << "processes none of whose writes were saved";
}

const StartingFile kStartingFiles[] = {
    {"no_file", nullptr, 0},
    {"empty_file", "", 0},
    {"broken_file", "not a settings database", 1},
};

INSTANTIATE_TEST_SUITE_P(PrefsConcurrency, PrefsConcurrentStart, ::testing::ValuesIn(kStartingFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sw::test
