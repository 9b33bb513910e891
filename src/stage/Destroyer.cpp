#include "stage/Destroyer.h"

#include "simulation/CheckerPoint.h"
#include "stage/Operations.h"

namespace sw {

void Destroyer::CountOffEnds() {
    for (GameObject* end : {Obj1.get(), Obj2.get()})
        if (end)
            if (auto* cp = end->GetComponent<CheckerPoint>()) cp->Destroyer();
}

void Destroyer::ForUndoOnly() {
    if (Undo) return;
    CountOffEnds();
    Destroy(gameObject);
    Undo = true;
}

void Destroyer::DestroyObjectUndo() {
    // Handled once: a second refusal of the same beam (two checks failing, or a refused beam
    // that is also over the budget) must not undo the beam placed before it.
    if (Undo) return;
    CountOffEnds();
    Destroy(gameObject);
    // This beam's own creation, wherever it stands: undoing "the newest" would take another
    // beam once this one's entry counts as gone.
    if (Transform* trig = transform->Find("UndoTrig")) Operations::Forget(trig->gameObject);
    Undo = true;
}

void Destroyer::DestroyObject() {
    if (Undo) return;
    CountOffEnds();
    Destroy(gameObject);
    Undo = true;
}

}  // namespace sw
