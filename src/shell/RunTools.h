#pragma once
// What the player has to see why a bridge failed and to try again fast: the stress view's
// legend with its palette switch and the fast-forward control (both with the run's controls),
// the first break named on the failure panel, and after a run, in the building view, a short
// report: the first break and the five most loaded beams with their peaks.

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
class HudLayout;
class Image;
class Text;

// The words for a beam: its material and where it was drawn, e.g. "Steel (3, 0)-(3, 2)".
std::string BeamWords(const std::string& material, Vec2 from, Vec2 to);
// The first break of the last run in a line, or "" when nothing broke.
std::string FirstBreakWords();
// The lines of the report after a run (first line: the first break or the peak).
std::vector<std::string> RunReportLines();

class StressLegend : public Component {
  public:
    Ref<BridgeSetup> setup;
    Ref<GameObject> body;
    std::vector<Ref<Image>> swatches;  // from full compression to full tension
    std::vector<float> shares;
    Ref<Text> paletteLabel;
    bool followStage = false;  // setup is whichever stage is loaded (a replay loads it anew)

    void TogglePalette();
    void Update() override;

  private:
    int shown_ = -1;
};

// 1x, 2x, 4x and back: more physics steps a frame at the same step length (Tab).
class RunSpeed : public Component {
  public:
    Ref<BridgeSetup> setup;
    Ref<Text> label;

    void Cycle();
    void Update() override;
};

class RunReport : public Component {
  public:
    Ref<BridgeSetup> setup;
    Ref<Text> failedNote;   // on the failure panel
    Ref<GameObject> panel;  // the report in the building view
    Ref<Text> lines;
    bool dismissed = false;

    void Update() override;

  private:
    int runsSeen_ = -1;
};

// The legend with its palette button, right of the stage in `parent`.
StressLegend* BuildStressLegend(BridgeSetup* setup, Transform* parent);

// Builds the pieces above into the stage interface; `inRunCanvas` shows with the run's controls,
// `failedPanel` is the failure dialog.
void BuildRunTools(BridgeSetup* setup, GameObject* inRunCanvas, GameObject* failedPanel,
                   GameObject* reportCanvas);

}  // namespace sw
