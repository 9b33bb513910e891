#pragma once
// Until the hint scene exists, the hint shows the stage's own bridge as a see-through overlay
// over the grid, to trace while building. The hint button switches it; it is never shown in a run.

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;

class HintGhost : public Component {
  public:
    struct Beam {
        std::string material;
        Vec2 from, to;
    };
    std::vector<Beam> beams;
    Ref<BridgeSetup> setup;
    bool shown = false;

    void Toggle() { shown = !shown; }
    // Whether the overlay is on screen now.
    bool Visible() const;
    int BeamCount() const { return static_cast<int>(beams.size()); }

    void Start() override;
    void Update() override;

  private:
    Ref<GameObject> bars_;
};

}  // namespace sw
