#pragma once
// Moving between stages until the menu and its stage loader exist: the stage codes that have a
// stage file, the next one after a stage, and opening one (the stage file is read and checked,
// its scene registered and loaded at the end of the frame).

#include <string>
#include <vector>

namespace sw {

// Codes with a file in the stages folder, map by map, A to H.
std::vector<std::string> StageCodesWithFiles();
// The first code after `code` that has a file (the next letter of the same map, else the next
// map's), or empty when there is none.
std::string NextStageCode(const std::string& code);
// Opens a stage by code (its undo history starts empty). False (and a log line naming the file and
// the fault) when its file cannot be read; the current stage stays then.
bool OpenStage(const std::string& code);

}  // namespace sw
