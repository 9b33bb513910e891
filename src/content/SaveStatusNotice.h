#pragma once
// A line over everything else in the game window (canvases and the immediate-mode bar
// included) that tells the player while progress is not reaching the settings file, and why;
// it goes once a retry gets through. It also drives the store's retries from the frame loop.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/prefs/PlayerPrefs.h"

namespace sw {

class Engine;
class GameObject;

class SaveStatusNotice : public Component {
public:
    // After the interface's canvas and immediate-mode passes: nothing draws over it.
    static constexpr int kPassOrder = 300;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool Shown() const { return !text_.empty(); }
    const std::string& Text() const { return text_; }
    // Where it is drawn on the current screen (pixels, origin top left).
    static Rect PixelRect();

private:
    void Draw() const;

    std::string text_;
    int pass_ = -1;
};

// The notice's words for a store status; empty while progress is being saved. Its text comes
// from here alone, so that translation can take it over in one place.
std::string SaveStatusText(const SaveStatus& status);

// The notice on an object of its own, kept across scene changes.
GameObject* AddSaveStatusNotice(Engine& engine);

}  // namespace sw
