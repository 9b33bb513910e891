/*
 * Clears the mark on the second of two close taps, so NullFixed keeps that node's weld when a run
 * starts.
 */
#include "simulation/NullFixed2.h"

#include "engine/render/SpriteRenderer.h"
#include "simulation/NullFixed.h"

namespace sw {

void NullFixed2::Awake() {
    if (!Null && NullObjl) Null = NullObjl->GetComponent<NullFixed>();
}

void NullFixed2::OnMouseDown() {
    float now = static_cast<float>(Time::time);
    // With clickDelta at 0.35, taps at 1.0 and 1.3 pair up; at 1.0 and 1.4 the second counts as a
    // new first tap.
    if (click && now - clickTime <= clickDelta && Null && Null->mark) {
        if (auto* sr = GetComponent<SpriteRenderer>()) sr->color = sw::Color::White();
        Null->mark = false;
        click = false;
        return;
    }
    click = true;
    clickTime = now;
}

}  // namespace sw
