#pragma once
// Real file-system conditions for the settings tests, each set up in a forked child so the
// test process keeps its limits and mounts: a full disk (a file-size limit, or a small tmpfs
// when mounting is permitted), and a read-only file or folder (a read-only bind mount as root,
// where permissions stop nothing; plain permissions otherwise).

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

namespace sw::test {

bool RunningAsRoot();

struct ChildOutcome {
    bool passed = false;
    std::string skipped;  // why the child could not set its condition up; empty when it ran
};
// Runs `body` in a forked child in a private mount namespace (when it can have one). GoogleTest
// checks made in the child print as usual and count towards its outcome.
ChildOutcome InChild(const std::function<void()>& body);
// Ends the child with a skip: the parent reports the reason with GTEST_SKIP.
[[noreturn]] void SkipChild(const std::string& reason);

// Writes past `bytes` fail with EFBIG (SIGXFSZ is ignored), as on a full disk. Child only.
void LimitFileSize(off_t bytes);
void LiftFileSizeLimit();

// A tmpfs of `bytes` mounted on `dir`; empty, or why it cannot be had (then the child skips).
std::string MountSmallTmpfs(const std::filesystem::path& dir, size_t bytes);
// Fills the file system holding `dir` to the last byte with a file `dir`/filler.
void FillDisk(const std::filesystem::path& dir);

// Makes `path` (a file or a folder) read-only for this process and undoes it. Empty, or why
// it cannot be done here.
std::string MakeReadOnly(const std::filesystem::path& path);
void MakeWritable(const std::filesystem::path& path);

// As root a chmod stops nothing, so a file that cannot be read is only made when not root.
std::string MakeUnreadable(const std::filesystem::path& path);

}  // namespace sw::test
