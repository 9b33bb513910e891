/*
 * Adds the progression's objects to a stage scene that is being built: loader and score on one
 * manager object, loading screen and map browser in fixed child slots of the display canvas, a
 * cover, the finish panel's buttons and the keeper of the player's bridge. BuildStageProgress does
 * the wiring; later the buttons' callbacks and MapBrowserLayout, which fits the browser to the
 * window, do the work. The finish panel's navigation uses the loader and the score, so those are
 * made first. Slots go by child index, so TakePlace swaps objects without shifting their
 * neighbours.
 */
#include "content/StageProgress.h"

#include <algorithm>

#include "content/GameScenes.h"
#include "content/PlayerBridge.h"
#include "content/ProgressUi.h"
#include "engine/core/Hierarchy.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/GameControl.h"
#include "progression/GameServicesButtons.h"
#include "progression/InstantiateNMap_prefab.h"
#include "progression/LeaderboardMap.h"
#include "progression/LevelLoad.h"
#include "progression/NewScriptBackNext.h"
#include "progression/ProcessDataAchievements.h"
#include "progression/ScoreManager.h"
#include "shell/HudArt.h"
#include "shell/HudKit.h"
#include "shell/Localization.h"
#include "shell/PressShield.h"
#include "stage/BridgeSetup.h"
#include "stage/Operations.h"

namespace sw {

using namespace HudKit;

namespace {

// Puts `go` in the place of child `index` of `parent` (a placeholder there goes).
void TakePlace(GameObject* go, GameObject* parent, int index) {
    // Pads a short parent with hidden spares until child `index` exists. With 5 children and index
    // 7 it adds three, at 5, 6 and 7, and the last of them is then replaced.
    while (parent->transform.ChildCount() <= index) {
        GameObject* spare = GameObject::Create("Spare", &parent->transform);
        spare->AddComponent<RectTransform>();
        spare->SetActive(false);
    }
    // Read before `go` moves in, since afterwards `index` holds `go` itself.
    GameObject* old = ChildOf(parent, index);
    go->transform.SetParent(&parent->transform, false);
    go->transform.SetSiblingIndex(index);
    // Inserting `go` pushed the old child and those after it up by one; removing the old one at
    // once brings the later ones back to their own indexes. The test against `go` keeps an object
    // that already stood at `index` from being destroyed.
    if (old && old != go) Engine::Current()->DestroyImmediate(old);
}

// The press handler moves into the button, so whatever it captures must live as long as the button
// does.
ButtonParts SmallButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos,
                        const std::string& glyph, const Phrase& label, std::function<void()> onClick,
                        Vec2 size = {150, 44}, int labelSize = 13) {
    ButtonLook look;
    look.face = HudArt::kButton;
    look.glyph = glyph;
    look.label = label;
    look.wide = true;
    look.labelSize = labelSize;
    look.iconSize = 18;
    ButtonParts b = MakeButton(name, parent, anchor, anchor, pos, size, look, std::move(onClick));
    b.go->AddComponent<PressShield>();
    return b;
}

// Lays the finish panel's map browser out for the window: the map's stages four across (two
// across on a portrait window), the arrows beside the panel, Back and Menu below it, and the
// whole box shrunk to fit.
class MapBrowserLayout : public Component {
  public:
    // Filled in by BuildMapBrowser after the component is added. Update does nothing without the
    // box or the holder and skips any other part that is missing.
    Ref<InstantiateNMap_prefab> browser;
    Ref<RectTransform> box, holder, previous, next, close, menu;

