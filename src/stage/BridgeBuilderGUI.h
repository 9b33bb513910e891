#pragma once
// Sits on the main camera: the two entry points that switch the phase (Play, Draw), pause, the
// over-budget message and the developer overlay.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
class BridgeBeam;

class BridgeBuilderGUI : public Component {
public:
    Ref<BridgeSetup> bridgeSetup;
    Ref<BridgeBeam> bridgeBeam;
    bool OnOffBase = false;
    bool pause = false;
    Ref<BridgeBeam> bossScript;
    float bossHealthGet = 0;
    bool timeToggle = false;
    bool displayOverBudgetError = false;
    int timerToDisplay = 120;
    int timer = 0;

    // The developer overlay (the band with its buttons and the over-budget box) is drawn only
    // when the game was started with --dev; the stage's panels do its work for players.
    static inline bool showOverlay = false;

    // Screen rectangles in pixels, origin top left, from the screen size.
    static Rect windowRect();
    static Rect winningRect();
    static Rect winningLabelRect();
    // A press in the overlay's top band never reaches the stage (pointer origin bottom left).
    static bool ClickedOnGUI(Vec3 mousePosition);

    void Play();
    void Draw();
    void Pause();
    void Resume();
    void start() { pause = false; }

    void OnGUI() override;
};

}  // namespace sw
