/*
 * Builds three windows, each a canvas whose first child is a box: the settings, the language list
 * and the first launch's chooser. Presses reach the window component through captured pointers,
 * and its setters hand the choice to the scene component that applies it, or write the stored
 * setting directly when none is found. The window holds no selection of its own: while it is open,
 * Update reads the stored settings each frame and recolours the button faces. The builders must
 * therefore add faces in the index order that Update marks.
 */
#include "shell/SettingsWindow.h"

#include <cmath>

#include "engine/core/Hierarchy.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "presentation/AudioMenu.h"
#include "progression/SavedSettings.h"
#include "shell/CanvasControl.h"
#include "shell/FirstLanguage.h"
#include "shell/Fog_Blur_Setting.h"
#include "shell/HudArt.h"
#include "shell/HudKit.h"
#include "shell/LanguageWindow.h"
#include "shell/Localization.h"
#include "shell/PressShield.h"
#include "shell/StyleManager.h"

namespace sw {

using namespace HudKit;

// The AudioMenu is looked for only when the scene has no AudioManager, so one press gives one
// click; with neither it stays silent.
void ClickSound() {
    if (AudioManager* audio = AudioManager::OfScene())
        audio->ButtonClick();
    else if (auto* menu = FindObjectOfType<AudioMenu>())
        menu->ButtonClick();
}

namespace {

// Recolours the whole row on each call, so the old choice is cleared without being remembered. An
// index that matches no face, such as -1, leaves all of them plain; an empty reference is skipped
// but still takes up its index.
void Mark(const std::vector<Ref<Image>>& faces, int chosen) {
    for (size_t i = 0; i < faces.size(); ++i)
        if (Image* f = faces[i])
            f->color = static_cast<int>(i) == chosen ? HudArt::kButtonSelected : HudArt::kButton;
}

// A window box centred on its canvas with a dim layer behind it that takes every press.
GameObject* WindowBox(GameObject* canvas, const std::string& name, Vec2 size, const Translated& title) {
    GameObject* box = Node(name, &canvas->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    // The backdrop is a child of the box, so switching the box off hides both. At 8000 by 8000 it
    // reaches far past the box's own edges.
    GameObject* dim = Node("Backdrop", &box->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {8000, 8000});
    dim->AddComponent<Image>()->color = {0.02f, 0.03f, 0.06f, 0.6f};
    box->AddComponent<PressShield>();
    // Opaque: the pause panel under it must not show through.
    Color face = HudArt::kPanel;
    face.a = 1;
    Panel(Fill("Face", &box->transform), face, 18);
    Label(Node("Title", &box->transform, {0.5f, 1}, {0.5f, 1}, {0, -18}, {size.x - 40, 40}), title, 26,
          HudArt::kText, TextAnchor::MiddleCenter, true);
    return box;
}

ButtonParts BoxButton(const std::string& name, GameObject* box, Vec2 pos, Vec2 size, const Phrase& label,
                      std::function<void()> onClick, const std::string& glyph = "") {
    ButtonLook look;
    look.face = HudArt::kButton;
    look.glyph = glyph;
    look.label = label;
    look.labelSize = 15;
    look.iconSize = 20;
    look.wide = true;
    ButtonParts b =
        MakeButton(name, &box->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size, look, std::move(onClick));
    b.go->AddComponent<PressShield>();
    return b;
}

void RowLabel(GameObject* box, const std::string& name, float y, const Translated& text) {
    Label(Node(name, &box->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {-150, y}, {200, 40}), text, 17,
          HudArt::kTextDim, TextAnchor::MiddleLeft, true);
}

GameObject* ScreenCanvas(const std::string& name, int order) {
    GameObject* c = CanvasRoot(name, order);
    c->GetComponent<Canvas>()->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    return c;
}

// One button per shipped language, two columns, each named in its own language.
void LanguageList(GameObject* box, float top, std::function<void(const std::string&)> choose) {
    auto* marks = box->AddComponent<LanguageButtons>();
    const auto& languages = Localization::Languages();
    // Two buttons a row: the integer division i / 2 gives the row, so indices 0 and 1 share y =
    // top and index 2 starts the next row at top - 62. Buttons 52 high leave a gap of 10.
    for (size_t i = 0; i < languages.size(); ++i) {
        const Language& l = languages[i];
        const float x = (i % 2 == 0) ? -105.0f : 105.0f;
        const float y = top - 62.0f * static_cast<float>(i / 2);
        std::string code = l.code;
        ButtonParts b =
            BoxButton("Language_" + l.code, box, {x, y}, {196, 52}, l.name, [choose, code] { choose(code); });
        marks->faces.emplace_back(l.code, b.face);
    }
}

}  // namespace

// ------------------------------------------------------------------ the settings window

void SettingsWindow::Open() {
    if (Window) Window->SetActive(true);
    // The slider is brought up to the stored volume without its event, or opening the window would
    // run SetVolume.
    if (volume) volume->SetValueWithoutNotify(settings::Volume());
    ClickSound();
}

void SettingsWindow::Close() {
    ClickSound();
    if (Window) Window->SetActive(false);
}

bool SettingsWindow::IsOpen() const {
    return Window && Window->ActiveSelf();
}

void SettingsWindow::SetBrightness(int level) {
    // A level for which LevelAlpha is negative is refused before the click and before anything is
    // stored.
    if (CanvasControl::LevelAlpha(static_cast<float>(level)) < 0) return;
    ClickSound();
    if (auto* shade = FindObjectOfType<CanvasControl>())
        shade->SetLevel(static_cast<float>(level));
    else
        PlayerPrefs::SetFloat(settings::kPanelKey, static_cast<float>(level));
}

void SettingsWindow::SetStyle(int value) {
    ClickSound();
    if (auto* style = FindObjectOfType<StyleManager>())
        style->SetIntStyle(value);
    else
        PlayerPrefs::SetInt(settings::kStyleKey, value);
}

void SettingsWindow::SetFog(bool on) {
    ClickSound();
    if (auto* fog = FindObjectOfType<Fog_Blur_Setting>())
        fog->SetFog(on);
    else
        settings::SetFog(on);
}

void SettingsWindow::SetVolume(float v) {
    // A value that settings::SetVolume turns down leaves the sound as it is. Both sound components
    // are told, not one or the other as in ClickSound, and the menu gets the stored volume read
    // back rather than v.
    if (!settings::SetVolume(v)) return;
    if (AudioManager* audio = AudioManager::OfScene()) audio->UpdateVolume();
    if (auto* menu = FindObjectOfType<AudioMenu>()) menu->SetVolume(settings::Volume());
}

void SettingsWindow::OpenLanguages() {
    // The canvas is looked up by name at each press, and nothing happens when the scene has none.
    // The settings window is left open meanwhile.
    if (auto* window = ComponentOf<LanguageWindow>(GameObject::Find("LanguageCanvas")))
        window->OpenLanguageWIndow();
}

void SettingsWindow::Update() {
    if (!IsOpen()) return;
    const float level = PlayerPrefs::GetFloat(settings::kPanelKey, 0);
    // A missing key reads as 0 and marks the first button; a stored value other than exactly 0, 1
    // or 2 marks none.
    Mark(brightnessFaces, level == 0 ? 0 : level == 1 ? 1 : level == 2 ? 2 : -1);
    Mark(styleFaces, settings::ModernStyle() ? 1 : 0);
    Mark(fogFaces, settings::FogOn() ? 1 : 0);
}

void LanguageButtons::Update() {
    for (auto& [code, face] : faces)
        if (Image* f = face)
            f->color = code == Localization::Current() ? HudArt::kButtonSelected : HudArt::kButton;
}

GameObject* BuildSettingsWindow() {
    GameObject* canvas = ScreenCanvas("SettingsCanvas", 45);
    auto* settings = canvas->AddComponent<SettingsWindow>();
    if (!FindObjectOfType<StyleManager>()) canvas->AddComponent<StyleManager>();
    if (!FindObjectOfType<Fog_Blur_Setting>()) canvas->AddComponent<Fog_Blur_Setting>();
    SettingsWindow* s = settings;

    GameObject* box = WindowBox(canvas, "SettingsWindow", {520, 470}, Tr("Settings"));
    settings->Window = box;

    RowLabel(box, "BrightnessLabel", 150, Tr("Brightness"));
    // Centres lie at x = 40, 110 and 180; the faces read 1 to 3 while the levels passed on are 0
    // to 2.
    for (int level = 0; level < 3; ++level) {
        ButtonParts b =
            BoxButton("Brightness" + std::to_string(level), box, {40.0f + 70.0f * level, 150}, {62, 44},
                      std::to_string(level + 1), [s, level] { s->SetBrightness(level); });
        settings->brightnessFaces.emplace_back(b.face);
    }

    RowLabel(box, "StyleLabel", 88, Tr("Bridge style"));
    // Classic comes first because Update marks face 0 for classic and 1 for modern; the value sent
    // to SetStyle is the constant, not the index.
    const int styles[] = {settings::kStyleClassic, settings::kStyleModern};
    const Translated styleNames[] = {Tr("Classic"), Tr("Modern")};
    for (int i = 0; i < 2; ++i) {
        const int value = styles[i];
        ButtonParts b = BoxButton(i == 0 ? "StyleClassic" : "StyleModern", box, {75.0f + 138.0f * i, 88},
                                  {130, 44}, styleNames[i], [s, value] { s->SetStyle(value); });
        settings->styleFaces.emplace_back(b.face);
    }

    RowLabel(box, "FogLabel", 26, Tr("Fog"));
    const Translated fogNames[] = {Tr("Off"), Tr("On")};
    for (int i = 0; i < 2; ++i) {
        const bool on = i == 1;
        ButtonParts b = BoxButton(on ? "FogOn" : "FogOff", box, {75.0f + 138.0f * i, 26}, {130, 44},
                                  fogNames[i], [s, on] { s->SetFog(on); });
        settings->fogFaces.emplace_back(b.face);
    }

    RowLabel(box, "VolumeLabel", -36, Tr("Volume"));
    {
        GameObject* bar = Node("Volume", &box->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {144, -36}, {268, 14});
        Panel(bar, Color(0.25f, 0.28f, 0.34f, 1), 7, false);
        auto* slider = bar->AddComponent<Slider>();
        slider->SetMinValue(0);
        slider->SetMaxValue(1);
        GameObject* fillArea = Fill("Fill Area", &bar->transform);
        GameObject* fill = Fill("Fill", &fillArea->transform);
        Panel(fill, HudArt::kAccent, 7, false)->raycastTarget = false;
        slider->fillRect = fill->GetComponent<RectTransform>();
        // Set without the event and before the listener is added, so building the window doesn't
        // store a volume.
        slider->SetValueWithoutNotify(settings::Volume());
        slider->onValueChanged.AddListener([s](float v) { s->SetVolume(v); });
        bar->AddComponent<PressShield>();
        settings->volume = slider;
    }

    BoxButton("Languages", box, {0, -104}, {300, 50}, Tr("Language"), [s] { s->OpenLanguages(); });
    BoxButton("CloseSettings", box, {0, -172}, {200, 50}, Tr("Close"), [s] { s->Close(); });
    // Only the box is switched off: the canvas and its SettingsWindow stay active, and Open shows
    // the box again.
    box->SetActive(false);
    return canvas;
}

GameObject* BuildLanguageWindow() {
    GameObject* canvas = ScreenCanvas("LanguageCanvas", 47);
    auto* window = canvas->AddComponent<LanguageWindow>();
    LanguageWindow* w = window;
    // An odd count still needs a full last row: 5 languages give 3 rows and a box 376 high. The
    // list then starts at y = 83, its last row lies at -41 and the close button at -123.
    const float rows = std::ceil(static_cast<float>(Localization::Languages().size()) / 2.0f);
    GameObject* box = WindowBox(canvas, "LanguageWindow", {470, 190 + 62 * rows}, Tr("Language"));
    window->LanguageObject = box;
    LanguageList(box, 31 * rows - 10, [w](const std::string& code) { w->Choose(code); });
    BoxButton("CloseLanguages", box, {0, -31 * rows - 30}, {200, 50}, Tr("Close"), [w] {
        ClickSound();
        w->CloseLanguageWIndow();
    });
    box->SetActive(false);
    return canvas;
}

GameObject* BuildFirstLanguage() {
    GameObject* canvas = ScreenCanvas("FirstLanguageCanvas", 50);
    const float rows = std::ceil(static_cast<float>(Localization::Languages().size()) / 2.0f);
    // This box is not switched off at the end, so the chooser shows as soon as it is built; it has
    // a confirm button but no close button.
    GameObject* box = WindowBox(canvas, "FirstLanguage", {470, 200 + 62 * rows}, Tr("Choose your language"));
    auto* chooser = box->AddComponent<FirstLanguage>();
    FirstLanguage* f = chooser;
    // Until confirmed the texts follow each press, so the player reads the choice before keeping it.
    LanguageList(box, 31 * rows - 14, [](const std::string& code) {
        ClickSound();
        Localization::SetLanguage(code);
    });
    ButtonParts ok = BoxButton("ConfirmLanguage", box, {0, -31 * rows - 34}, {220, 52}, Tr("Confirm"),
                               [f] { f->confirm(); });
    ok.face->color = HudArt::kPrimary;
    return canvas;
}

}  // namespace sw
