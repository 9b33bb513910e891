#pragma once
// The hint scene's bridge and what the stage does with it. The hint scene ("Hint_" + stage code)
// is loaded beside the stage: its pieces are made from the game's own beam and node templates
// and wait, never started, under an inactive holder. The hint button's mover brings them into
// the stage's hint holder ("HintPrefab"), stripping each one down to its picture first, so no
// part of the hint ever simulates, takes a tap or counts as a beam of the player's bridge.

#include <string>

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;

// The hint scene's name for a stage.
std::string HintSceneName(const std::string& stageCode);

// On the stage: loads the hint scene beside it once, when the stage is created.
class HintDoNotDestroy : public Component {
  public:
    static inline Ref<HintDoNotDestroy> HintDont;  // the first one of the loaded stage
    std::string hintScene;
    bool gameStart = false;

    void Awake() override;
};

// The hint scene's holder and the hint-styled templates of its pieces. With IsDrawHint the stage
// controller draws with them (a scene in which the hint itself is drawn); a stage that derives
// its score references (AutoScore) keeps its own templates and the holder hides.
class HintPrefabs : public Component {
  public:
    bool IsDrawHint = false;
    Ref<BridgeSetup> Setup;
    Ref<Component> SnapSetup;  // the grid builder
    Prefab Snap, Road, Beam1, Beam2, Cable, HydroUp, HydroDown;
    Ref<GameObject> Pieces;  // the inactive holder of the pieces

    void Awake() override;
};

// Names the parts of one hint piece: the working parts (Beam, PointStart, PointEnd, the piece
// root BeamSetup) and the picture that stays (HintBeam, HintStart, HintEnd).
class HIntDestroyer : public Component {
  public:
    Ref<BridgeSetup> Setup;
    Ref<GameObject> BeamSetup, Beam, PointStart, PointEnd, HintBeam, HintStart, HintEnd;
    Color ghost{0.7f, 0.9f, 1, 0.5f};  // the see-through colour of the picture
};

// Strips a piece (a root tagged "Hint" or "TrigTag" with its HIntDestroyer) to its picture:
// every object outside the picture goes, every component but the renderers goes (the
// HIntDestroyer last), and the picture takes its see-through colour. Safe to call once a piece
// has been stripped (nothing is left to remove).
void StripHintPiece(GameObject* piece);

// The hint mover: brings the hint scene's pieces into the stage's hint holder `Child`.
class MoveParents : public Component {
  public:
    Ref<GameObject> Child;

    // Every piece tagged "Hint", then every "TrigTag", is stripped and made a child of `Child`,
    // without its node-lock component; nothing happens while this object is hidden. Pieces
    // already brought in stay; a hint scene still loading is brought in by a later call.
    void MoveChild();
    int Moved() const { return moved_; }

  private:
    int moved_ = 0;
};

// On the building bar's object: the way to the hint mover.
class Go_HintPrefab : public Component {
  public:
    Ref<GameObject> HintPrefabs_Obj;  // carries the MoveParents
};

}  // namespace sw
