#pragma once
// On a beam's child "UndoTrig", the receiver of the beam's creation command: when the undo
// destroys it, the whole beam is taken away through its Destroyer.

#include "engine/core/Engine.h"

namespace sw {

class UndoDestroy : public Component {
  public:
    Ref<GameObject> Beam;  // the beam root

    void OnDestroy() override;
};

}  // namespace sw
