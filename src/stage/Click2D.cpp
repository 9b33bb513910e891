#include "stage/Click2D.h"

#include "presentation/AudioManager.h"
#include "stage/Destroyer.h"

namespace sw {

void Click2D::Start() {
    if (Audio) return;
    if (GameObject* go = GameObject::Find("Audio")) Audio = go->GetComponent<AudioManager>();
    if (!Audio) Audio = FindObjectOfType<AudioManager>();
}

void Click2D::OnMouseDown() {
    if (!BisaDihapus) return;
    if (Destroyed)
        if (auto* d = Destroyed->GetComponent<Destroyer>()) d->DestroyObject();
    if (Audio) Audio->DeleteSound();
}

}  // namespace sw
