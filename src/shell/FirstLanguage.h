#pragma once
// The language chooser of the first launch: shown until the player confirms a language once
// ("language" becomes 1), never again after.

#include "engine/core/Engine.h"

namespace sw {

class FirstLanguage : public Component {
  public:
    void Start() override;
    // The chosen language is kept; the chooser goes and does not come back.
    void confirm();
};

}  // namespace sw
