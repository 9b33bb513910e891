/*
 * Checks how drawing a beam, the drag toggle and the snapping permission together decide whether
 * the camera may pan, and that a zoom reset leaves other settings alone.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "camera/PerspectivePan.h"
#include "stage/BridgeSetup.h"

namespace sw {
namespace {

struct CameraRig {
    test::Harness h;
    BridgeSetup* setup = nullptr;
    PerspectivePan* pan = nullptr;

    CameraRig() {
        {
            ConstructionScope scope;
            setup = GameObject::Create("BridgeSetup")->AddComponent<BridgeSetup>();
            setup->AllowSnap = true;
            pan = GameObject::Create("Main Camera")->AddComponent<PerspectivePan>();
            pan->zoomOutMin = -12;
            pan->CurrentZoom = -6;
            pan->Increase = 6;
        }
        // The camera finds the controller by itself in this frame, so both must exist before it.
        h.Frames(1);
    }
};

TEST(PerspectivePan, BeamBeingDrawnLocksPanningAndTheDragToggle) {
    CameraRig c;
    ASSERT_EQ(c.pan->Setup.get(), c.setup);
    c.pan->ZoomStop();
    EXPECT_TRUE(c.pan->StopPan);
    EXPECT_TRUE(c.pan->zoomlocked);
    c.pan->dragOn();
    // ZoomStop sets zoomlocked, and while that holds dragOn cannot clear StopPan.
    EXPECT_TRUE(c.pan->StopPan) << "the toggle waits until the beam is released";

    c.pan->ZoomStart();
    EXPECT_FALSE(c.pan->StopPan);
    EXPECT_FALSE(c.pan->zoomlocked);
    c.pan->dragOff();
    EXPECT_TRUE(c.pan->StopPan);
    c.pan->dragOn();
    EXPECT_FALSE(c.pan->StopPan);
}

TEST(PerspectivePan, DragToggleNeedsSnappingAllowed) {
    CameraRig c;
    c.setup->AllowSnap = false;
    c.pan->dragOff();
    // With snapping allowed, the same dragOff would have set StopPan.
    EXPECT_FALSE(c.pan->StopPan);
}

TEST(PerspectivePan, OriginZoomResetsOnlyTheZoom) {
    CameraRig c;
    c.pan->OriginZoom();
    // The zoom goes from -6 to the zoomOutMin of -12.
    EXPECT_FLOAT_EQ(c.pan->CurrentZoom, -12);
    EXPECT_FLOAT_EQ(c.pan->Increase, 6);
    c.pan->offScript();
    EXPECT_FALSE(c.pan->Enabled());
    c.pan->onScript();
    EXPECT_TRUE(c.pan->Enabled());
}

}  // namespace
}  // namespace sw
