#include "camera/PerspectivePan.h"

#include "stage/BridgeSetup.h"

namespace sw {

void PerspectivePan::Awake() {
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>(true);
}

void PerspectivePan::ZoomStop() {
    StopPan = true;
    zoomlocked = true;
}

void PerspectivePan::ZoomStart() {
    StopPan = false;
    zoomlocked = false;
}

bool PerspectivePan::SnapAllowed() const { return Setup && Setup->AllowSnap; }

void PerspectivePan::dragOn() {
    if (!zoomlocked && SnapAllowed()) StopPan = false;
}

void PerspectivePan::dragOff() {
    if (!zoomlocked && SnapAllowed()) StopPan = true;
}

void PerspectivePan::OriginZoom() { CurrentZoom = zoomOutMin; }

}  // namespace sw
