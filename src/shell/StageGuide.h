#pragma once
// A stage's guided introduction (the stage file's "guide"; the first stage's is the tutorial).
// One numbered instruction at a time on a card, with an arrow at what to use next; overlays
// cover the whole window but that one control (or, while beams are to be drawn, the stage
// between the interface bars), so nothing else can be pressed. A drawing step opens only the
// grid points and anchors its beams need and takes back any other beam at once.

#include <string>
#include <vector>

#include "content/StageData.h"
#include "engine/core/Engine.h"

namespace sw {

class BridgeBeam;
class BridgeSetup;
class Button;
class HudLayout;
class RectTransform;
class Text;

// The first stage's save of the tutorial: the "Tutorial" flag, which opens the rest of map 1.
class TutorialSave : public Component {
  public:
    void SaveTutor();
};

// The overlays: four covers around one open rectangle (screen fractions); none open: all
// covered.
class BlockingUIControl : public Component {
  public:
    Ref<RectTransform> Block[4];  // below, above, left, right of the opening

    void CoverAll();
    void OpenOnly(Rect screenFraction);
    void ClearBlocking();
};

class StageGuide : public Component {
  public:
    // Guides play to players at the window; headless runs and most tests build without them.
    static inline bool playForNewPlayers = false;

    std::vector<GuideStep> steps;
    std::string stageCode;
    bool firstStage = false;  // the tutorial: its skip saves the "Tutorial" flag
    Ref<BridgeSetup> setup;
    Ref<HudLayout> layout;
    Ref<BlockingUIControl> blocks;
    Ref<GameObject> root, card, arrow, marker, nextButton;
    Ref<Text> text, counter, note;

    // Whether the guide plays on this stage now (a new player, a stage not passed yet).
    static bool ShouldPlay(const StageData& d);

    int Current() const { return current_; }  // -1 before the start, steps.size() when over
    bool Over() const { return current_ >= static_cast<int>(steps.size()); }
    // The name of the control left open now, "" when none is (a page or a drawing step).
    std::string OpenControl() const;
    void Next();  // the card's Next button
    void Skip();  // ends the guide

    void Start() override;
    void Update() override;

  private:
    void Enter(int index);
    void End();
    void Listen(int index);
    Button* FindButton(const std::string& name) const;
    void CheckBeams();
    void LockNodes(const std::vector<Vec2>& open, bool all);
    void Place();
    void PointAt(Vec2 screen, bool below);
    bool pressed_ = false;
    int current_ = -1;
    std::vector<Vec2> opened_;  // grid points and anchors opened so far
    // Beams standing when the step began (the player's kept bridge, say): never taken back.
    std::vector<Ref<BridgeBeam>> standing_;
    std::vector<BridgeBeam*> Placed() const;
    float noteLeft_ = 0;
    float bob_ = 0;
};

}  // namespace sw
