#pragma once
// A cost read-out: the bridge's cost as a whole number, every frame.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
class Text;

class ScoreChecker : public Component {
public:
    Ref<BridgeSetup> Setup;
    Ref<Text> TextScore;  // on the same object

    void Start() override;
    void Update() override;
};

}  // namespace sw
