#pragma once
// The player's own bridge of a stage, kept in the data folder as a bridge file
// (bridges/<code>.json, docs/bridge-format.md, written by SaveBridgeFile like every bridge file)
// and built again, with the player's own gestures,
// when the stage opens. It is written after every beam placed or removed (and every node
// locked or unlocked), to a temporary file that is then renamed over the old one, so a crash
// or a kill loses at most the beam being drawn. The stage's hint beams are not the player's
// and are not kept. A kept file that cannot be read is moved aside (never lost) and the stage
// opens empty.

#include <filesystem>
#include <string>
#include <vector>

#include "content/StageData.h"
#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;

class PlayerBridge : public Component {
  public:
    std::string stageCode;
    std::filesystem::path file;  // empty: nothing is kept
    Ref<BridgeSetup> setup;
    Ref<GameObject> cover;  // shown while the bridge is built again

    // Whether stages keep the player's bridge: the game window does; tools and tests that
    // build bridges of their own do not.
    static inline bool keepForPlayer = false;

    bool Restoring() const { return restoring_; }
    int RestoredBeams() const { return restored_; }
    int Saves() const { return saves_; }

    // bridges/<code>.json in the data folder.
    static std::filesystem::path FileFor(const std::filesystem::path& dataDir, const std::string& code);
    // The placed beams of the player (in the order drawn) and the unlocked nodes.
    static BridgePlan Current(const BridgeSetup* setup);

    void Start() override;
    void Update() override;

  private:
    struct Step {
        enum Kind { Select, Press, Move, Release, Check, Lock } kind;
        Vec3 at;
        size_t beam = 0;
    };
    void Save();
    std::string Signature() const;
    void BeginRestore(const BridgePlan& plan);
    void RunRestoreStep();
    void FinishRestore();

    BridgePlan plan_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    int wait_ = 2;
    int tries_ = 0;
    int beamsBefore_ = 0;
    bool restoring_ = false;
    int restored_ = 0;
    int saves_ = 0;
    std::string saved_;  // the signature last written
};

}  // namespace sw
