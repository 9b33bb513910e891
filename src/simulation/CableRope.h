#pragma once
// What the player sees of a cable: a chain of point masses pinned at both ends to the cable's
// end nodes, moved by position Verlet under gravity and held together by distance constraints,
// drawn by a line renderer and coloured white to red by the tension at the end joints. The
// rope is cosmetic: the physics carries a cable by its end nodes and their spring joint.
// Two components share it: CableComponent draws the cable while building (every frame),
// CabelComponentChild during the run (every physics step).

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "simulation/CableParticle.h"

namespace sw {

class Material;
class LineRenderer;
class BridgeBeam;
class ForceCable;
class BridgeSetup;
class Click2D;

class CableRope : public Component {
  public:
    Ref<GameObject> startPoint;  // the pinned ends (the cable's end nodes)
    Ref<GameObject> endPoint;
    std::shared_ptr<Material> cableMaterial;
    float cableLength = 0.5f;  // rest length of the whole rope
    // A value of 0 or less makes the count follow from the length.
    int totalSegments = 17;
    float segmentsPerUnit = 2;
    int segments = 0;  // the count in use, fixed when the rope is built
    float cableWidth = 0.1f;
    int verletIterations = 1;
    int solverIterations = 1;
    float stiffness = 1;  // the rope has no bending stiffness
    bool Is3D = false;    // colour by tension during a run
    float ForceCableFloat = 0;
    Ref<LineRenderer> line;
    std::vector<CableParticle> points;
    Ref<BridgeBeam> suwo;
    Ref<ForceCable> force;
    Ref<BridgeSetup> Setup;
    Ref<Click2D> ClickDelete;
    Ref<GameObject> cekcek;  // the cable beam's root
    Ref<GameObject> Click2dObj;
    float position = 0;  // world height of the rope object
    bool hint = false;   // a pulsing hint cable
    float startPos = 0;
    float endPos = 0;
    float Adjust = 0;
    float Speed = 0;
    float Speed2 = 0;

    // Whether the rope has built its points (it does so once, when it first runs).
    bool Built() const { return built_; }
    // Colour for a measured tension (in ForceCable units): white at none, red from 200.
    static Color TensionColor(float tension);

    void Start() override;

  protected:
    // One update of `h` seconds: pulse, integrate and constrain, colour, draw.
    void Tick(float h);
    virtual void AfterDraw() {}
    virtual void HintPulse();

  private:
    void Build();
    void Integrate(float h);
    void Constrain();
    void Draw();
    bool built_ = false;
};

}  // namespace sw
