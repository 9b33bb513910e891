#pragma once
// The look of the stage's interface: one palette and the pictures its panels and buttons are
// made of, drawn here from simple shapes (rounded panels, a circle, a star, a padlock, a bin)
// into textures once and shared. Everything is white, so an image's colour tints it.

#include <memory>

#include "engine/core/Math.h"

namespace sw {

struct Sprite;

namespace HudArt {

// Panels and buttons.
inline constexpr Color kPanel{0.08f, 0.11f, 0.17f, 0.9f};
inline constexpr Color kPanelEdge{0.45f, 0.6f, 0.85f, 0.55f};
inline constexpr Color kButton{0.2f, 0.29f, 0.43f, 1};
inline constexpr Color kButtonSelected{0.16f, 0.5f, 0.9f, 1};
inline constexpr Color kAccent{0.98f, 0.74f, 0.2f, 1};
inline constexpr Color kPrimary{0.2f, 0.66f, 0.32f, 1};
inline constexpr Color kDanger{0.8f, 0.25f, 0.22f, 1};
inline constexpr Color kText{1, 1, 1, 1};
inline constexpr Color kTextDim{0.74f, 0.8f, 0.9f, 1};
inline constexpr Color kTextDark{0.1f, 0.12f, 0.16f, 1};
inline constexpr Color kStar{1, 0.8f, 0.15f, 1};
inline constexpr Color kStarOff{0.35f, 0.38f, 0.45f, 1};

// A rounded rectangle for sliced images: corners of `radius` canvas units (at the multiplier
// this sprite is meant for, see Slice()).
std::shared_ptr<Sprite> Rounded();
// The same outline only, for edges drawn over a panel.
std::shared_ptr<Sprite> RoundedEdge();
// The pixels-per-unit multiplier that gives Rounded() corners of `radius` canvas units.
float Slice(float radius);

std::shared_ptr<Sprite> Circle();
std::shared_ptr<Sprite> Star();
std::shared_ptr<Sprite> Padlock();
std::shared_ptr<Sprite> Bin();

}  // namespace HudArt
}  // namespace sw
