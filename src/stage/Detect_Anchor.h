#pragma once
// Whether a beam end lies on an anchor, for the run's outcome check to read. The first anchor of
// a stage keeps the flag once set.

#include "engine/core/Engine.h"
#include "stage/TriggerOccupants.h"

namespace sw {

class Collider;

class Detect_Anchor : public Component {
public:
    bool Enter = false;
    bool isFirstAnchor = false;

    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

  private:
    // The flag says whether an end is there: one end leaving while another stays does not clear
    // it, and neither does an end removed without an exit notice keep it set.
    TriggerOccupants<Collider> ends_;
    void Refresh();
};

}  // namespace sw
