#pragma once
// The player's settings in the saved-settings store: the keys the settings use and the one
// reader and writer of each value that is more than a plain key (docs/saved-progress.md lists
// them all). A stored value out of range, or not a number, reads as the default: the settings
// file comes from outside.

#include <string>

namespace sw::settings {

// 1 once the first-launch language chooser has been confirmed.
inline constexpr const char* kLanguageKey = "language";
// The chosen language's catalogue name ("de"); absent until the player chooses one.
inline constexpr const char* kLocaleKey = "Locale";
// The bridge look: 0 (never chosen) and 1 are classic, kStyleModern keeps the stage's modern look.
inline constexpr const char* kStyleKey = "Style";
// The building view's shade level, 0, 1 or 2 (a float).
inline constexpr const char* kPanelKey = "Panel";
// The sound volume, 0 to 1 (a float).
inline constexpr const char* kVolumeKey = "Volume";
// 1: the scene's distance fog is on (the default), 0: off.
inline constexpr const char* kFogKey = "Fog";

inline constexpr int kStyleClassic = 1;
inline constexpr int kStyleModern = 2;
inline constexpr float kDefaultVolume = 1.0f;

// The volume every sound plays at, 0..1.
float Volume();
bool SetVolume(float volume);

bool FogOn();
bool SetFog(bool on);

// The stored style as the settings window shows it: true for the modern look.
bool ModernStyle();

}  // namespace sw::settings
