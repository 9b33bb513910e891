/*
 * Draws a red strip near the bottom of the screen while progress is not being saved. Update drives
 * the store's retries and turns its status into text_; the overlay pass registered by OnEnable
 * calls Draw, which does nothing while text_ is empty.
 */
#include "content/SaveStatusNotice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Font.h"

namespace sw {

namespace {

// Laid out for a 1280 x 720 screen and scaled with it, like the stage's canvases.
constexpr float kWidth = 640;
constexpr float kHeight = 40;
constexpr float kAboveBottom = 52;  // clear of the material caption in the bottom left
constexpr int kFontSize = 18;
constexpr Color kBackground{0.55f, 0.08f, 0.08f, 0.92f};

// The smaller ratio keeps the strip on screen in either direction: 1920 x 1080 gives 1.5, 1280 x
// 1440 gives 1.
float Scale() {
    return std::min(Screen::width / 1280.0f, Screen::height / 720.0f);
}

const char* Reason(SaveProblem problem) {
    switch (problem) {
        case SaveProblem::None:
            return "";
        case SaveProblem::NoFolder:
            return "the settings folder cannot be created";
        case SaveProblem::NotAFile:
            return "the settings path is not a file";
        case SaveProblem::InUse:
            return "the settings file is in use by another program";
        case SaveProblem::DiskFull:
            return "the disk is full";
        case SaveProblem::ReadOnlyFile:
            return "the settings file is read-only";
        case SaveProblem::ReadOnlyFolder:
            return "the settings folder is read-only";
        case SaveProblem::DiskError:
            return "the disk cannot be written";
        case SaveProblem::CannotOpen:
            return "the settings file cannot be opened";
    }
    return "";
}

}  // namespace

std::string SaveStatusText(const SaveStatus& status) {
    if (status.Saving()) return {};
    return std::string("Progress is not being saved: ") + Reason(status.problem);
}

void SaveStatusNotice::OnEnable() {
    // The check prevents a second registration. The pass holds a bare `this`, so OnDisable has to
    // remove it.
    if (pass_ < 0) pass_ = Draw2D::AddOverlayPass(kPassOrder, [this] { Draw(); });
}

void SaveStatusNotice::OnDisable() {
    if (pass_ >= 0) Draw2D::RemoveOverlayPass(pass_);
    pass_ = -1;
}

void SaveStatusNotice::Update() {
    // Ticked before the status is read, so a retry that succeeds here clears the line in the same
    // frame. Real time keeps retries going while the game's time scale is 0.
    PlayerPrefs::Tick(Time::realtimeSinceStartup);
    text_ = SaveStatusText(PlayerPrefs::Status());
}

// At 1280 x 720 this is x 320, y 628 (720 - 52 - 40), 640 wide and 40 high.
Rect SaveStatusNotice::PixelRect() {
    const float s = Scale();
    const float w = kWidth * s;
    const float h = kHeight * s;
    return {(Screen::width - w) / 2, Screen::height - (kAboveBottom * s) - h, w, h};
}

void SaveStatusNotice::Draw() const {
    if (text_.empty()) return;
    const Rect box = PixelRect();
    Draw2D::Quad(box, kBackground);
    Font* font = Font::Get(true);
    // Without a font the red box still shows.
    if (!font) return;
    TextSettings settings;
    settings.pixelSize = static_cast<int>(std::lround(kFontSize * Scale()));
    settings.alignment = TextAnchor::MiddleCenter;
    for (const GlyphQuad& g : font->Layout(text_, box, settings))
        Draw2D::Quad(g.pixels, Color::White(), g.texture, g.uv);
}

GameObject* AddSaveStatusNotice(Engine& engine) {
    GameObject* go = GameObject::Create("SaveStatusNotice");
    go->AddComponent<SaveStatusNotice>();
    engine.DontDestroyOnLoad(go);
    return go;
}

}  // namespace sw
