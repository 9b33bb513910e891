/*
 * OnArrow and OffArrow switch only the sprite renderer, so the arrow object stays active and can
 * be shown again. DestroyArrow is one-way: it removes the end markers and follower components but
 * keeps the arrow object itself.
 */
#include "stage/ArrowControl.h"

#include "camera/FollowCoordinat.h"
#include "camera/FollowRotation2.h"
#include "engine/render/SpriteRenderer.h"

namespace sw {

static void ShowArrow(GameObject* arrow, bool on) {
    if (!arrow) return;
    if (auto* sr = arrow->GetComponent<SpriteRenderer>()) sr->SetEnabled(on);
}

void ArrowControl::OnArrow() { ShowArrow(Arrow, true); }
void ArrowControl::OffArrow() { ShowArrow(Arrow, false); }

void ArrowControl::DestroyArrow() {
    for (const char* name : {"Start", "End"})
        if (Transform* t = transform->Find(name)) Destroy(t->gameObject);
    if (!Arrow) return;
    if (auto* f = Arrow->GetComponent<FollowCoordinat>()) Destroy(f);
    if (auto* f = Arrow->GetComponent<FollowRotation2>()) Destroy(f);
}

}  // namespace sw