    // Worked out anew on each update, so a resized window or a panel newly brought up by the
    // arrows needs no notice of its own.
    void Update() override {
        auto* canvas = Canvas::RootOf(gameObject);
        if (!canvas || !box || !holder) return;
        const Rect area = canvas->Space().rect;
        // A square window counts as wide: 800 x 800 gives four columns, 799 x 800 gives two.
        const int columns = area.width < area.height ? 2 : 4;
        const Vec2 panel = columns == 4 ? kMapPanelWide : kMapPanelTall;
        // Each side strip holds a 64 wide arrow and 24 of spare room; the 90 below the panel is
        // for Back and Menu.
        const float side = 64 + 24, below = 90;
        box->sizeDelta = {panel.x + 2 * side, panel.y + below};
        holder->sizeDelta = panel;
        // The box is 90 taller than the panel, so raising the panel by half of that puts its top
        // at the box's top and leaves the whole 90 free below.
        holder->anchoredPosition = {0, below / 2};
        if (previous) previous->anchoredPosition = {-(panel.x / 2 + side / 2), below / 2};
        if (next) next->anchoredPosition = {panel.x / 2 + side / 2, below / 2};
        // Counted from the box's centre, this is 52 under the panel's bottom edge, so the 50 high
        // buttons cover 27 to 77 of the 90. For a panel 500 high: -250 + 45 - 52 = -257.
        const float buttons = -(panel.y / 2) + below / 2 - 52;
        if (close) close->anchoredPosition = {-110, buttons};
        if (menu) menu->anchoredPosition = {110, buttons};
        if (browser) ArrangeMapPanel(browser->Shown(), columns);
        const float margin = 10;
        // The cap at 1 lets the box shrink but not grow. A box 1000 wide in a window 520 wide gets
        // (520 - 20) / 1000 = 0.5, and the tighter of the two directions decides.
        const float fit = std::min({1.0f, (area.width - 2 * margin) / box->sizeDelta.x,
                                    (area.height - 2 * margin) / box->sizeDelta.y});
        box->transform->SetLocalScale({fit, fit, 1});
    }
};

// The positions of panel and buttons and the size of the box are starting values here;
// MapBrowserLayout overwrites them when it updates.
void BuildMapBrowser(GameObject* disp, const std::string& code) {
    GameObject* root = Fill("MapBrowser", &disp->transform);
    // Belongs to root and not to the box, so it keeps its full size when the box is shrunk.
    GameObject* dim = Node("Backdrop", &root->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {8000, 8000});
    dim->AddComponent<Image>()->color = {0.02f, 0.03f, 0.06f, 0.7f};
    dim->AddComponent<PressShield>();
    // One box for the panel and its buttons, so the layout shrinks it whole on a small window.
    GameObject* box =
        Node("MapBrowserBox", &root->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1040, 640});
    GameObject* holder = Node("Panel", &box->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, kMapPanelWide);
    auto* browser = root->AddComponent<InstantiateNMap_prefab>();
    browser->BlackBackground = dim;
    browser->holder = holder;
    for (int m = 1; m <= progress::kMaps; ++m) {
        // Maps count from 1, the array from 0. `m` is captured by value because the recipe is kept
        // after the loop variable is gone.
        browser->MapBack[static_cast<size_t>(m - 1)] = Prefab{"MapBack" + std::to_string(m), [m] {
                                                                  MapPanelOptions o;
                                                                  o.inGame = true;
                                                                  o.cacheDir = PreviewCacheDir();
                                                                  return BuildMapPanel(m, nullptr, o);
                                                              }};
    }
    // The buttons hang below root, which also carries the browser, so the plain pointer they
    // capture goes away together with them.
    InstantiateNMap_prefab* b = browser;
    browser->ButtonPrev = SmallButton("MapPrevious", &box->transform, {0.5f, 0.5f}, {-480, 40}, "\u25C0", "",
                                      [b] { b->PrevMap(); }, {64, 120})
                              .go;
    browser->ButtonNext = SmallButton("MapNext", &box->transform, {0.5f, 0.5f}, {480, 40}, "\u25B6", "",
                                      [b] { b->NextMap(); }, {64, 120})
                              .go;
    SmallButton("MapClose", &box->transform, {0.5f, 0.5f}, {-110, -282}, "\u2716", Tr("Back"),
                [b] { b->CloseMap(); }, {200, 50});
    SmallButton("MapMenu", &box->transform, {0.5f, 0.5f}, {110, -282}, "\u2302", Tr("Menu"),
                [] {
                    // The loader is looked up at the press, as this function is not handed one; if
                    // no loader is found, the press does nothing.
                    if (auto* l = ComponentOf<LevelLoad>(GameObject::Find("MapSceneManager"))) l->LoadLevel();
                },
                {200, 50});
    browser->LevelNameLast = code;
    // Root is already a child of `disp`, at its end; this moves it to slot 7 and drops what stood
    // there.
    TakePlace(root, disp, 7);
    root->SetActive(false);
    auto* layout = root->AddComponent<MapBrowserLayout>();
    layout->browser = browser;
    layout->box = box->GetComponent<RectTransform>();
    layout->holder = holder->GetComponent<RectTransform>();
    // Finds a button by the name it was built with. A name changed in one place only gives null
    // here, and Update then leaves that button at its starting position.
    auto rect = [&](const char* name) {
        Transform* t = box->transform.Find(name);
        return t ? t->gameObject->GetComponent<RectTransform>() : nullptr;
    };
    layout->previous = rect("MapPrevious");
    layout->next = rect("MapNext");
    layout->close = rect("MapClose");
    layout->menu = rect("MapMenu");
}

}  // namespace

