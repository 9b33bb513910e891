#pragma once
// Draws a bridge plan in a running game, one gesture step per frame, exactly as a player would
// (used to open the window on a saved bridge: --bridge FILE or --hint). Optionally starts the
// test run when the bridge is done and then switches the start control on.

#include <vector>

#include "content/StageData.h"
#include "engine/core/Engine.h"

namespace sw {

class BridgeScript : public Component {
public:
    BridgePlan plan;
    bool runWhenDone = false;
    bool Done() const { return done_; }

    void Start() override;
    void Update() override;

private:
    struct Step {
        enum Kind { Select, Press, Move, Release, Wait, Lock, Run, AwaitRun, Drive } kind;
        Vec3 at;
        std::string material;
    };
    std::vector<Step> steps_;
    size_t next_ = 0;
    bool done_ = false;
};

}  // namespace sw
