#pragma once
// The stage title: "S T A G E  " + map + " - " + letter from the stage code, with the whole map
// number (12C reads 12 - C), which also becomes the stage controller's NumberMap.

#include <string>

#include "engine/core/Engine.h"

namespace sw {

class ScoreManager;
class Text;

class TitleStage : public Component {
  public:
    Ref<ScoreManager> Manager;
    bool DoubleDigit = false;
    std::string Letter1;
    std::string Letter2;
    Ref<GameObject> Setup;  // "BridgeSetup"
    Ref<Text> label;        // on its own object unless set

    void Start() override;
};

}  // namespace sw
