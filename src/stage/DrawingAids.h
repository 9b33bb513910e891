#pragma once
// The editor's small aids: buttons that report being held, the buttons of a wait and of the
// rams, the whole-unit cursor, and the line, angle and scale helpers that beam and panel
// templates carry. Each is a few lines; which template carries which is template data.

#include <string>

#include "engine/core/Engine.h"

namespace sw {

class BridgeBeam;
class BridgeSetup;
class CabelComponentChild;
class LineRenderer;
class PerspectivePan;

// Pressed between pointer down and pointer up on its element.
class HeldButton : public Component {
  public:
    bool Pressed = false;
    void OnPointerDown(const PointerEvent&) override { Pressed = true; }
    void OnPointerUp(const PointerEvent&) override { Pressed = false; }
    void OnDisable() override { Pressed = false; }
};
class ButtonPlay : public HeldButton {};
class ButtonPlay2 : public HeldButton {};
class ButtonSteel : public HeldButton {};
class PressPlay : public HeldButton {};
class PressDraw : public HeldButton {
  public:
    // Back to drawing: the simulation runs at normal speed again.
    void Draw();
};
// Also keeps `Point2d` shown exactly while held.
class MouseHold : public HeldButton {
  public:
    Ref<GameObject> Point2d;
    void Update() override;
};

// Makes its target button unusable, its first child's text saying what is awaited.
class ButtonWait : public Component {
  public:
    Ref<GameObject> ButtonTarget;
    float SizeFont = 14;
    std::string TextWait;
    void Wait();
};

class ButtonHydraulic : public Component {
  public:
    bool Start1 = false;
    void StartHydraulic() { Start1 = true; }
};

// On a camera: `mousePointer` sits on the whole unit under the pointer (what the ray from the
// camera meets, or the camera itself when it meets nothing).
class MousePointer : public Component {
  public:
    Ref<GameObject> mousePointer;
    void Update() override;
    // Each coordinate to floor(v + 0.5).
    static Vec3 WholeUnits(Vec3 v);
};

class Line : public Component {
  public:
    float distance = 0;
    Ref<LineRenderer> line;
    Transform* target = nullptr;
    void Start() override;
    void Update() override;
};

class LineDraw : public Component {
  public:
    Transform* Obj1 = nullptr;
    Ref<LineRenderer> line;
    Transform* Obj2 = nullptr;
    void Update() override;
};

// While the test runs this line is the other one.
class LineCopy : public Component {
  public:
    Ref<BridgeSetup> Setup;
    Ref<LineRenderer> OtherLine, ThisLine;
    void Update() override;
};

class LineDisable : public Component {
  public:
    Ref<CabelComponentChild> line;
    Ref<BridgeSetup> suwo;
    Ref<GameObject> cekcek;
    Ref<LineDisable> thisline;
    void ExcuteLine();
};

// Hides the start point's line once its beam is being deleted.
class LineOFF : public Component {
  public:
    Ref<GameObject> pointStart;
    Ref<BridgeBeam> DariSnap;
    bool SnapLine = false;
    void Start() override;
    void Update() override;
};

// The direction to `other` in `other`'s own frame, in degrees.
class Angle : public Component {
  public:
    Ref<GameObject> other;
    float angle1 = 0;
    void Update() override;
};

// Lies along the line from `x` to `y`, midway, at `Beam`'s scale.
class AngleCheck : public Component {
  public:
    Transform* x = nullptr;
    Transform* y = nullptr;
    Transform* Beam = nullptr;
    Vec3 Position;
    float angle = 0;
    void Update() override;
};

// Sits below a beam by its length: y = 0.1 − L (0.185 − 0.02 L), z = 0.75.
class KoordinatY : public Component {
  public:
    Ref<BridgeBeam> Beam;
    float CurrentY = 0;
    void Start() override;
    void Update() override;
    static float YFor(float length) { return 0.1f - length * (0.185f - 0.02f * length); }
};

class CekYposition : public Component {
  public:
    float CekPosition = 0;
    void Update() override;
};

// Smaller by IncreaseX on every axis for each zoom step of the camera above its nearest, from
// the scale it started with.
class ScalePoint : public Component {
  public:
    Ref<PerspectivePan> ScaleSource;
    float IncreaseX = 0;
    void Start() override;
    void Update() override;

  private:
    Vec3 base_;
};

// Mirrors itself in depth (negates its z scale).
class InverseScaleChild : public Component {
  public:
    Vec3 Scale;
    void ChangeScale();
};
class InversScaleParents : public Component {
  public:
    void ChangeScale2();
};

// Markers with no behaviour of their own.
class Fix_Position : public Component {};
class SetupBridge : public Component {};

}  // namespace sw
