#pragma once
// Everything the command line can ask of the program.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sw {

// The command line's numeric limits. A run shorter than one physics step simulates nothing; an
// hour of simulated time is far past any stage's outcome and still counts in whole steps.
constexpr double kMinRunSeconds = 0.02;
constexpr double kMaxRunSeconds = 3600;
constexpr double kMaxFrames = 100000;

struct AppOptions {
    bool headless = false;
    std::filesystem::path dataDir;  // where settings and the log live
    std::string stage;              // a stage code ("1A") or a path to a stage file
    std::string language;           // texts in this language for this run (the saved one stays)
    std::filesystem::path bridge;   // bridge file to build before a run
    bool hint = false;              // build the stage's own hint bridge
    bool par = false;               // build the stage's par bridge
    bool plainDeck = false;         // build a plain road deck across the gap
    std::string without;            // draw this material's beams of the bridge in steel
    bool run = false;               // switch to the test run and simulate
    float seconds = 30;             // simulated seconds for --run
    float frameRate = 50;           // frames per real second of a headless session
    std::filesystem::path screenshot;
    int frames = 30;
    bool dev = false;            // the developer overlay in the window
    long long deviceMemory = 0;  // pretend the machine has this many MB (0: what it has)
    int windowWidth = 1280;      // the window's size in screen points
    int windowHeight = 720;
    // `spanwright verify [--jobs N] [CODE...]`
    bool verify = false;
    int jobs = 0;  // 0: one worker per core
    std::vector<std::string> verifyStages;
    // Outside the game: --remote-config, --stage-pack (with --stage-pack-sha256).
    std::string remoteConfig, stagePack, stagePackSha256;
    // `spanwright pack FOLDER OUT [--name NAME]`
    bool pack = false;
    std::filesystem::path packFolder, packOut;
    std::string packName = "Stage pack";
};

// Reads "WxH" (e.g. 1280x720). False, with `error` saying why, when it is not two whole numbers
// within kMinWindowSide .. kMaxWindowSide.
constexpr int kMinWindowSide = 200;
constexpr int kMaxWindowSide = 8192;
bool ParseWindowSize(const std::string& text, int& width, int& height, std::string& error);

}  // namespace sw
