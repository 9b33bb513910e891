/*
 * Builds the menu in steps that hand their objects on through one shared MenuParts. The first step
 * makes the camera, audio, canvas and empty carousel, the next ones add one map panel each, and
 * the last adds the buttons, the layout component and the stage loader. The order matters: panels
 * need the carousel, and the layout looks up its children by name once they exist. From then on
 * MenuLayout places everything again whenever the window size changes, so the positions given
 * while building are only starting values.
 */
#include "content/MenuScene.h"

#include <algorithm>

#include "content/ProgressUi.h"
#include "content/WarmUpScenes.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "engine/services/ServiceScreens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SwipeMenu.h"
#include "engine/ui/Text.h"
#include "presentation/AudioMenu.h"
#include "presentation/FPS_MainMenu.h"
#include "progression/GameControl.h"
#include "progression/GameServicesButtons.h"
#include "progression/InstantiateNMap_prefab.h"
#include "progression/LevelLoad.h"
#include "progression/MapCatalog.h"
#include "progression/SavedProgress.h"
#include "progression/StageLocks.h"
#include "shell/HudArt.h"
#include "shell/HudKit.h"
#include "shell/Localization.h"
#include "shell/SettingsWindow.h"

namespace sw {

using namespace HudKit;

namespace {

// The map the menu opens on: the last stage's map (the next map once its last stage is done and
// the next map is open), else the furthest map with an open stage.
int StartingMap() {
    const int stars = progress::TotalStars();
    if (GameControl* c = GameControl::Instance())
        if (auto s = progress::ParseStage(c->LastStage)) {
            // With the last stage of map 3 saved and the first stage of map 4 open, this gives 4.
            // If that stage is still locked or has no file, the menu stays on map 3; the check
            // against kMaps keeps the final map from pointing past the end.
            if (s->letter == progress::kStagesPerMap - 1 && s->map < progress::kMaps &&
                progress::StageOpen(s->map + 1, 0, stars, progress::MapCatalog::Get(), StageFileExists))
                return s->map + 1;
            return s->map;
        }
    // Reached when there is no saved stage or its code does not parse. Maps are tried in rising
    // order and each open stage overwrites the result, so the highest map wins; with nothing open
    // it stays 1.
    int best = 1;
    for (int m = 1; m <= progress::kMaps; ++m)
        for (int l = 0; l < progress::kStagesPerMap; ++l)
            if (progress::StageOpen(m, l, stars, progress::MapCatalog::Get(), StageFileExists)) best = m;
    return best;
}

// Anchor and pivot are both the top right corner, so pos places the button's right edge: with a
// width of 190, x = -24 covers -214 to -24.
ButtonParts TopButton(const std::string& name, Transform* parent, Vec2 pos, const std::string& glyph,
                      const Phrase& label, std::function<void()> onClick) {
    ButtonLook look;
    look.face = HudArt::kButton;
    look.glyph = glyph;
    look.label = label;
    look.wide = true;
    look.labelSize = 15;
    look.iconSize = 20;
    return MakeButton(name, parent, {1, 1}, {1, 1}, pos, {190, 50}, look, std::move(onClick));
}

// One step of the menu's build: the frame, the carousel and its panels map by map, the rest.
struct MenuParts {
    // Set by the first build step and read by the later ones, which therefore can't run before it.
    Ref<GameObject> canvas;
    Ref<GameObject> maps;
    Ref<SwipeMenu> carousel;
};

// Anchors to a single point, so the position is an offset from that point of the parent. A null
// object or one without a RectTransform is skipped, which lets the layout pass fields that were
// never filled.
void Place(GameObject* go, Vec2 anchor, Vec2 pivot, Vec2 pos) {
    auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
}

// Places the menu for the window whenever its size changes: the title row along the top (in
// three rows on a narrow window), the map panels in four columns (two on a portrait window)
// scaled to the room between the top and the hint line, and the arrows at the sides.
class MenuLayout : public Component {
  public:
    Ref<Canvas> canvas;
    Ref<GameObject> title, stars, achievements, leaderboard, settings, signIn, hint, maps, prev, next;
    Ref<SwipeMenu> carousel;

