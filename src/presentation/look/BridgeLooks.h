#pragma once
// How the bridge looks, for the beam, grid-node and anchor templates. Two looks, one per phase:
// while building a clean drawing (flat bars with dark edges in each material's colour, ring
// marks at the ends and nodes); in a run the solid bridge (road decks with asphalt, kerbs and
// a railing, steel in profile with rivets or box sections by style, strong steel deeper and
// stiffened, pins through the nodes, rams as cylinder and piston, cables as thin rope).
//
// Beam parts hang on the beam's bar, whose scale is (drawn width, length, 0.3): every builder
// here undoes the width and depth, so a part's size across is in world units and along the
// beam it spans the whole length (local y from -0.5 to 0.5). Local +x is the deck's up.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace sw {
class Material;
}  // namespace sw

namespace sw::look {

enum class Member { Road, Steel1, Steel2, Cable, Ram, ReversedRam };

// The colour each member is drawn in while building.
Color BlueprintColor(Member m);

// The building phase's flat bar of a beam, on the bar (barWidth: the bar's drawn width).
GameObject* BlueprintBar(Transform* bar, Member m, float barWidth);

// A length-banded solid piece of a road deck (for 1 to 4 units of length), classic or modern,
// inactive; its first child is the coloured road surface. barWidth: the width the bar will be
// drawn at (a new bar is not scaled yet).
GameObject* RoadPiece(const std::string& name, Transform* bar, float barWidth, int units, bool modern,
                      Color surface);
// The deck's girder under the road, shown in the run (hang it where the deck's model goes).
GameObject* DeckGirder(const std::string& name, Transform* parent, float barWidth);

// A length-banded steel piece (1 to 5 units), inactive, drawn with one renderer that the stress
// colour paints; the renderer is the piece's first child. barWidth as for a road piece.
GameObject* SteelPiece(const std::string& name, Transform* bar, float barWidth, int units, bool grade2,
                       bool modern, Color c);
// A steel bar's run model: it draws nothing itself and holds the steel's colour for its pieces.
GameObject* SteelRunModel(const std::string& name, Transform* bar, Color c);

// A part of a ram's model on its bar (or on a holder on it): a round rod the whole length of the
// beam, `section` across (x) and into the scene (z) in world units, with rounded collars at its
// ends. The ram's stroke slides it along the beam.
GameObject* RamPart(const std::string& name, Transform* parent, Vec2 section, Color c);

// A pin through a joint, seen end on: a bolt head with a washer (run look).
GameObject* Pin(const std::string& name, Transform* parent, Vec3 localPos, float diameter, Color c);
// A ring mark of the drawing (building look), facing the camera.
GameObject* RingMark(const std::string& name, Transform* parent, Vec3 localPos, float diameter, Color c);
// A grid node's plate in a run (the gusset the beams are pinned to); `half`: -1 left, 1 right.
GameObject* NodePlate(const std::string& name, Transform* parent, Vec3 localPos, int half);
// An anchor's abutment: a concrete block set into the bank with a steel bearing and pin.
GameObject* Abutment(const std::string& name, Transform* parent);

// Shows its object's renderers only in one phase of the stage (the drawing while building, the
// solid parts in a run), following the stage controller.
class PhaseLook : public Component {
  public:
    bool inRun = true;  // true: a run part; false: a drawing part

    void Start() override;
    void Update() override;

  private:
    void Show(bool on);
    int shown_ = -1;
};

}  // namespace sw::look