// Without D_CanvasDisp the loading screen and the map browser are left out; without `setup` there
// is no scene to narrow the searches and no keeper for the player's bridge. Call it once per
// scene, since each call adds another loader to the manager.
void BuildStageProgress(const StageData& d, BridgeSetup* setup) {
    ConstructionScope scope;
    // The history belongs to the stage left behind, however this one was opened (the loader's
    // Next and the menu come here without going through OpenStage).
    Operations::commands.clear();
    // A stage opened on its own (a tool, a test) still finds the menu and the next stage.
    if (!LevelLoad::ensureScene) LevelLoad::ensureScene = RegisterGameScene;
    const Scene* scene = setup ? setup->gameObject->GetScene() : nullptr;
    GameObject* manager = FindRootIn("MapSceneManager", scene);
    if (!manager) manager = GameObject::Create("MapSceneManager");
    auto* score = manager->GetComponent<ScoreManager>();
    if (!score) {
        score = manager->AddComponent<ScoreManager>();
        // Only a score manager made here gets the stage's code; one already on the object keeps
        // what it has.
        score->SceneName = d.code;
    }
    auto* loader = manager->AddComponent<LevelLoad>();
    loader->InsideMap = true;
    loader->MapLoad = "Menu";  // after stage H, and back to the map
    loader->score = score;
    manager->AddComponent<CountAdsRate>();

    GameObject* disp = FindRootIn("D_CanvasDisp", scene);
    if (disp) {
        GameObject* loading = BuildLoadingScreen("Loading", nullptr, false, false);
        TakePlace(loading, disp, 8);
        // Done after the move under `disp`, because the stretched size follows from the parent.
        loading->GetComponent<RectTransform>()->StretchToParent();
        loader->loadingScreen = loading;
        // Taking slot 7 now leaves the loading screen at 8, as TakePlace removes one child for the
        // one it inserts.
        BuildMapBrowser(disp, d.code);
    }

    // The cover a stage opened from the menu or by Next shows while it comes up (and while the
    // player's bridge is drawn again).
    GameObject* coverCanvas = GameObject::Create("LoadingCover");
    // A canvas of its own, so there is a cover even when the scene has no D_CanvasDisp.
    auto* canvas = coverCanvas->AddComponent<Canvas>();
    canvas->sortingOrder = 40;
    coverCanvas->AddComponent<RectTransform>();
    GameObject* cover = BuildLoadingScreen("Cover", &coverCanvas->transform, true, false);
    GameControl* control = GameControl::Instance();
    if (control && control->CoverOnOpen) {
        cover->SetActive(true);
        // The request counts for one opening: left set, it would also show the cover on the next
        // stage that did not ask for it.
        control->CoverOnOpen = false;
    }

    // The finish panel: its navigation, boards and achievements.
    if (GameObject* finish = ChildOf(disp, 3)) {
        auto* nav = finish->AddComponent<NewScriptBackNext>();
        nav->level = loader;
        nav->score = score;
        if (GameObject* next = FindDescendant(finish, "FinishNext")) {
            nav->txtbutton = next->GetComponent<Button>();
            if (Transform* t = next->transform.Find("Label")) nav->txt = t->gameObject->GetComponent<Text>();
        }
        if (GameObject* back = FindDescendant(finish, "FinishBack"))
            nav->BackButton = back->GetComponent<Button>();
        auto* boards = finish->AddComponent<LeaderboardMap>();
        finish->AddComponent<ProcessDataAchievements>();
        auto* achievements = finish->AddComponent<AchievDisplay>();
        // Both components sit on the finish panel, the parent of the two buttons, so the captured
        // pointers last as long as the buttons.
        LeaderboardMap* lb = boards;
        AchievDisplay* ad = achievements;
        SmallButton(
            "FinishLeaderboard", &finish->transform, {0, 1}, {16, -16}, "\u2261", Tr("Leaderboard"),
            [lb] { lb->OnShowLeaderBoard(); }, {150, 44}, 11);
        SmallButton(
            "FinishAchievements", &finish->transform, {1, 1}, {-16, -16}, "\u2605", Tr("Achievements"),
            [ad] { ad->ShowAchiv(); }, {150, 44}, 11);
        // The title keeps to the room between the two, smaller where a language needs it.
        if (Transform* title = finish->transform.Find("Title"))
            if (auto* rt = title->gameObject->GetComponent<RectTransform>()) {
                // Each side gives up 16 of margin, 150 of button and 8 of gap, 348 in all: a panel
                // 700 wide leaves the title 352.
                const float room = finish->GetComponent<RectTransform>()->sizeDelta.x - 2 * (16 + 150 + 8);
                // Taking the smaller value means a title that is already narrow enough is not
                // widened.
                rt->sizeDelta.x = std::min(rt->sizeDelta.x, room);
                if (auto* text = title->gameObject->GetComponent<Text>()) text->shrinkToFit = true;
            }
    }

    // The player's own bridge.
    if (setup) {
        auto* keeper = setup->gameObject->AddComponent<PlayerBridge>();
        keeper->stageCode = d.code;
        keeper->setup = setup;
        keeper->cover = cover;
        // The bridge file goes into the folder of the preferences file. With no preferences file,
        // or with keeping switched off, the keeper gets no file.
        const auto prefsFile = PlayerPrefs::File();
        if (PlayerBridge::keepForPlayer && !prefsFile.empty())
            keeper->file = PlayerBridge::FileFor(prefsFile.parent_path(), d.code);
    }
}

}  // namespace sw
