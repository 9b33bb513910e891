#pragma once
// Desktop keys for the stage's panels, pressing the same actions as their buttons: Escape
// pauses and resumes (and closes a dialog), Enter tests the bridge or goes back to building, G
// the grid, B the brightness, H the hint, D delete mode, M the materials. The editor's own keys
// (materials 1-6 and L, Ctrl+Z, C) and Space for the traffic stay where they are.

#include "engine/core/Engine.h"

namespace sw {

class Alternatif_RealButton1;
class Alternatif_CanvasDisp;
class ToolPanel;
class BridgeSetup;
class StageListPanel;

class PanelKeys : public Component {
  public:
    Ref<Alternatif_RealButton1> bar;
    Ref<Alternatif_CanvasDisp> panels;
    Ref<ToolPanel> tools;
    Ref<BridgeSetup> setup;
    Ref<StageListPanel> stageList;
    Ref<GameObject> pausePanel, confirmPanel;

    void Update() override;
};

}  // namespace sw
