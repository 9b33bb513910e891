/*
 * Both ways of marking end in MarkBoth, which changes only the tags and leaves the objects alive.
 */
#include "simulation/ToDestroy.h"

namespace sw {

void ToDestroy::MarkBoth() {
    if (Hinge) Hinge->tag = "Destroy";
    if (TargetHinge) TargetHinge->tag = "Destroy";
}

void ToDestroy::OnMouseDown() {
    float now = static_cast<float>(Time::time);
    if (click && now - clickTime <= clickDelta) {
        MarkBoth();
        // Clearing click makes a third quick tap start a new pair instead of completing one with
        // the second.
        click = false;
        return;
    }
    click = true;
    clickTime = now;
}

Routine ToDestroy::WaitForIt(float seconds) {
    co_await WaitForSeconds{seconds};
    MarkBoth();
    if (Hinge) Hinge->transform.SetLocalPosition({0, 0, 0});
    if (TargetHinge) TargetHinge->transform.SetLocalPosition({0, 0, 0});
}

}  // namespace sw
