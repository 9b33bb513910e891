/*
 * Enter and stay set the flag, exit clears it. If one of two tagged colliders leaves, the other's
 * next stay sets it again.
 */
#include "simulation/Checker.h"

#include "engine/physics/Collider2D.h"

namespace sw {

void Checker::OnTriggerEnter2D(Collider2D* other) {
    if (other && other->gameObject->CompareTag("2DTrig")) Check = true;
}

void Checker::OnTriggerStay2D(Collider2D* other) {
    OnTriggerEnter2D(other);
}

void Checker::OnTriggerExit2D(Collider2D* other) {
    if (other && other->gameObject->CompareTag("2DTrig")) Check = false;
}

}  // namespace sw
