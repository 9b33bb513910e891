#pragma once
// Writing bridges in the bridge-file format (docs/bridge-format.md), the format LoadBridgeFile
// reads: a bridge saved, shared and loaded again draws the same beams. Also reads the bridge
// standing on the loaded stage, so it can be saved or shared.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "content/StageData.h"

namespace sw {

class BridgeSetup;

// The bridge as a bridge file holds it (points written as their shortest exact decimals, so
// reading the text back gives the same numbers and writing those gives the same text).
double ShortestDecimal(float v);
nlohmann::json PointJson(Vec2 p);
nlohmann::json BridgeJson(const BridgePlan& plan);
std::string BridgeText(const BridgePlan& plan);

// Reads a bridge from JSON already parsed (a replay keeps its bridge this way); `where` names
// the file in the message.
std::optional<BridgePlan> BridgeFromJson(const nlohmann::json& j, const std::string& where,
                                         std::string& error);

// Writes the file whole or not at all: a new file beside it, then moved over it. False with a
// message naming the file when it cannot be written (what was there before stays).
bool SaveBridgeFile(const std::filesystem::path& file, const BridgePlan& plan, std::string& error);
bool WriteFileWhole(const std::filesystem::path& file, const std::string& text, std::string& error);

// The bridge on the loaded stage, beams in the order they were drawn, each from its start to
// its end where it was drawn (also during a run), and the nodes marked as split points.
BridgePlan CurrentBridge(BridgeSetup* setup);

}  // namespace sw
