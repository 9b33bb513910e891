/*
 * Builds the progression's interface as trees of objects: a hidden loading screen and a map's
 * panel of stage buttons, each returned by its root. The map panel is filled from the catalogue,
 * the stored stars and the stage files found on disk; its components are handed references to one
 * another, and ArrangeMapPanel then gives the buttons their places. Some children are known by
 * index (the small numbers at the line ends) and others by name, so both the order of creation and
 * the names must be kept. ArrangeMapPanel can be called again on a finished panel when the column
 * count changes.
 */
#include "content/ProgressUi.h"

#include <cmath>
#include <system_error>

#include "content/StageData.h"
#include "content/StagePreview.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/LoadBackgroundSet.h"
#include "progression/MapCatalog.h"
#include "progression/MapPanel.h"
#include "progression/SavedProgress.h"
#include "progression/ScoreIconManager.h"
#include "progression/StageButtons.h"
#include "shell/HudArt.h"
#include "shell/HudKit.h"
#include "shell/Localization.h"

namespace sw {

using namespace HudKit;

namespace {

Color Hue(float h, float s, float v) {
    const float c = v * s, x = c * (1 - std::fabs(std::fmod(h * 6, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h * 6) % 6) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m, 1};
}

// Adds an image that takes no presses: padlocks, previews and stars lie over a button's face, and
// a press on them has to reach the button. The sprite may be null, as it is for a stage without a
// preview.
Image* Picture(GameObject* go, std::shared_ptr<Sprite> s, Color c = Color::White()) {
    auto* img = go->AddComponent<Image>();
    img->sprite = std::move(s);
    img->color = c;
    img->raycastTarget = false;
    return img;
}

}  // namespace

// The letter is clamped before it indexes the cache, so 9 gives the picture of letter 7. Callers
// asking for the same letter share one sprite.
std::shared_ptr<Sprite> LoadingPicture(int letter) {
    static std::shared_ptr<Sprite> cache[8];
    letter = std::clamp(letter, 0, 7);
    if (cache[letter]) return cache[letter];
    // A dusk gradient in the letter's hue with a truss bridge against it.
    const int w = 320, h = 180;
    auto tex = std::make_shared<Texture2D>(w, h);
    tex->repeat = false;
    // Each letter moves an eighth of the way round the hue circle, and the low colour lies 0.08
    // further on and is brighter: letter 2 takes hues 0.25 and 0.33.
    const Color top = Hue(static_cast<float>(letter) / 8.0f, 0.55f, 0.35f);
    const Color low = Hue(std::fmod(static_cast<float>(letter) / 8.0f + 0.08f, 1.0f), 0.45f, 0.85f);
    const Color ink(0.06f, 0.07f, 0.1f, 1);
    // Tells whether a pixel belongs to the truss: a deck at y 52 and an upper chord at y 86 from x
    // 40 to 280, with a post every 30 pixels. Each of the eight cells has one diagonal, rising in
    // even cells and falling in odd ones. At x 55, local is 15 and diag 17, so cell 0 is inked
    // near y 69.
    auto onTruss = [&](int x, int y) {
        const float deck = 52, height = 34;
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        if (fx < 40 || fx > 280) return false;
        if (std::fabs(fy - deck) < 2.5f || std::fabs(fy - deck - height) < 2) return true;
        const float cell = 30, local = std::fmod(fx - 40, cell);
        if (fy > deck && fy < deck + height) {
            if (local < 2) return true;
            const float diag = (local / cell) * height;
            const bool up = static_cast<int>((fx - 40) / cell) % 2 == 0;
            return std::fabs((fy - deck) - (up ? diag : height - diag)) < 1.8f;
        }
        return false;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The gradient starts from the low colour at row 0. The ink is applied after it, so
            // the banks and the truss cover the sky.
            const float t = static_cast<float>(y) / static_cast<float>(h);
            Color c = Color::Lerp(low, top, t);
            if (y < 44 && (x < 40 || x > 280)) c = ink;  // the banks
            if (onTruss(x, y)) c = ink;
            tex->SetPixel(x, y, c);
        }
    tex->Apply();
    cache[letter] = Sprite::Create(tex);
    return cache[letter];
}

// The black backing image sits on the root itself and not in a child, which leaves index 0 to the
// picture. The screen is returned switched off, so the caller has to activate it.
GameObject* BuildLoadingScreen(const std::string& name, Transform* parent, bool early, bool isMainMenu) {
    GameObject* root = Fill(name, parent);
    // It takes every press while it shows.
    root->AddComponent<Image>()->color = Color(0, 0, 0, 1);
    Image* picture = Picture(Fill("LoadingPicture", &root->transform), LoadingPicture(0));  // 0
    Label(Node("Caption", &root->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {700, 60}),
          early ? Tr("Get ready to build") : Tr("Loading"), 36, HudArt::kText, TextAnchor::MiddleCenter,
          true);                                                                                         // 1
    GameObject* sorry = Node("Apologize", &root->transform, {0.5f, 0}, {0.5f, 0}, {0, 130}, {760, 48});  // 2
    Panel(sorry, HudArt::kPanel, 10);
    Label(Fill("Text", &sorry->transform, 8), Tr("Sorry for the wait: we are improving this stage."), 16,
          HudArt::kText, TextAnchor::MiddleCenter);
    sorry->SetActive(false);
    GameObject* bar = Node("Progress", &root->transform, {0.5f, 0}, {0.5f, 0}, {0, 70}, {520, 26});  // 3
    Panel(bar, Color(0, 0, 0, 0.55f), 8, false);
    auto* slider = bar->AddComponent<Slider>();
    // The slider only displays progress, so the player must not be able to drag it.
    slider->interactable = false;
    // The slider's parts in their places: the percentage is the bar's child 2.
    Fill("Background", &bar->transform);                       // 0
    GameObject* area = Fill("Fill Area", &bar->transform, 4);  // 1
    GameObject* fill = Fill("Fill", &area->transform);
    Panel(fill, HudArt::kAccent, 6, false);
    slider->fillRect = fill->GetComponent<RectTransform>();
    Label(Node("Percent", &bar->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 26}), "", 15,
          HudArt::kTextDark, TextAnchor::MiddleCenter, true);  // bar child 2
    // Sets the starting value without calling the slider's change listeners.
    slider->SetValueWithoutNotify(0);
    // The early cover hides its bar but still builds it, so the child indexes are the same in both
    // kinds of screen.
    bar->SetActive(!early);

