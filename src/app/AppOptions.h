#pragma once
// Everything the command line can ask of the program.

#include <filesystem>
#include <optional>
#include <string>

namespace sw {

struct AppOptions {
    bool headless = false;
    std::filesystem::path dataDir;  // where settings and the log live
    std::string stage;              // a stage code ("1A") or a path to a stage file
    std::filesystem::path bridge;   // bridge file to build before a run
    bool hint = false;              // build the stage's own hint bridge
    bool run = false;               // switch to the test run and simulate
    float seconds = 30;             // simulated seconds for --run
    float frameRate = 50;           // frames per real second of a headless session
    std::filesystem::path screenshot;
    int frames = 30;
};

}  // namespace sw
