// A killed game must not lose a write that returned, nor leave a broken file. A forked writer
// reports every finished write through a pipe and is SIGKILLed mid-stream; the parent then
// checks every reported write is in the file.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "PrefsFiles.h"
#include "PrefsFixture.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;

std::string RoundKey(int round, int i) {
    return "r" + std::to_string(round) + ".k" + std::to_string(i);
}
std::string LastKey(int round) {
    return "r" + std::to_string(round) + ".last";
}

// The child: writes until killed, acknowledging each write only after its Set call returned.
[[noreturn]] void WriteUntilKilled(const fs::path& file, int round, int ackFd) {
    if (!PlayerPrefs::Open(file)) _exit(3);
    for (int i = 0;; ++i) {
        PlayerPrefs::SetInt(RoundKey(round, i), i);
        PlayerPrefs::SetInt(LastKey(round), i);
        if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
}

// Reads one acknowledgement; false at end of stream.
bool ReadAck(int fd, int& value) {
    char* out = reinterpret_cast<char*>(&value);
    size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = read(fd, out + got, sizeof value - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

using PrefsCrash = PrefsFixture;

TEST_F(PrefsCrash, EveryAcknowledgedWriteSurvivesSigkill) {
    // Kill points spread so some land between WAL checkpoints and some during or right after one.
    const int killAfter[] = {300, 700, 1300, 2100};
    const fs::path file = SettingsFile();
    std::vector<int> acknowledged;  // per round: writes 0..n-1 are promised

    for (int round = 0; round < static_cast<int>(std::size(killAfter)); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(file, round, fds[1]);
        }
        close(fds[1]);

        int last = -1;
        int ack = 0;
        while (last + 1 < killAfter[round] && ReadAck(fds[0], ack)) last = ack;
        kill(child, SIGKILL);
        // Acknowledgements already in the pipe were sent after their writes returned: they count.
        while (ReadAck(fds[0], ack)) last = ack;
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended on its own (status " << status << ") after " << last + 1 << " writes";
        ASSERT_GE(last + 1, killAfter[round]);
        acknowledged.push_back(last + 1);

        // Sound before anything of ours touches it again, then every promise kept.
        ASSERT_EQ(IntegrityCheck(file), "ok");
        ASSERT_TRUE(PlayerPrefs::Open(file));
        for (int r = 0; r <= round; ++r) {
            int missing = 0;
            int firstMissing = -1;
            for (int i = 0; i < acknowledged[r]; ++i) {
                if (PlayerPrefs::GetInt(RoundKey(r, i), -1) != i) {
                    if (missing++ == 0) firstMissing = i;
                }
            }
            EXPECT_EQ(missing, 0) << "round " << r << " lost " << missing << " of " << acknowledged[r]
                                  << " acknowledged writes, first " << RoundKey(r, firstMissing);
            // The last acknowledged overwrite is there; the kill may have landed after one more.
            const int lastSaved = PlayerPrefs::GetInt(LastKey(r), -1);
            EXPECT_TRUE(lastSaved == acknowledged[r] - 1 || lastSaved == acknowledged[r])
                << "round " << r << " last = " << lastSaved << ", acknowledged " << acknowledged[r];
        }
        PlayerPrefs::Close();
    }
    EXPECT_EQ(Log::Count("corrupt"), 0);
    EXPECT_TRUE(Log::Lines().empty()) << ::testing::PrintToString(Log::Lines());
}

}  // namespace
}  // namespace sw::test