    auto* bg = root->AddComponent<LoadBackgroundSet>();
    // All eight pictures are fetched here, so the first screen built pays for drawing them and
    // later ones take them from the cache.
    for (int l = 0; l < 8; ++l) bg->img[static_cast<size_t>(l)] = LoadingPicture(l);
    bg->BaseImage = picture;
    bg->Apologize = sorry;
    bg->Early = early;
    bg->isMainMenu = isMainMenu;
    bg->ParentsObj = root;
    root->SetActive(false);
    return root;
}

// Derived from where the settings file lies: data/prefs.json gives data/cache/previews. The folder
// is not created here.
std::filesystem::path PreviewCacheDir() {
    const auto file = PlayerPrefs::File();
    return file.empty() ? std::filesystem::path() : file.parent_path() / "cache" / "previews";
}

// The error_code form makes a failed lookup count as no file instead of throwing. A folder with
// that name does not count either.
bool StageFileExists(const std::string& code) {
    std::error_code ec;
    return std::filesystem::is_regular_file(StagesDir() / (code + ".json"), ec);
}

// Every position and size is set outright, never added to, so repeated calls and changes between
// the two layouts leave no drift. A null panel or one without a RectTransform is left alone,
// missing children are skipped, and any column count other than 2 is taken as 4.
void ArrangeMapPanel(GameObject* panel, int columns) {
    auto* rt = panel ? panel->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    columns = columns == 2 ? 2 : 4;
    const bool wide = columns == 4;
    const Vec2 size = wide ? kMapPanelWide : kMapPanelTall;
    rt->sizeDelta = size;
    // The title band: one line across a wide panel, the map's stars on a second line of a tall one.
    const float band = wide ? 72 : 116;
    if (Transform* stars = panel->transform.Find("MapStars"))
        if (auto* s = stars->gameObject->GetComponent<RectTransform>()) {
            // Anchors, pivot and offset have to change together, as the offset is measured from
            // the chosen corner. On a tall panel the stars start 62 down, which is the title's
            // offset of 18 plus its height of 44.
            s->anchorMin = s->anchorMax = s->pivot = wide ? Vec2{1, 1} : Vec2{0, 1};
            s->anchoredPosition = wide ? Vec2{-28, -18} : Vec2{28, -62};
            if (auto* t = stars->gameObject->GetComponent<Text>())
                t->alignment = wide ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
        }
    // The title: left of the stars on a wide panel, the whole width of a tall one.
    if (Transform* title = panel->transform.Find("Title"))
        if (auto* t = title->gameObject->GetComponent<RectTransform>())
            t->sizeDelta.x = wide ? -(28 + 8 + 220 + 28) : -56;
    // Below the title band, the buttons on a 208-unit pitch, centred across.
    const float firstRow = size.y / 2 - band - 98, pitch = 208;
    // On a wide panel the first row is at 255 - 72 - 98 = 85, where 98 is half a button, and the
    // second at -123; the columns fall at -312, -104, 104 and 312. On a tall one the rows start at
    // 276 and the columns are at -104 and 104. The counter l advances only for buttons placed, so
    // other children leave no gaps.
    int l = 0;
    for (Transform* child : panel->transform.Children()) {
        // Buttons are recognised by the start of their name; StarLock shares only its first three
        // letters and is passed over. Child order decides the cell, so the buttons must have been
        // added from A to H.
        if (child->gameObject->name.rfind("Stage", 0) != 0) continue;
        auto* b = child->gameObject->GetComponent<RectTransform>();
        if (!b || l >= progress::kStagesPerMap) continue;
        const int col = l % columns, row = l / columns;
        b->anchoredPosition = {(static_cast<float>(col) - static_cast<float>(columns - 1) / 2.0f) * pitch,
                               firstRow - static_cast<float>(row) * pitch};
        ++l;
    }
}

