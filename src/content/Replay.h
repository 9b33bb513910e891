#pragma once
// A replay: enough to run a test of a bridge again and see it end the same way. It holds the
// stage (its code, where it was read from and a digest of the stage file), the bridge, the
// run's inputs (how long the stage settled, on which steps the start control was pressed, the
// run's time limit) and what the run came to (outcome, first break, peak load and a digest of
// every body's pose where it was decided). Slow motion, fast-forward and the camera change
// nothing in a run, so they are not kept. Playing a replay re-simulates it; loading one checks
// that it was not edited and that the re-simulation ends exactly as recorded.
// Format: docs/replay-format.md.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "content/RunWatch.h"
#include "content/StageData.h"
#include "content/StageRun.h"

namespace sw {

struct Replay {
    std::string stageCode;
    std::string stageFile;  // the stage file it was read from, when not by its code
    std::string stageDigest;
    BridgePlan bridge;
    RunInputs inputs;
    // What the run came to.
    std::string outcome;
    double simSeconds = 0;
    int steps = 0;
    int broken = 0;
    float peakShare = 0;
    uint64_t poseHash = 0;
    std::optional<FirstBreakReport> firstBreak;
};

// The replay of a run of `plan` on `stage` with these inputs, as `report` (a run) ended.
Replay ReplayOf(const StageData& stage, const std::string& stageSource, const BridgePlan& plan,
                const RunInputs& inputs, const StageRunReport& report);

// A digest of a file's bytes (empty when it cannot be read).
std::string FileDigest(const std::filesystem::path& file);

std::string ReplayText(const Replay& replay);
bool SaveReplay(const std::filesystem::path& file, const Replay& replay, std::string& error);
// Reads a replay and checks it is whole and unedited; nullopt with a message naming the file.
std::optional<Replay> LoadReplayFile(const std::filesystem::path& file, std::string& error);
// The replay's stage, refused when the stage file is not the one the replay was recorded on.
std::optional<StageData> LoadReplayStage(const Replay& replay, const std::string& where, std::string& error);

// Whether a re-simulated run ended as the replay records; otherwise a message saying how not.
bool SameRun(const Replay& replay, const RunRecord& run, const std::string& where, std::string& error);
// Re-simulates the replay headless (in an engine of its own) and checks it ends as recorded.
bool VerifyReplay(const Replay& replay, const StageData& stage, const std::string& where, std::string& error,
                  StageRunReport* report = nullptr);

}  // namespace sw
