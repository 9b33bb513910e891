/*
 * Passes a mouse press to the Destroyer on the object in Destroyed, then plays the sound; with
 * BisaDihapus off, it ignores the press.
 */
#include "stage/Click2D.h"

#include "presentation/AudioManager.h"
#include "stage/Destroyer.h"

namespace sw {

void Click2D::Start() {
    if (!Audio) Audio = AudioManager::OfScene();
}

void Click2D::OnMouseDown() {
    if (!BisaDihapus) return;
    if (Destroyed)
        if (auto* d = Destroyed->GetComponent<Destroyer>()) d->DestroyObject();
    if (Audio) Audio->DeleteSound();
}

}  // namespace sw
