#include "stage/Detect_Anchor.h"

#include "engine/physics/Collider.h"

namespace sw {

void Detect_Anchor::OnTriggerEnter(Collider* other) {
    if (other && other->gameObject->CompareTag("Point")) Enter = true;
}

void Detect_Anchor::OnTriggerExit(Collider* other) {
    if (other && other->gameObject->CompareTag("Point") && !isFirstAnchor) Enter = false;
}

}  // namespace sw
