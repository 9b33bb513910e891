/*
 * Moves the marker in timed jumps and puts it back at its starting position whenever the component
 * is enabled.
 */
#include "vehicles/COM_Move.h"

namespace sw {

void COM_Move::Awake() {
    Position_Asli = transform->LocalPosition();
}

void COM_Move::OnEnable() {
    ResetPosition();
}

void COM_Move::ResetPosition() {
    transform->SetLocalPosition(Position_Asli);
}

void COM_Move::Place(float forward, float height) {
    transform->SetLocalPosition({forward, height, Position_Asli.z});
}

void COM_Move::StartMovingCOM() {
    StartCoroutine(Sequence(), "MovingCOM");
}

// EndMove 1.2 and height 0.8 give forward offsets 0.3, 0.4, 0.6, 1.2 and heights 0.8, 0.4, 0.27,
// 0.2.
Routine COM_Move::Sequence() {
    const float y0 = Position_Asli.y, E = EndMove;
    co_await WaitForSeconds{0.75f};
    Place(E * 0.25f, y0);
    co_await WaitForSeconds{1.0f};
    Place(E / 3, y0 * 0.5f);
    co_await WaitForSeconds{1.25f};
    Place(E * 0.5f, y0 / 3);
    co_await WaitForSeconds{1.5f};
    Place(E, y0 * 0.25f);
}

}  // namespace sw
