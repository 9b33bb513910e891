#include "PrefsSandbox.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace sw::test {
namespace {

int skipFd = -1;
std::string privateMounts = "not in a child";  // empty once the child has its own mount namespace
std::map<std::string, mode_t> savedModes;

std::string Errno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

std::string MakePrivateMounts() {
    if (!RunningAsRoot()) return "mounting needs root";
    if (unshare(CLONE_NEWNS) != 0) return Errno("unshare(CLONE_NEWNS)");
    // Without this a mount made here would show up outside the child.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return Errno("making / private");
    return {};
}

std::string ChangeMode(const std::filesystem::path& path, mode_t mode) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return Errno("stat");
    savedModes.try_emplace(path.string(), st.st_mode & 07777);
    if (chmod(path.c_str(), mode) != 0) return Errno("chmod");
    return {};
}

}  // namespace

bool RunningAsRoot() {
    return geteuid() == 0;
}

ChildOutcome InChild(const std::function<void()>& body) {
    ChildOutcome outcome;
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return outcome;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        return outcome;
    }
    if (child == 0) {
        close(fds[0]);
        skipFd = fds[1];
        privateMounts = MakePrivateMounts();
        body();
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    close(fds[1]);
    char buf[512];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) outcome.skipped.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 77 && outcome.skipped.empty()) outcome.skipped = "skipped";
    if (code != 77) outcome.skipped.clear();
    outcome.passed = code == 0;
    return outcome;
}

void SkipChild(const std::string& reason) {
    if (skipFd >= 0) {
        const ssize_t ignored = write(skipFd, reason.data(), reason.size());
        (void)ignored;
    }
    std::fflush(stdout);
    _exit(77);
}

void LimitFileSize(off_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(bytes);  // the hard limit stays, so it can be lifted again
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) ADD_FAILURE() << Errno("setrlimit");
}

void LiftFileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) ADD_FAILURE() << Errno("setrlimit");
}

std::string MountSmallTmpfs(const std::filesystem::path& dir, size_t bytes) {
    if (!privateMounts.empty()) return "no private mount namespace (" + privateMounts + ")";
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) return Errno("mounting a tmpfs");
    return {};
}

void FillDisk(const std::filesystem::path& dir) {
    const std::filesystem::path filler = dir / "filler";
    const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    ASSERT_GE(fd, 0) << Errno("open filler");
    const std::vector<char> block(65536, 'x');
    // Large writes first, then ever smaller ones, until not one byte more fits.
    for (size_t size = block.size(); size > 0; size /= 2)
        while (write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
        }
    close(fd);
}

std::string MakeReadOnly(const std::filesystem::path& path) {
    if (!RunningAsRoot()) return ChangeMode(path, std::filesystem::is_directory(path) ? 0555 : 0444);
    if (!privateMounts.empty()) return "no private mount namespace (" + privateMounts + ")";
    if (mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) return Errno("bind mount");
    if (mount(path.c_str(), path.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        return Errno("read-only remount");
    return {};
}

void MakeWritable(const std::filesystem::path& path) {
    if (RunningAsRoot()) {
        if (umount2(path.c_str(), MNT_DETACH) != 0) ADD_FAILURE() << Errno("umount");
        return;
    }
    auto it = savedModes.find(path.string());
    ASSERT_NE(it, savedModes.end()) << path;
    if (chmod(path.c_str(), it->second) != 0) ADD_FAILURE() << Errno("chmod");
}

std::string MakeUnreadable(const std::filesystem::path& path) {
    if (RunningAsRoot()) return "as root every file can be read";
    return ChangeMode(path, 0);
}

}  // namespace sw::test
