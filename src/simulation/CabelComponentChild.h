#pragma once
// The rope drawn along a cable during the run. The beam's cable switch enables it when the run
// starts and sets its segment count from the cable's length first; the count takes effect once,
// the first time the component runs, and then holds for the whole stage. The Verlet rope that
// follows the end nodes comes with the cable simulation.

#include <memory>

#include "engine/core/Engine.h"

namespace sw {

class Material;
class LineRenderer;
class BridgeBeam;
class ForceCable;
class BridgeSetup;
class Click2D;

class CabelComponentChild : public Component {
public:
    Ref<GameObject> startPoint;  // the pinned ends (the cable's end nodes)
    Ref<GameObject> endPoint;
    std::shared_ptr<Material> cableMaterial;
    float cableLength = 0.5f;
    // A value of 0 or less makes the count follow from the length.
    int totalSegments = 17;
    float segmentsPerUnit = 2;
    int segments = 0;  // the count in use, fixed at the first run
    float cableWidth = 0.1f;
    int verletIterations = 1;
    int solverIterations = 1;
    float stiffness = 1;
    bool Is3D = false;
    float ForceCableFloat = 0;
    Ref<LineRenderer> line;
    Ref<LineRenderer> line2;
    Ref<BridgeBeam> suwo;
    Ref<ForceCable> force;
    Ref<BridgeSetup> Setup;
    Ref<Click2D> ClickDelete;
    Ref<GameObject> cekcek;
    Ref<GameObject> Click2dObj;
    float position = 0;
    bool hint = false;
    float startPos = 0;
    float endPos = 0;
    float Adjust = 0;
    float Speed = 0;
    float Speed2 = 0;

    // Whether the rope has fixed its segment count (it does so once, when it first runs).
    bool Built() const { return built_; }

    void Start() override;

private:
    bool built_ = false;
};

}  // namespace sw
