#pragma once
// Keeping and sharing bridges from the window: the stage's bridge saved under a name and loaded
// again (a file per name in the data folder's bridges/<stage>/), exported as a bridge file to
// share (bridges/exports/ in the data folder, its path shown), and a bridge file imported from a
// path typed into the panel's text field (or given with --bridge on the command line). Loading
// reopens the stage and draws the bridge through the player's own gestures.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/StageData.h"
#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
class Text;

namespace BridgeSlots {
// Where the settings are, bridges are kept: `dataDir`/bridges.
std::filesystem::path Folder();
// A slot name: 1 to 40 letters, digits, spaces, '-' or '_' (no path): else "" and why.
std::string CleanName(const std::string& name, std::string& why);
std::filesystem::path SlotFile(const std::string& stage, const std::string& name);
std::vector<std::string> Names(const std::string& stage);
std::filesystem::path ExportFile(const std::string& stage, const std::string& name);
}  // namespace BridgeSlots

class BridgeFilesPanel : public Component {
  public:
    Ref<BridgeSetup> setup;
    Ref<GameObject> dialog;  // opened from the building bar
    Ref<Text> field, status, saved;
    std::string typed;
    std::string stageCode;

    void Open();
    void Close();
    bool Save();
    bool Load();
    bool Export();
    bool Import();
    // Reopens the stage with this bridge drawn on it.
    void Draw(const BridgePlan& plan);

    void Update() override;

  private:
    void Say(const std::string& text);
};

void BuildBridgeFiles(BridgeSetup* setup, const std::string& stageCode, GameObject* canvas);

}  // namespace sw
