#pragma once
// The stress view: while it is on in a run, every beam is painted by its load over its limit
// (as the break rule reads it, from Force_Monitor), tension and compression in two hues, on the
// scale the legend shows. Two palettes: the standard red and green, and one told apart by every
// common kind of colour blindness (orange and blue); the choice is kept in the settings.
//
// It also marks the first break of the last run in the scene: a pulsing ring on the node that
// gave way and the beam it held, in the run and in the building view after it, until the next
// run begins.

#include <map>

#include "engine/core/Engine.h"

namespace sw {

class BridgeBeam;
class BridgeSetup;
class Renderer;

namespace StressPalette {
inline constexpr const char* kKey = "StressPalette";
enum : int { kStandard = 0, kColourBlind = 1 };
int Current();  // from the settings; a value that is neither reads as the standard one
void Set(int palette);
// The colour of a load of `share` times the limit (+ tension, - compression).
Color Of(float share, int palette);
// The colour that marks the first break (apart from both palettes).
inline constexpr Color kBreakMark{1.0f, 0.15f, 0.85f, 1};
}  // namespace StressPalette

class StressView : public Component {
  public:
    Ref<BridgeSetup> setup;
    Ref<GameObject> marker;  // the first-break ring (made on Start)

    // Whether the beams are being painted now.
    bool Painting() const { return painting_; }
    // Whether the first-break marker is showing now.
    bool Marking() const;

    void Start() override;
    void LateUpdate() override;

  private:
    void Paint(BridgeBeam* beam, Color c);
    void RestoreAll();

    bool painting_ = false;
    struct Painted {
        Ref<Renderer> renderer;
        Color before;  // its own colour before it was painted
    };
    std::map<Renderer*, Painted> painted_;
};

}  // namespace sw