    void Start() override { Relayout(); }
    void Update() override {
        if (Screen::width != width_ || Screen::height != height_) Relayout();
    }
    void Relayout() {
        // The size is remembered before the guard below, so Update calls again only after the next
        // change of size.
        width_ = Screen::width;
        height_ = Screen::height;
        if (!canvas || width_ <= 0 || height_ <= 0) return;
        // Dividing by the canvas scale turns pixels into canvas units, the unit of all numbers
        // below: 1920 pixels at a factor of 1.5 are 1280 units.
        const float k = canvas->ScaleFactor();
        const float W = static_cast<float>(width_) / k, H = static_cast<float>(height_) / k, m = 18;
        // Three buttons and the star count beside the title need 1100 units.
        const bool narrow = W < 1100;
        // Height kept free for the header. The narrow layout raises it to 228, since its lowest
        // row starts 196 down and the sign-in text is 24 high, ending at 220.
        float top = 96;
        if (!narrow) {
            Place(title, {0, 1}, {0, 1}, {32, -18});
            Place(stars, {1, 1}, {1, 1}, {-620, -22});
            // The three buttons are 190 wide and their right edges lie 198 apart, which leaves
            // gaps of 8; the star count ends 10 units left of the settings button.
            Place(settings, {1, 1}, {1, 1}, {-420, -20});
            Place(achievements, {1, 1}, {1, 1}, {-222, -20});
            Place(leaderboard, {1, 1}, {1, 1}, {-24, -20});
            Place(signIn, {1, 1}, {1, 1}, {-24, -74});
        } else {
            Place(title, {0.5f, 1}, {0.5f, 1}, {0, -14});
            // Opposite pivots put the two buttons on either side of the centre line, 6 units from
            // it each, so the pair stays centred.
            Place(achievements, {0.5f, 1}, {1, 1}, {-6, -82});
            Place(leaderboard, {0.5f, 1}, {0, 1}, {6, -82});
            Place(stars, {0.5f, 1}, {0.5f, 1}, {-100, -140});
            Place(settings, {0.5f, 1}, {0, 1}, {6, -140});
            Place(signIn, {0.5f, 1}, {0.5f, 1}, {0, -196});
            top = 228;
        }
        // The text is aligned to match its new anchor, otherwise it would sit off centre inside
        // its box on a narrow window.
        if (auto* t = ComponentOf<Text>(title))
            t->alignment = narrow ? TextAnchor::MiddleCenter : TextAnchor::MiddleLeft;
        if (auto* t = ComponentOf<Text>(signIn))
            t->alignment = narrow ? TextAnchor::MiddleCenter : TextAnchor::MiddleRight;
        const float bottom = 56;
        if (auto* rt = ComponentOf<RectTransform>(hint)) rt->sizeDelta.x = W - 2 * m;

        // A portrait window stacks a map's stages two across.
        const int columns = W < H ? 2 : 4;
        const Vec2 panel = columns == 4 ? kMapPanelWide : kMapPanelTall;
        // Width taken at each side by an arrow 64 wide with a margin of 18 before and after it,
        // 100 in all.
        const float arrows = 64 + 2 * m;
        const float room = H - top - bottom;
        // The tightest limit wins and panels never grow past full size. In a window of 1280 by 720
        // units the room is 1080 wide and 720 - 96 - 56 = 568 high, so a panel is shrunk only if
        // it is larger than that.
        const float scale = std::min({1.0f, (W - 2 * arrows) / panel.x, room / panel.y});
        // Offset from the window's centre to the centre of the free band: (56 - 96) / 2 = -20 with
        // the wide header, (56 - 228) / 2 = -86 with the narrow one.
        const float middle = (bottom - top) / 2;
        Place(maps, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, middle});
        if (auto* rt = ComponentOf<RectTransform>(maps)) rt->sizeDelta = {W, room};
        if (carousel) {
            // Each panel is rearranged for the column count before the new scale and spacing are
            // set, because both are worked out from that arrangement's panel size.
            for (RectTransform* item : carousel->items)
                if (item) ArrangeMapPanel(item->gameObject, columns);
            carousel->itemScale = scale;
            // The gap of 60 is scaled along with the panel, so neighbours keep the same
            // proportions at every window size.
            carousel->spacing = (panel.x + 60) * scale;
        }
        Place(prev, {0, 0.5f}, {0, 0.5f}, {m, middle});
        Place(next, {1, 0.5f}, {1, 0.5f}, {-m, middle});
    }

