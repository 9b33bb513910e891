#pragma once
// What sharing needs from the desktop: starting a program with an argument list (never through
// a shell), reading one line a program prints, and the clipboard. The game uses the system's;
// tests put in their own to see exactly what would be run.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sw {

class Desktop {
  public:
    virtual ~Desktop() = default;
    // Starts argv[0] (looked up on PATH) with the rest as its arguments and does not wait.
    virtual bool Spawn(const std::vector<std::string>& argv, std::string* error) = 0;
    // Runs argv to its end and returns the first line it printed; nothing if it failed.
    virtual std::optional<std::string> FirstLine(const std::vector<std::string>& argv) = 0;
    virtual bool SetClipboard(const std::string& text) = 0;
};

// The desktop in use: the system's, unless one was put in with UseDesktop (nullptr: the
// system's again).
Desktop& TheDesktop();
void UseDesktop(Desktop* desktop);

// Whether `target` may be handed to the desktop's opener: an http or https address, or an
// absolute path of an existing local file or folder. Nothing else (other schemes, relative
// paths, anything that starts like an option).
bool IsOpenable(const std::string& target, std::string* why = nullptr);

// Opens an address in the browser or a folder in the file manager: `xdg-open target`.
bool OpenExternal(const std::string& target, std::string* error = nullptr);

// The user's pictures folder: `xdg-user-dir PICTURES` when it names a folder of its own, else
// ~/Pictures. Empty when there is no home folder.
std::filesystem::path PicturesFolder();

}  // namespace sw
