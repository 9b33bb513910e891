#pragma once
// The warm-up's two pieces: its progress screen, put over the menu on the first launch (it
// survives the scene change to the warm-up stage), and the warm-up stage's cover and texts.

namespace sw {

// Over the current scene; removes itself at once on later launches.
void BuildWarmUpScreen();
// Adds the warm-up to the stage scene being built.
void BuildWarmUpStage();

}  // namespace sw
