#pragma once
// The menu ("Menu"): the carousel of the sixteen map panels (swipe, fling, wheel, arrow keys,
// Next and Previous), the player's star count, the achievements and leaderboard buttons, the
// stage loader with its loading screen, and on the first launch the warm-up screen over it all.

namespace sw {

// Registers "Menu" as a scene built in steps (one for each map panel).
void RegisterMenuScene();

}  // namespace sw