  private:
    // No real window has this size, so the first comparison can't mistake the menu for one already
    // laid out.
    int width_ = -1, height_ = -1;
};

}  // namespace

void RegisterMenuScene() {
    // The steps run after this function has returned, so each lambda holds a share of the parts; a
    // reference to a local would dangle.
    auto parts = std::make_shared<MenuParts>();
    std::vector<SceneManager::BuildStep> steps;
    steps.push_back([parts] {
        GameControl::Instance();
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->tag = "MainCamera";
        camGo->AddComponent<Camera>()->backgroundColor = Color::FromBytes(22, 28, 44);
        // The menu's clicks and music bed, at the player's volume; it draws every second frame.
        GameObject::Create("AudioManager")->AddComponent<AudioMenu>();
        GameObject::Create("FPS_MainMenu")->AddComponent<FPS_MainMenu>();

        GameObject* canvas = GameObject::Create("MenuCanvas");
        canvas->AddComponent<Canvas>()->sortingOrder = 0;
        canvas->AddComponent<RectTransform>();
        parts->canvas = canvas;
        auto* bg = Fill("Background", &canvas->transform)->AddComponent<Image>();
        bg->color = Color::FromBytes(24, 32, 52);
        // The backdrop takes no pointer hits; swipes belong to the Maps area and clicks to the
        // buttons.
        bg->raycastTarget = false;
        // The last step finds this label and the other header items by their object names, so a
        // rename here must be repeated in its table.
        Label(Node("Title", &canvas->transform, {0, 1}, {0, 1}, {32, -18}, {420, 56}), "SPANWRIGHT", 40,
              HudArt::kText, TextAnchor::MiddleLeft, true);
        Label(Node("TotalStars", &canvas->transform, {1, 1}, {1, 1}, {-620, -22}, {160, 48}),
              "\u2605 " + std::to_string(progress::TotalStars()), 30, HudArt::kAccent,
              TextAnchor::MiddleCenter, true);

        GameObject* maps =
            Node("Maps", &canvas->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {1280, 500});
        auto* area = maps->AddComponent<Image>();
        area->color = Color(0, 0, 0, 0);  // takes the swipes between the panels
        auto* carousel = maps->AddComponent<SwipeMenu>();
        carousel->spacing = 900;
        // Asked by the carousel for permission to take input. Windows are recognised by object
        // name alone, so a new window that should block swiping needs its name added here.
        carousel->inputAllowed = [] {
            return !ServiceScreens::Open() && !GameObject::Find("MenuLoadingScreen") &&
                   !GameObject::Find("WarmUpScreen") && !GameObject::Find("SettingsWindow") &&
                   !GameObject::Find("LanguageWindow") && !GameObject::Find("FirstLanguage");
        };
        parts->maps = maps;
        parts->carousel = carousel;
    });
    // One step for each map spreads the work of building panels over the load. The map number is
    // captured by value, because the loop has ended by the time a step runs.
    for (int m = 1; m <= progress::kMaps; ++m)
        steps.push_back([parts, m] {
            MapPanelOptions o;
            o.carousel = parts->carousel;
            o.cacheDir = PreviewCacheDir();
            GameObject* panel = BuildMapPanel(m, &parts->maps->transform, o);
            // Panels are appended in map order, so item 0 belongs to map 1.
            parts->carousel->items.push_back(panel->GetComponent<RectTransform>());
        });
    steps.push_back([parts] {
        GameObject* canvas = parts->canvas;
        SwipeMenu* carousel = parts->carousel;
        auto* buttons = canvas->AddComponent<MenuSwipe_button>();
        buttons->menu = carousel;
        buttons->_int = StartingMap();
        // The arrow handlers keep a plain pointer. The component and both arrows belong to the
        // same canvas and go away with it.
        MenuSwipe_button* b = buttons;
        ButtonLook arrow;
        arrow.face = HudArt::kButton;
        arrow.iconSize = 30;
        arrow.glyph = "\u25C0";
        buttons->Prev_Button =
            MakeButton("Prev", &canvas->transform, {0, 0.5f}, {0, 0.5f}, {18, -10}, {64, 140}, arrow, [b] {
                b->PrevSwipe();
            }).go;
        arrow.glyph = "\u25B6";
        buttons->Next_Button =
            MakeButton("Next", &canvas->transform, {1, 0.5f}, {1, 0.5f}, {-18, -10}, {64, 140}, arrow, [b] {
                b->nextSwipe();
            }).go;

        // The services: achievements, the all-maps leaderboard (signing in when the menu opens).
        auto* achievements = canvas->AddComponent<ShowAchivement>();
        ShowAchivement* a = achievements;
        TopButton("Achievements", &canvas->transform, {-222, -20}, "\u2605", Tr("Achievements"),
                  [a] { a->ShowAchiv(); });
        auto* board = canvas->AddComponent<LeaderboardMenu>();
        LeaderboardMenu* lb = board;
        TopButton("Leaderboard", &canvas->transform, {-24, -20}, "\u2261", Tr("Leaderboard"),
                  [lb] { lb->OnShowLeaderBoard(); });
        // The settings window is looked up at the moment of the click, as its canvas is built only
        // further down in this step; without one the click does nothing.
        TopButton("Settings", &canvas->transform, {-420, -20}, "\u2699", Tr("Settings"), [] {
            if (auto* s = ComponentOf<SettingsWindow>(GameObject::Find("SettingsCanvas"))) s->Open();
        });
        // Starts empty and is handed to the leaderboard component as its status line.
        board->Status = Label(Node("SignIn", &canvas->transform, {1, 1}, {1, 1}, {-24, -74}, {388, 24}), "",
                              13, HudArt::kTextDim, TextAnchor::MiddleRight);
        Label(Node("Hint", &canvas->transform, {0.5f, 0}, {0.5f, 0}, {0, 16}, {900, 28}),
              Tr("Swipe, scroll or use the arrow keys to choose a map; press a stage to build"), 15,
              HudArt::kTextDim, TextAnchor::MiddleCenter)
            ->shrinkToFit = true;

        // The loader: a stage button sets the stage, this hidden button starts the load.
        auto* layout = canvas->AddComponent<MenuLayout>();
        layout->canvas = canvas->GetComponent<Canvas>();
        layout->carousel = carousel;
        layout->maps = parts->maps;
        // Pairs each layout field with the name of a canvas child. This has to follow the creation
        // of all of them; a name that is not found leaves its field empty, and the layout then
        // passes over it.
        for (auto [field, name] :
             std::initializer_list<std::pair<Ref<GameObject> MenuLayout::*, const char*>>{
                 {&MenuLayout::title, "Title"},
                 {&MenuLayout::stars, "TotalStars"},
                 {&MenuLayout::achievements, "Achievements"},
                 {&MenuLayout::leaderboard, "Leaderboard"},
                 {&MenuLayout::settings, "Settings"},
                 {&MenuLayout::signIn, "SignIn"},
                 {&MenuLayout::hint, "Hint"},
                 {&MenuLayout::prev, "Prev"},
                 {&MenuLayout::next, "Next"}})
            if (Transform* t = canvas->transform.Find(name)) layout->*field = t->gameObject;

        GameObject* loaderGo = GameObject::Create("LoadSceneManager");
        auto* loader = loaderGo->AddComponent<LevelLoad>();
        loader->InsideMap = false;
        // Stands as the stage to load until a stage button chooses another.
        loader->MapLoad = "1A";
        // The name must stay the one the carousel's input check looks for, or swipes would still
        // move the panels during a load.
        GameObject* loading = BuildLoadingScreen("MenuLoadingScreen", &canvas->transform, false, true);
        loader->loadingScreen = loading;
        GameObject* bypass =
            Node("ByPassMaterial_LoadLevel", &canvas->transform, {0, 0}, {0, 0}, {0, 0}, {1, 1});
        auto* go = bypass->AddComponent<Button>();
        LevelLoad* l = loader;
        go->onClick.AddListener([l] { l->LoadLevel(); });
        BuildSettingsWindow();
        BuildLanguageWindow();
        BuildFirstLanguage();
        BuildWarmUpScreen();
    });
    // The list holds kMaps + 2 steps: the frame, one for each map, and the rest.
    SceneManager::RegisterSteps("Menu", std::move(steps));
}

}  // namespace sw
