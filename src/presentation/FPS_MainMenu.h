#pragma once
// The menu's pace: 60 frames a second, every second one drawn.

#include "engine/core/Engine.h"

namespace sw {

class Text;

class FPS_MainMenu : public Component {
  public:
    Ref<Text> _indicator;  // not read
    int renderInterval = 2;

    void Start() override;
};

}  // namespace sw