// The ButtonColor on the panel is the shared hub: it holds the previews by stage index, and the
// buttons' tints and progress locks point to it. The star lock is added after the buttons so that
// it lies over them.
GameObject* BuildMapPanel(int map, Transform* parent, const MapPanelOptions& o) {
    const progress::MapInfo& info = progress::MapCatalog::Get().Map(map);
    const std::string number = std::to_string(map);
    GameObject* panel = Node("Map" + number, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kMapPanelWide);
    Panel(panel, Color::Lerp(info.sky, HudArt::kPanel, 0.72f), 22)->raycastTarget = true;
    auto* colors = panel->AddComponent<ButtonColor>();
    colors->NumberMap = number;
    Number_Map* numberMap = nullptr;
    // Only the in-game branch further down uses numberMap, so it stays null for the menu.
    if (o.inGame) {
        numberMap = panel->AddComponent<Number_Map>();
        numberMap->NumberMap = number;
    }

    // The stars are summed once, from the progress stored at this moment, and go into the label as
    // plain text.
    int mapStars = 0;
    for (int l = 0; l < progress::kStagesPerMap; ++l)
        mapStars += progress::StoredStars(progress::StageCode(map, l));
    // The title takes the panel's width left of the star count, smaller where it needs to be.
    GameObject* title =
        Node("Title", &panel->transform, {0, 1}, {0, 1}, {28, -18}, {-(28 + 8 + 220 + 28), 44});
    // With the anchors stretched across, the negative width acts as a margin: the title is 860 -
    // 284 = 576 wide on a wide panel.
    title->GetComponent<RectTransform>()->anchorMax = {1, 1};
    Label(title, Tr("Map {0}  \u00B7  {1}", number, Tr(info.title)), 28, HudArt::kText,
          TextAnchor::MiddleLeft, true)
        ->shrinkToFit = true;
    Label(Node("MapStars", &panel->transform, {1, 1}, {1, 1}, {-28, -18}, {220, 44}),
          "\u2605 " + std::to_string(mapStars) + " / " + std::to_string(progress::kStagesPerMap * 3), 24,
          HudArt::kAccent, TextAnchor::MiddleRight, true);

    LockTutorial* tutorial = map == 1 ? panel->AddComponent<LockTutorial>() : nullptr;
    for (int l = 0; l < progress::kStagesPerMap; ++l) {
        const std::string code = progress::StageCode(map, l);
        const std::string letter(1, static_cast<char>('A' + l));
        const bool exists = StageFileExists(code);
        std::shared_ptr<Sprite> preview;
        // The preview stays null when the stage has no file or StagePreview gives no texture; the
        // button then shows a flat colour.
        if (exists)
            if (auto tex = StagePreview(code, info.sky, info.ground, o.cacheDir)) {
                tex->repeat = false;
                tex->Apply();
                preview = Sprite::Create(tex);
            }
        // A null preview is stored as well, so that the slot number always equals the stage index.
        colors->PreviewSprite[static_cast<size_t>(l)] = preview;

        GameObject* b =
            Node("Stage" + code, &panel->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {196, 196});
        b->tag = "ParentsMap";
        Image* face = Panel(b, kUnpassedColor, 16, false);
        // The face is what receives the press for the button.
        face->raycastTarget = true;
        auto* button = b->AddComponent<Button>();
        button->colors.disabledColor = {0.55f, 0.58f, 0.65f, 1};
        Text* code0 = Label(Node("Code", &b->transform, {0.5f, 1}, {0.5f, 1}, {0, -6}, {180, 30}), code, 22,
                            HudArt::kTextDark, TextAnchor::MiddleCenter, true);              // 0: the label
        GameObject* lock = Node("Lock", &b->transform, {1, 1}, {1, 1}, {-8, -6}, {26, 26});  // 1
        Picture(lock, HudArt::Padlock(), HudArt::kTextDark);
        lock->SetActive(false);
        GameObject* pic = Node("Preview", &b->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 6}, {176, 99});  // 2
        Image* picture = Picture(pic, preview);
        if (!preview) picture->color = Color(0.3f, 0.33f, 0.4f, 1);
        GameObject* stars = Node("Stars", &b->transform, {0.5f, 0}, {0.5f, 0}, {0, 10}, {120, 30});  // 3
        auto* icons = stars->AddComponent<ScoreIconManager>();
        GameObject* on[3];
        // The dim stars stay visible, and the bright ones are laid over them at the same x of -34,
        // 0 and 34, hidden at first. ScoreIconManager is given only the bright ones.
        for (int i = 0; i < 3; ++i) {
            Picture(Node("Off", &stars->transform, {0.5f, 0.5f}, {0.5f, 0.5f},
                         {static_cast<float>(i - 1) * 34, 0}, {28, 28}),
                    HudArt::Star(), Color(0.35f, 0.38f, 0.45f, 0.6f));
        }
        for (int i = 0; i < 3; ++i) {
            on[i] = Node("Star" + std::to_string(i + 1), &stars->transform, {0.5f, 0.5f}, {0.5f, 0.5f},
                         {static_cast<float>(i - 1) * 34, 0}, {28, 28});
            Picture(on[i], HudArt::Star(), HudArt::kStar);
            on[i]->SetActive(false);
        }
        icons->Star1 = on[0];
        icons->Star2 = on[1];
        icons->Star3 = on[2];
        if (!exists) {
            GameObject* soon =
                Node("ComingSoon", &pic->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {176, 40});
            Label(soon, Tr("Coming soon"), 18, HudArt::kText, TextAnchor::MiddleCenter, true);
        }

        // Apply comes after the assignments because it works from these fields.
        auto* state = StageButtonState::Of(b);
        state->button = button;
        state->label = code0;
        state->lockIcon = lock;
        state->available = exists;
        state->Apply();
        auto* tint = b->AddComponent<ColorButtonMap>();
        tint->ParentMap = colors;
        tint->ThisCodeMap = letter;
        tint->image = face;
        // The first stage of map 1 has no stage before it and gets no progress lock. The first
        // stage of a later map is given the code of the previous map's last stage, so 3A refers to
        // index 7 of map 2; the other letters leave KodeOnlyA empty and carry only their index.
        if (!(map == 1 && l == 0)) {
            auto* progressLock = b->AddComponent<InteractableButton>();
            progressLock->BaseButton = colors;
            progressLock->Kode = l;
            progressLock->KodeOnlyA = l == 0 ? progress::StageCode(map - 1, progress::kStagesPerMap - 1) : "";
        }
        // The tutorial's list starts at stage B, so index 1 goes into slot 0.
        if (tutorial && l > 0) tutorial->Map[static_cast<size_t>(l - 1)] = b;
        // Both kinds of control load through ConfirmLoad, but the in-game one carries its own
        // preview and face, while the menu's goes through the shared ButtonColor and knows the
        // carousel.
        if (o.inGame) {
            auto* c = b->AddComponent<ParentMapControl_inGame>();
            c->InputMapCode = letter;
            c->ButtonText = code0;
            c->PreviewSprite = preview;
            c->PreviewObject = picture;
            c->StarManage = icons;
            c->number_Map = numberMap;
            c->ColorMap = face;
            // The listener keeps a Ref and tests it, so a press that comes after the control is
            // gone does nothing.
            Ref<ParentMapControl_inGame> ref(c);
            button->onClick.AddListener([ref] {
                if (ref) ref->ConfirmLoad();
            });
        } else {
            auto* c = b->AddComponent<ParentMapControl>();
            c->InputMapCode = letter;
            c->ButtonText = code0;
            c->PreviewObject = picture;
            c->StarManage = icons;
            c->ParentMapScript = colors;
            c->carousel = o.carousel;
            Ref<ParentMapControl> ref(c);
            button->onClick.AddListener([ref] {
                if (ref) ref->ConfirmLoad();
            });
        }
    }

    ArrangeMapPanel(panel, 4);

    // The star lock covers the whole panel until enough stars are earned.
    GameObject* lock = Fill("StarLock", &panel->transform);
    // The cover takes presses itself, which keeps them from the stage buttons beneath.
    Panel(lock, Color(0.03f, 0.04f, 0.07f, 0.86f), 22, false)->raycastTarget = true;
    auto* lc = lock->AddComponent<LockControl>();
    lc->minimumStar = info.minimumStar;
    Picture(Node("Padlock", &lock->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 70}, {90, 90}),
            HudArt::Padlock(), HudArt::kText);
    // The two texts meet at the centre: this one is pivoted on its right edge and the next on its
    // left, so they read as one figure however many digits each has.
    lc->InputText = Label(Node("Have", &lock->transform, {0.5f, 0.5f}, {1, 0.5f}, {0, -20}, {200, 50}), "0",
                          40, HudArt::kAccent, TextAnchor::MiddleRight, true);
    lc->MinimumText = Label(Node("Need", &lock->transform, {0.5f, 0.5f}, {0, 0.5f}, {0, -20}, {200, 50}),
                            "/0", 40, HudArt::kText, TextAnchor::MiddleLeft, true);
    GameObject* why = Node("Why", &lock->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -74}, {-48, 34});
    // Stretched from side to side, the width of -48 leaves 24 units free at each edge in both
    // panel layouts.
    why->GetComponent<RectTransform>()->anchorMin.x = 0;
    why->GetComponent<RectTransform>()->anchorMax.x = 1;
    Label(why, Tr("Collect more stars to open this map"), 20, HudArt::kTextDim, TextAnchor::MiddleCenter)
        ->shrinkToFit = true;
    return panel;
}

}  // namespace sw
