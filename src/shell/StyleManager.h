#pragma once
// The bridge look the player chose ("Style"). The style buttons pass their own number: the
// classic button 1 and the modern button 2, since the stage controller reads 0 and 1 alike as
// classic and keeps a stage's modern look for any other value.

#include "engine/core/Engine.h"

namespace sw {

class StyleManager : public Component {
  public:
    int Cek = 0;  // the stored style

    void Start() override;
    // Stores `value` under "Style"; a stage that is open takes it at its next test run.
    void SetIntStyle(int value);
};

}  // namespace sw
