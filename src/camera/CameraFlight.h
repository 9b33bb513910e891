#pragma once
// The two sequences the stage's controls run around the camera flights, for the panels and the
// developer overlay to call. Partners are found by name when called; missing ones are skipped.

namespace sw {

// The Play control: the run-start animation plays, then the camera flies to the test view and
// the first frame of that flight starts the run. Does nothing while a run is under way.
void StartTestRun();

// The back-to-building controls (the failure panel's resume, restart and hint, the draw button):
// the return animation, the flight back to the building view, and the stage back to building.
// A finish that was shown is closed for the camera, so the next finish is shown again.
void BackToBuilding();

}  // namespace sw
