#pragma once
// Switches a cable between its straight drawn line and its rope lines of the run.

#include "engine/core/Engine.h"

namespace sw {

class BridgeBeam;
class CabelComponentChild;

class OnLineDisabled : public Component {
public:
    Ref<BridgeBeam> change;
    Ref<GameObject> Bridge;
    Ref<CabelComponentChild> line1;
    Ref<GameObject> LineBase;
    Ref<GameObject> LineObj1;
    Ref<GameObject> LineObj2;
    float Panjang = 0;  // cable length

    // Rope segments for a cable of this length (0 keeps the current count).
    static int SegmentsFor(float length);

    void Start() override;
    void InlineOn();
    void InlineOff();
};

}  // namespace sw
