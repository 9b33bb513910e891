#pragma once
// Remembers whether a beam end lies on an anchor; read by the run's outcome check. The first
// anchor of a stage keeps the flag once set.

#include "engine/core/Engine.h"

namespace sw {

class Detect_Anchor : public Component {
public:
    bool Enter = false;
    bool isFirstAnchor = false;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};

}  // namespace sw
