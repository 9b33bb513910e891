#pragma once
// On every beam root: removes the beam cleanly (both ends are counted off at the grid nodes and
// anchors they were attached to) and keeps the undo history consistent whatever removed it.

#include "engine/core/Engine.h"

namespace sw {

class Destroyer : public Component {
  public:
    Ref<GameObject> Obj1;  // carriers of the beam's two CheckerPoints
    Ref<GameObject> Obj2;
    bool Checked = false;
    bool Undo = false;  // the beam's removal has been handled

    // Removal by the deletion tools: the creation command stays in the history.
    void DestroyObject();
    // Removal of a beam refused at release: its own creation command is taken off the history.
    void DestroyObjectUndo();
    // Removal by undoing the creation command (UndoTrig destroyed).
    void ForUndoOnly();

  private:
    void CountOffEnds();
};

}  // namespace sw
