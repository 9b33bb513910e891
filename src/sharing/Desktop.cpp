/*
 * Starts outside programs with posix_spawn, and builds on that the opening of links and folders
 * and the search for the pictures folder. The free functions reach the system through TheDesktop,
 * so a replacement given to UseDesktop sees their calls too. Spawn leaves its child running and
 * collects it later, while FirstLine blocks until its child has ended.
 */
#include "sharing/Desktop.h"

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace sw {

namespace {

// The pointers borrow the strings' own storage, so args must outlive the result. The closing null
// marks the end of the list for the spawned program.
std::vector<char*> Argv(const std::vector<std::string>& args) {
    std::vector<char*> out;
    for (const std::string& a : args) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

class SystemDesktop : public Desktop {
  public:
    bool Spawn(const std::vector<std::string>& argv, std::string* error) override {
        if (argv.empty()) return false;
        std::vector<char*> args = Argv(argv);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The opener's chatter stays out of the game's terminal.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            // posix_spawnp returns the error number itself, so the message is made from rc and not
            // from errno.
            if (error) *error = argv[0] + ": " + std::strerror(rc);
            return false;
        }
        // Not waited for: the finished ones are collected on later calls.
        reaped_.push_back(pid);
        // Children that have ended stay zombies until waited for, so each successful start also
        // clears earlier ones.
        Reap();
        return true;
    }

    std::optional<std::string> FirstLine(const std::vector<std::string>& argv) override {
        if (argv.empty()) return std::nullopt;
        int fds[2];
        if (pipe(fds) != 0) return std::nullopt;
        std::vector<char*> args = Argv(argv);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its copy of the write end, or the read loop below would never see
        // end of file.
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            return std::nullopt;
        }
        std::string out;
        char buf[512];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) != 0;) {
            if (n < 0) {
                if (errno == EINTR) continue;
                break;
            }
            // Once 8192 bytes are held, further output is read but dropped: the program can still
            // finish instead of blocking on a full pipe.
            if (out.size() < 8192) out.append(buf, static_cast<size_t>(n));
        }
        close(fds[0]);
        int status = 0;
        // A signal can interrupt the wait, so it is repeated until the child is really collected.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Output counts only after a normal exit with status 0. A program that succeeds but prints
        // nothing yields an empty string, not nullopt.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        const size_t end = out.find('\n');
        return end == std::string::npos ? out : out.substr(0, end);
    }

    bool SetClipboard(const std::string& text) override {
        // The clipboard belongs to the window: none without it (headless runs).
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
        return SDL_SetClipboardText(text.c_str()) == 0;
    }

  private:
    void Reap() {
        for (size_t i = 0; i < reaped_.size();) {
            int status = 0;
            // With WNOHANG, 0 means still running. A pid means it has just been collected and -1
            // that it can't be waited for; both drop the entry. After an erase the index stays
            // put, because the next entry has moved into its place.
            if (waitpid(reaped_[i], &status, WNOHANG) != 0) {
                reaped_.erase(reaped_.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
    }
    std::vector<pid_t> reaped_;
};

// Borrowed, not owned: a desktop put in here must live until it is replaced or reset with nullptr.
Desktop* chosen = nullptr;

}  // namespace

Desktop& TheDesktop() {
    static SystemDesktop system;
    return chosen ? *chosen : system;
}

void UseDesktop(Desktop* desktop) {
    chosen = desktop;
}

bool IsOpenable(const std::string& target, std::string* why) {
    auto refuse = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    if (target.empty()) return refuse("nothing to open");
    // The bytes are taken as unsigned so that those of UTF-8 names, 0x80 and above, don't turn
    // negative and fall below 0x20.
    for (unsigned char c : target)
        if (c < 0x20 || c == 0x7f) return refuse("a control character in '" + target + "'");
    auto starts = [&](const char* prefix) {
        const size_t n = std::strlen(prefix);
        return target.size() > n && strncasecmp(target.c_str(), prefix, n) == 0;
    };
    if (starts("http://") || starts("https://")) return true;
    if (target[0] == '/') {
        std::error_code ec;
        if (!std::filesystem::exists(target, ec)) return refuse("no such file or folder: " + target);
        return true;
    }
    return refuse("only http, https and local paths are opened, not '" + target + "'");
}

bool OpenExternal(const std::string& target, std::string* error) {
    std::string why;
    if (!IsOpenable(target, &why)) {
        if (error) *error = why;
        return false;
    }
    // True means that the opener was started, not that it managed to open the target.
    return TheDesktop().Spawn({"xdg-open", target}, error);
}

std::filesystem::path PicturesFolder() {
    const char* home = std::getenv("HOME");
    // An unset, empty or relative HOME counts as having no home folder.
    const std::filesystem::path homeDir =
        home && *home == '/' ? std::filesystem::path(home) : std::filesystem::path();
    if (std::optional<std::string> dir = TheDesktop().FirstLine({"xdg-user-dir", "PICTURES"})) {
        // Compares paths as text, without trailing slashes, so "/home/u/" and "/home/u" are equal.
        // Links are not resolved.
        auto plain = [](const std::filesystem::path& p) {
            std::string s = p.lexically_normal().string();
            while (s.size() > 1 && s.back() == '/') s.pop_back();
            return s;
        };
        std::filesystem::path p(*dir);
        // Without a pictures folder of its own it names the home folder.
        if (p.is_absolute() && plain(p) != plain(homeDir)) return p;
    }
    if (homeDir.empty()) return {};
    return homeDir / "Pictures";
}

}  // namespace sw
