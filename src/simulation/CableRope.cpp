/*
 * Start gathers the references and builds the points; from then on each Tick moves them, applies
 * the distance constraints, colours the line and draws it. Tension and beam length are read at the
 * end of a Tick, so they take effect in the next one. Subclasses choose when to call Tick and may
 * add work through the HintPulse and AfterDraw hooks.
 */
#include "simulation/CableRope.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "simulation/ForceCable.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"
#include "stage/Click2D.h"

namespace sw {

Color CableRope::TensionColor(float tension) {
    // A tension of 100 gives c = 0.5, a half red; from 200 up it stays full red.
    float c = std::clamp(tension * 0.005f, 0.0f, 1.0f);
    return {1, 1 - c, 1 - c, 1};
}

void CableRope::Start() {
    if (Click2dObj) ClickDelete = Click2dObj->GetComponent<Click2D>();
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>(true);
    // Only references still empty are filled in, so those already assigned are kept.
    if (cekcek) {
        if (!force) force = cekcek->GetComponent<ForceCable>();
        if (!suwo) suwo = cekcek->GetComponent<BridgeBeam>();
    }
    if (!line) line = GetComponent<LineRenderer>();
    if (!cableMaterial) cableMaterial = std::make_shared<Material>(Color::White());
    cableMaterial->color = Color::White();
    Build();
}

void CableRope::Build() {
    // With no fixed count, a length of 3.2 at 2 per unit is 6.4, rounded up to 7 segments. The
    // minimum of one below keeps the divisions by segments valid.
    segments = totalSegments > 0 ? totalSegments : static_cast<int>(std::ceil(cableLength * segmentsPerUnit));
    segments = std::max(segments, 1);
    Vec3 from = startPoint ? startPoint->transform.Position() : transform->Position();
    Vec3 to = endPoint ? endPoint->transform.Position() : from;
    // Ends that coincide have no direction; a zero vector then stacks the points at the start.
    Vec3 d = Vec3::Distance(from, to) < 1e-5f ? Vec3{} : (to - from).Normalized();
    const float step = cableLength / static_cast<float>(segments);
    points.clear();
    // One more point than segments, spaced by the rest length and not by the real gap. Binding
    // then moves the last point onto the end node, and the constraints even out the difference
    // over the next ticks.
    for (int i = 0; i <= segments; ++i) points.emplace_back(from + d * (step * static_cast<float>(i)));
    if (startPoint) points.front().Bind(startPoint);
    if (endPoint) points.back().Bind(endPoint);
    if (line) {
        line->startWidth = line->endWidth = cableWidth;
        line->SetPositionCount(segments + 1);
        line->material = cableMaterial;
        line->SetEnabled(true);
    }
    built_ = true;
}

void CableRope::HintPulse() {
    if (cableMaterial) cableMaterial->color = {1, 1, 1, 0.4f};
}

void CableRope::Integrate(float h) {
    const Vec3 g = Physics::gravity * (h * h);
    for (CableParticle& p : points) p.UpdateVerlet(g, h);
}

void CableRope::Constrain() {
    if (segments <= 0) return;
    const float s = cableLength / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        CableParticle& a = points[i];
        CableParticle& b = points[i + 1];
        Vec3 delta = b._position - a._position;
        float d = delta.Magnitude();
        if (d < 1e-6f) continue;
        // The share of the gap to correct: at distance 1.2 and rest length 1, two free points move
        // 0.1 each towards the other, while a free point beside a bound one moves the full 0.2. A
        // negative k pushes points apart. Two bound points stay put.
        float k = (d - s) / d;
        if (a.IsFree() && b.IsFree()) {
            a._position += delta * (k / 2);
            b._position -= delta * (k / 2);
        } else if (a.IsFree()) {
            a._position += delta * k;
        } else if (b.IsFree()) {
            b._position -= delta * k;
        }
    }
}

void CableRope::Draw() {
    if (!line) return;
    for (int i = 0; i <= segments; ++i) line->SetPosition(i, points[i]._position);
}

void CableRope::Tick(float h) {
    if (!built_) return;
    if (hint) HintPulse();
    // Each pass advances a full h, so a higher verletIterations also makes the rope move faster,
    // whereas solverIterations only makes it stiffer.
    for (int it = 0; it < verletIterations; ++it) {
        Integrate(h);
        for (int s = 0; s < solverIterations; ++s) Constrain();
    }
    const bool colourOn = Setup && Setup->Color;
    // The colour shows the tension measured in the previous update.
    if (Setup && Setup->OnOff2 && Is3D && cableMaterial) cableMaterial->color = TensionColor(ForceCableFloat);
    // Clears the old reading, so a later update colours the rope white.
    if (!colourOn) ForceCableFloat = 0;
    position = transform->Position().y;
    Draw();
    AfterDraw();
    if (colourOn && force) ForceCableFloat = force->StartForce + force->EndForce;
    // The rest length follows half the beam's Length, 2 for a beam of 4. The segment count stays,
    // so each segment changes length instead.
    if (suwo) cableLength = 0.5f * suwo->Length;
}

}  // namespace sw
