/*
 * Chooses the picture once at start, falling back to the classic one when no BridgeSetup is found.
 */
#include "stage/MaterialStartUI.h"

#include "engine/ui/Image.h"
#include "stage/BridgeSetup.h"

namespace sw {

void MaterialStartUI::Start() {
    if (!Setup) Setup = GameObject::Find("BridgeSetup");
    auto* bs = Setup ? Setup->GetComponent<BridgeSetup>() : nullptr;
    bool modern = bs && bs->Modern;
    if (auto* img = GetComponent<Image>()) img->sprite = modern ? Modern : Classic;
}

}  // namespace sw
