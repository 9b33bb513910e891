#pragma once
// Marks a node's two bodies for the deletion tools ("Destroy") on a double tap; WaitForIt does
// the same after a wait and also puts both back at the node's centre.

#include "engine/core/Engine.h"

namespace sw {

class ToDestroy : public Component {
public:
    Ref<GameObject> Hinge;
    Ref<GameObject> TargetHinge;
    float clickDelta = 0.75f;
    bool click = false;
    float clickTime = 0;

    Routine WaitForIt(float seconds);

    void OnMouseDown() override;

private:
    void MarkBoth();
};

}  // namespace sw
