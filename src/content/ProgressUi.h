#pragma once
// The progression's interface pieces shared by the menu and the stages: the loading screen
// (its picture by stage letter, bar, percentage and apology notice) and the map panel of eight
// stage buttons with its locks, for the menu's carousel and the finish panel's map browser.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace sw {

class SwipeMenu;
class LevelLoad;
struct Sprite;

// The loading picture of stage letter 0..7 (A..H), drawn once.
std::shared_ptr<Sprite> LoadingPicture(int letter);

// A full-screen loading screen under `parent`, hidden: child 0 its picture, 1 its caption, 2 the
// apology notice, 3 the bar (whose child 2 is the percentage). With `early` it is the cover a
// stage shows while it opens: shown, it hides itself after a few seconds.
GameObject* BuildLoadingScreen(const std::string& name, Transform* parent, bool early, bool isMainMenu);

// Where preview pictures are kept: the data folder's "cache/previews" while a settings file is
// open, none otherwise.
std::filesystem::path PreviewCacheDir();

struct MapPanelOptions {
    bool inGame = false;      // in the finish panel's browser (else the menu's carousel)
    Ref<SwipeMenu> carousel;  // the menu's carousel, so a swipe is not a press
    std::filesystem::path cacheDir;
};

// The panel of map 1..16: its title, star count, eight stage buttons (code, preview, best stars,
// passed colour, the locks) and, while the map's star lock is shut, the lock over it all.
GameObject* BuildMapPanel(int map, Transform* parent, const MapPanelOptions& options);

// Lays a map panel's eight stage buttons out in 4 columns (two rows: the panel is
// kMapPanelWide) or 2 (four rows, kMapPanelTall, for a portrait window).
inline constexpr Vec2 kMapPanelWide{860, 510};
inline constexpr Vec2 kMapPanelTall{444, 980};
void ArrangeMapPanel(GameObject* panel, int columns);

// Whether the stage has a stage file.
bool StageFileExists(const std::string& code);

}  // namespace sw
