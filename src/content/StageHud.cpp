/*
 * Builds the interface of one stage in a single pass, from the stage's settings and the
 * BridgeSetup that runs it. Canvases are made one after another, each with an order number that
 * puts it over or under the others, and filled with panels, buttons and dialogs from the small
 * helpers above. Each piece is then handed by pointer to the scripts that drive it, so a press
 * travels from a button's handler to the bar, the tool panel, the run controls or the dialogs'
 * script, and from there to the bridge. The order of the steps matters: some scripts find objects
 * by child index, the wiring needs its pieces to exist, and the layout comes near the end because
 * it collects them. The guide comes last, since it needs the finished layout.
 */
#include "content/StageHud.h"

#include <string>
#include <vector>

#include "camera/Lerper.h"
#include "content/HintScene.h"
#include "content/WatchAgain.h"
#include "engine/core/Hierarchy.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "presentation/ColorLerp.h"
#include "presentation/MoveSlowly.h"
#include "presentation/OnOffAnimControl.h"
#include "presentation/PhaseFade.h"
#include "presentation/UICorrection.h"
#include "progression/ScoreIconManager.h"
#include "progression/StarControl.h"
#include "sharing/ShareButton.h"
#include "shell/Alternatif_CanvasButton.h"
#include "shell/Alternatif_CanvasDisp.h"
#include "shell/Alternatif_RealButton1.h"
#include "shell/BridgeFiles.h"
#include "shell/CanvasControl.h"
#include "shell/FinishStars.h"
#include "shell/FitRow.h"
#include "shell/HintPieces.h"
#include "shell/HintRemind.h"
#include "shell/HudArt.h"
#include "shell/HudKit.h"
#include "shell/HudLayout.h"
#include "shell/InRunControls.h"
#include "shell/Localization.h"
#include "shell/PanelKeys.h"
#include "shell/PressShield.h"
#include "shell/RunTools.h"
#include "shell/SettingsWindow.h"
#include "shell/SingleBar.h"
#include "shell/SingleBarHint.h"
#include "shell/StageGuide.h"
#include "shell/StageListPanel.h"
#include "shell/TitleStage.h"
#include "shell/Toast.h"
#include "shell/ToolPanel.h"
#include "shell/Tooltip.h"
#include "stage/BridgeBuilderGUI.h"
#include "stage/BridgeSetup.h"
#include "stage/ButtonActive.h"
#include "stage/ButtonTouch.h"
#include "stage/CanvasGrid.h"
#include "stage/DeleteBeamButton.h"
#include "stage/EditorKeys.h"
#include "stage/GridOverlay.h"
#include "stage/UndoButton.h"

namespace sw {

namespace {

using namespace HudKit;

// Gives null for a null object as well as for one without a RectTransform, so the layout fields
// filled through it can end up null but the call itself does not fail.
RectTransform* RT(GameObject* go) {
    return go ? go->GetComponent<RectTransform>() : nullptr;
}

// Building-panel buttons hold the camera and drawing while pressed; dialog buttons only shield
// the stage behind them.
void Guard(GameObject* go, bool buildingPanel) {
    if (buildingPanel)
        go->AddComponent<ButtonTouch>();
    else
        go->AddComponent<PressShield>();
}

void Tip(GameObject* go, const Phrase& text) {
    go->AddComponent<Tooltip>()->text = text;
}

// An empty, switched-off object that takes up one child index, so that the siblings made after it
// keep the numbers they are known by. Removing one, or adding a child before it, shifts each later
// index. It is returned so that a caller can switch it on again, as the text canvas does.
GameObject* Placeholder(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    go->SetActive(false);
    return go;
}

// Anchor and pivot are both the centre, so `pos` is the distance from the parent's centre to the
// star's. Taking no presses lets a star lie over a panel or button without blocking it.
Image* Star(GameObject* parent, const std::string& name, Vec2 pos, float size, Color c) {
    auto* img =
        Node(name, &parent->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {size, size})->AddComponent<Image>();
    img->sprite = HudArt::Star();
    img->color = c;
    img->raycastTarget = false;
    return img;
}

// A dialog: a fixed-size box centred on the screen with a dim layer behind it that takes every
// press off the stage (child 0) and its rounded face (child 1).
GameObject* Dialog(const std::string& name, Transform* parent, Vec2 size, const Phrase& title) {
    // Hands back the box switched off, with its backdrop, face and title as children 0, 1 and 2,
    // so what a caller adds starts at child 3. Something else has to switch the dialog on.
    GameObject* box = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    // Centred on the box but far larger than it, so the layer also covers the window outside the
    // dialog. As the first child it is drawn behind the face and the contents.
    GameObject* dim = Node("Backdrop", &box->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {8000, 8000});
    dim->AddComponent<Image>()->color = {0.02f, 0.03f, 0.06f, 0.55f};
    // Every press inside the dialog passes the box on its way up: none reaches the stage.
    box->AddComponent<PressShield>();
    Panel(Fill("Face", &box->transform), HudArt::kPanel, 18);
    // The title keeps 20 units free on either side: a 460 wide dialog gives it 420. A longer
    // translation shrinks to that width rather than running over the edge.
    Label(Node("Title", &box->transform, {0.5f, 1}, {0.5f, 1}, {0, -18}, {size.x - 40, 40}), title, 26,
          HudArt::kText, TextAnchor::MiddleCenter, true)
        ->shrinkToFit = true;
    box->SetActive(false);
    return box;
}

// `pos` runs from the centre of `box` to the centre of the button, y upwards, and `box` can be any
// parent: the finish dialog passes its own button row. `onClick` may be empty, as for the guide's
// Next button, whose object is handed to the guide instead.
ButtonParts DialogButton(const std::string& name, GameObject* box, Vec2 pos, Vec2 size, Color face,
                         const std::string& glyph, const Phrase& label, std::function<void()> onClick) {
    ButtonLook look;
    look.face = face;
    look.glyph = glyph;
    look.label = label;
    look.labelSize = 15;
    look.iconSize = 22;
    look.wide = true;
    ButtonParts b =
        MakeButton(name, &box->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size, look, std::move(onClick));
    Guard(b.go, false);
    return b;
}

// `id` is the material name that stage and bridge files use and that Choose receives; `key` is the
// text on the button's key badge.
struct MaterialInfo {
    std::string id, key;
    Color swatch;
};

// The order here is the order in which the buttons are made. Each key belongs to its material and
// not to its place in the row: a stage with CableMap but neither Beam2Map nor HydraulicMap offers
// road 1, steel1 2, cable 4 and lock L, with no 3 between. Road, steel1 and the lock are offered
// in each stage.
std::vector<MaterialInfo> OfferedMaterials(const StageData& d) {
    std::vector<MaterialInfo> out{{"road", "1", Color::FromBytes(92, 84, 78)},
                                  {"steel1", "2", Color::FromBytes(150, 156, 164)}};
    if (d.Beam2Map) out.push_back({"steel2", "3", Color::FromBytes(120, 132, 160)});
    if (d.CableMap) out.push_back({"cable", "4", Color::FromBytes(60, 60, 60)});
    if (d.HydraulicMap) {
        out.push_back({"hydraulic", "5", Color::FromBytes(214, 168, 40)});
        out.push_back({"reversed-hydraulic", "6", Color::FromBytes(214, 120, 40)});
    }
    out.push_back({"lock", "L", Color::White()});
    return out;
}

// The guide's own canvas over everything: the covers (which keep a press from the stage behind),
// the card with the instruction and the arrow.
void BuildGuide(const StageData& d, BridgeSetup* setup, HudLayout* layout) {
    // Made outside BuildStageHud's canvas helper, so it is not in the list the layout was given
    // earlier. The next line adds it by hand, which is why the layout must exist before this
    // function runs.
    GameObject* root = CanvasRoot("Tutorial_Control", 30);
    layout->canvases.emplace_back(root->GetComponent<Canvas>());
    auto* blocks = root->AddComponent<BlockingUIControl>();
    // The four covers start with no size and so hide nothing yet. Their count and order must match
    // the `Block` slots they are stored in. Made first, they lie under the marker, the arrow and
    // the card.
    for (int i = 0; i < 4; ++i) {
        GameObject* b =
            Node("GuideBlock" + std::to_string(i), &root->transform, {0, 0}, {0, 0}, {0, 0}, {0, 0});
        b->AddComponent<Image>()->color = Color(0.02f, 0.04f, 0.1f, 0.45f);
        b->AddComponent<PressShield>()->Setup = setup;
        blocks->Block[i] = RT(b);
    }
    auto* guide = root->AddComponent<StageGuide>();
    guide->steps = d.guide;
    guide->stageCode = d.code;
    guide->firstStage = d.isMap1;
    guide->setup = setup;
    guide->layout = layout;
    guide->blocks = blocks;
    guide->root = root;
    root->AddComponent<TutorialSave>();

    GameObject* marker = Node("GuideTarget", &root->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {34, 34});
    // The mark lies right over the spot the player is asked to press, so it must not take the
    // press itself. The arrow's label gives way for the same reason.
    Label(marker, "\u25CE", 30, HudArt::kAccent, TextAnchor::MiddleCenter, true)->raycastTarget = false;
    guide->marker = marker;
    // The pivot is the middle of the bottom edge, so the arrow's position is where its tip points
    // and the rest of it stands above that spot.
    GameObject* arrow = Node("GuideArrow", &root->transform, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {48, 44});
    Label(arrow, "\u25BC", 40, HudArt::kAccent, TextAnchor::MiddleCenter, true)->raycastTarget = false;
    guide->arrow = arrow;

    GameObject* card = Node("GuideCard", &root->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 176});
    // Unlike the marker and the arrow, the card does take presses. Together with its PressShield
    // this keeps a tap on the instruction from also landing on the stage behind it.
    Panel(card, Color(0.07f, 0.1f, 0.17f, 0.96f), 16)->raycastTarget = true;
    card->AddComponent<PressShield>()->Setup = setup;
    guide->card = card;
    guide->counter = Label(Node("GuideStep", &card->transform, {0, 1}, {0, 1}, {18, -10}, {200, 22}), "", 13,
                           HudArt::kAccent, TextAnchor::MiddleLeft, true);
    guide->text = Label(Node("GuideText", &card->transform, {0.5f, 1}, {0.5f, 1}, {0, -34}, {520, 60}), "",
                        16, HudArt::kText, TextAnchor::UpperLeft);
    guide->note = Label(Node("GuideNote", &card->transform, {0, 0}, {0, 0}, {18, 54}, {524, 24}), "", 13,
                        HudArt::kAccent, TextAnchor::MiddleLeft);
    guide->note->shrinkToFit = true;
    StageGuide* g = guide;
    // Built with an empty handler: the button alone does nothing, and the guide receives its
    // object below. Skip, in contrast, calls the guide directly.
    ButtonParts next =
        DialogButton("GuideNext", card, {205, -60}, {120, 38}, HudArt::kPrimary, "\u25B6", Tr("Next"), {});
    guide->nextButton = next.go;
    ButtonParts skip = DialogButton("GuideSkip", card, {35, -60}, {160, 38}, HudArt::kButton, "\u00BB",
                                    Tr("Skip guide"), [g] { g->Skip(); });
    // Both along the card's right edge, each as wide as its label.
    auto* row = card->AddComponent<FitRow>();
    // The positions given to the two buttons above are starting values. This row fits them to
    // their translated labels, at least 120 wide and 10 apart, ending 18 from the card's right
    // edge.
    row->wide = true;
    row->align = FitRow::Align::Right;
    row->edge = 18;
    row->gap = 10;
    row->minWidth = 120;
    for (const ButtonParts& b : {next, skip})
        row->items.push_back({RT(b.go), b.icon->GetRectTransform(), b.label, {}});
    // Fit comes after the settings and both items are in place, as it works on what the row holds
    // at the time of the call.
    row->Fit();
}

}  // namespace

// The click handlers made here outlive this call, so they capture component pointers and copied
// ids by value and never a reference to a local or to `d`. Many of them point at scripts whose
// fields are filled further down; that works because a handler runs on a press, not while the
// interface is being built.
void BuildStageHud(const StageData& d, BridgeSetup* setup) {
    HudLayout* layout = nullptr;
    std::vector<Ref<Canvas>> canvases;
    // Creates a canvas and remembers it for the layout, which receives the list near the end. A
    // canvas made without this helper, or after that point, has to be added to the layout
    // separately. The orders run from 0 for the shade, under everything else, through 8 for the
    // dialogs to 9 for the messages; the guide uses 30.
    auto canvas = [&](const std::string& name, int order) {
        GameObject* c = CanvasRoot(name, order);
        canvases.emplace_back(c->GetComponent<Canvas>());
        return c;
    };

    // ------------------------------------------------------------------ the shade over the stage
    GameObject* shade = canvas("4N_PanelBlack", 0);
    {
        auto* img = Fill("Shade", &shade->transform)->AddComponent<Image>();
        img->color = {0.01f, 0.03f, 0.09f, 0.42f};
        img->raycastTarget = false;
        auto* group = shade->AddComponent<CanvasGroup>();
        // Neither the image nor the group takes presses, so drawing and panning on the stage work
        // straight through the shade.
        group->blocksRaycasts = false;
        // The group's alpha works on top of the image's own: 0.42 times 0.55 shows the shade at
        // about 0.23. It equals the fade's startPos, so the fade to 0 begins without a jump;
        // change the two together.
        group->alpha = 0.55f;
        auto* fade = shade->AddComponent<LerpNew1>();
        fade->Panel = shade;
        fade->startPos = 0.55f;
        fade->endPos = 0;
        fade->timeToMove = 0.5f;
        fade->moving = true;
        auto* control = shade->AddComponent<CanvasControl>();
        // Both fields name the same object because the shade carries the group as well as the fade
        // that works on it.
        control->Panel = shade;
        control->ScrptAlpha = shade;
        setup->Panel = shade;
    }

    // ------------------------------------------------------------------ top: title, building bar, cost
    GameObject* ui = canvas("6N_UIsetup", 3);
    GameObject* info = Fill("Info", &ui->transform);
    GameObject* costPanel = Node("CostPanel", &info->transform, {1, 1}, {1, 1}, {-10, -10}, {262, 64});
    // Two empty marks for the sliding panel: it receives them as its two targets, and the layout
    // receives them too. Both start at the same spot, so until they are moved apart there is no
    // distance to slide.
    GameObject* raised = Node("TargetRaised", &info->transform, {0, 0}, {0.5f, 0}, {0, 0}, {0, 0});
    GameObject* lowered = Node("TargetLowered", &info->transform, {0, 0}, {0.5f, 0}, {0, 0}, {0, 0});
    GameObject* titleBlock = Node("TitleBlock", &info->transform, {0, 1}, {0, 1}, {10, -10}, {236, 64});
    {
        Panel(costPanel, HudArt::kPanel);
        costPanel->AddComponent<ButtonTouch>();
        Label(Node("CostLabel", &costPanel->transform, {0, 1}, {0, 1}, {14, -6}, {120, 24}), Tr("Cost"), 14,
              HudArt::kTextDim, TextAnchor::MiddleLeft, true);
        setup->ScoreText = Label(Node("Cost", &costPanel->transform, {0, 1}, {0, 1}, {14, -27}, {110, 26}),
                                 "0", 22, HudArt::kText, TextAnchor::MiddleLeft, true);
        // The budget is written once and does not follow later changes. With AutoScore it comes
        // from InputScore: 1001 gives 1451.45, and the cast drops the fraction, so the label reads
        // "/ 1451". Without AutoScore, MaxScore is shown, cut to a whole number in the same way.
        Label(Node("Budget", &costPanel->transform, {0, 1}, {0, 1}, {96, -27}, {80, 26}),
              "/ " + std::to_string(static_cast<int>(d.AutoScore ? 1.45f * d.InputScore : d.MaxScore)), 14,
              HudArt::kTextDim, TextAnchor::MiddleLeft);
        GameObject* bar = Node("CostBar", &costPanel->transform, {0, 0}, {0, 0}, {14, 8}, {160, 8});
        Panel(bar, Color(0.25f, 0.28f, 0.34f, 1), 4, false);
        // A gauge, not a control: it cannot be dragged. Only its lower end is set here; the slider
        // and its fill image go to the setup, which holds the cost label as well.
        auto* slider = bar->AddComponent<Slider>();
        slider->SetMinValue(0);
        slider->interactable = false;
        GameObject* fillArea = Fill("Fill Area", &bar->transform);
        GameObject* fill = Fill("Fill", &fillArea->transform);
        auto* fillImage = Panel(fill, Color::White(), 4, false);
        fillImage->raycastTarget = false;
        slider->fillRect = fill->GetComponent<RectTransform>();
        setup->SliderScore = slider;
        setup->ScoreFill = fillImage;

        // Stars the bridge earns at its cost: the first always, the second and third by band.
        GameObject* stars = Node("Stars", &costPanel->transform, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {76, 28});
        auto* starControl = stars->AddComponent<StarControl>();
        for (int i = 0; i < 3; ++i)
            Star(stars, "StarOff", {static_cast<float>(i - 1) * 25, 0}, 24, HudArt::kStarOff);
        Image* lit[3];
        for (int i = 0; i < 3; ++i)
            lit[i] = Star(stars, "Star" + std::to_string(i + 1), {static_cast<float>(i - 1) * 25, 0}, 24,
                          HudArt::kStar);
        // The numbering shifts by one here: StarObj1 is the object named Star2 and StarObj2 the
        // one named Star3. The first lit star is not handed over, so StarControl has no hold on it
        // and it stays lit.
        starControl->StarObj1 = lit[1]->gameObject;
        starControl->StarObj2 = lit[2]->gameObject;
        setup->Star = starControl;

        Panel(titleBlock, HudArt::kPanel);
        titleBlock->AddComponent<ButtonTouch>();
        Text* title = Label(Node("StageTitle", &titleBlock->transform, {0, 1}, {0, 1}, {14, -6}, {214, 26}),
                            Tr("S T A G E  {0}", d.code), 17, HudArt::kAccent, TextAnchor::MiddleLeft, true);
        // The title keeps to one line. Its label is also given to TitleStage, so this component
        // has it at hand after the build.
        title->wrap = false;
        title->gameObject->AddComponent<TitleStage>()->label = title;
        Label(Node("StageName", &titleBlock->transform, {0, 1}, {0, 1}, {14, -32}, {214, 26}), Tr(d.title),
              15, HudArt::kText, TextAnchor::MiddleLeft)
            ->wrap = false;
    }

    // Fills the canvas and carries the group and the PhaseFade for what lies beneath it: the top
    // bar and the holder of the Play button. Both therefore fade together although they sit at
    // opposite ends of the screen.
    GameObject* buildingBar = Fill("BuildingBar", &ui->transform);
    buildingBar->AddComponent<CanvasGroup>();
    buildingBar->AddComponent<PhaseFade>();
    auto* bar = buildingBar->AddComponent<Alternatif_RealButton1>();
    GameObject* setUI = Node("Set_UI", &buildingBar->transform, {0, 0}, {0.5f, 0}, {0, 0}, {0, 64});
    // The width is six buttons of 64, five gaps of 6 and 12 for the two margins: 426. It goes with
    // the places given out below, 6 plus 70 per index: the last button starts at 356 and ends at
    // 420, which leaves the right margin of 6. Adding a button means changing this sum too.
    GameObject* top =
        Node("Bar", &buildingBar->transform, {0, 1}, {0.5f, 1}, {0, -10}, {6 * 64 + 5 * 6 + 12, 64});
    Panel(top, HudArt::kPanel);
    top->AddComponent<ButtonTouch>();
    // Its buttons widen to their labels in longer languages.
    auto* barRow = top->AddComponent<FitRow>();
    barRow->panel = RT(top);
    GameObject* gridButton = nullptr;
    GameObject* hintOnMark = nullptr;
    // Filled when the grid button is built below, and used again near the end, once the grid
    // overlay exists.
    auto* canvasGrid = static_cast<CanvasGrid*>(nullptr);
    {
        auto barButton = [&](const std::string& name, int index, const std::string& glyph,
                             const Phrase& label, const Phrase& tip, std::function<void()> onClick) {
            ButtonLook look;
            look.glyph = glyph;
            look.label = label;
            look.iconSize = 22;
            look.labelSize = 12;
            ButtonParts b =
                MakeButton(name, &top->transform, {0, 0.5f}, {0, 0.5f},
                           {6 + static_cast<float>(index) * 70, 0}, {64, 54}, look, std::move(onClick));
            // The maker's own placing is replaced: the glyph goes to the upper part of the button
            // and the label beneath it. Both are also handed to the bar's FitRow, which needs them
            // to widen the button.
            b.icon->GetRectTransform()->anchoredPosition = {0, 10};
            b.icon->GetRectTransform()->sizeDelta = {64, 28};
            b.label->GetRectTransform()->anchoredPosition = {0, -16};
            b.label->GetRectTransform()->sizeDelta = {62, 18};
            b.label->alignment = TextAnchor::MiddleCenter;
            Guard(b.go, true);
            Tip(b.go, tip);
            barRow->items.push_back({RT(b.go), b.icon->GetRectTransform(), b.label, {}});
            return b;
        };
        Alternatif_RealButton1* b1 = bar;
        barButton("Pause", 0, "\u275A\u275A", Tr("Pause"), Tr("Pause (Esc)"), [b1] { b1->Menu_Button(); });
        ButtonParts grid = barButton("Grid-Layout", 1, "\u25A6", Tr("Grid"), Tr("Grid lines (G)"),
                                     [b1] { b1->Grid_Button(); });
        gridButton = grid.go;
        GameObject* gridPips = Pips("GridBars", &grid.go->transform, {0, -4});
        canvasGrid = grid.go->AddComponent<CanvasGrid>();
        canvasGrid->ParentBar = gridPips;
        // Only the second and third pips are handed over, by child index, so the order in which
        // Pips creates its children matters here. The first pip is not under CanvasGrid's control.
        canvasGrid->Bar2 = ChildOf(gridPips, 1);
        canvasGrid->Bar3 = ChildOf(gridPips, 2);
        canvasGrid->Setup = setup;
        ButtonParts shadeButton =
            barButton("Brightness", 2, "\u263C", Tr("Shade"), Tr("Shade of the building view (B)"),
                      [b1] { b1->Brightness_Button(); });
        Pips("SC_Brightness", &shadeButton.go->transform, {0, -4});
        ButtonParts hintButton = barButton("Hint", 3, "?", Tr("Hint"), Tr("Show the stage's own bridge (H)"),
                                           [b1] { b1->hint_Button(); });
        // After failed runs the hint button pulses (behind its icon), until the hint is shown.
        GameObject* glow = Fill("HintPulse", &hintButton.go->transform);
        glow->transform.SetSiblingIndex(0);
        glow->AddComponent<ColorLerp>()->Adjust = 4;
        Panel(Fill("Glow", &glow->transform, -3), Color::White(), 14, false)->raycastTarget = false;
        glow->SetActive(false);
        bar->hintPulse = glow;
        // The hint button's "on" mark while the hint shows.
        hintOnMark = Node("HintOn", &hintButton.go->transform, {0.5f, 0}, {0.5f, 0}, {0, 3}, {30, 4});
        Panel(hintOnMark, HudArt::kPrimary, 2, false)->raycastTarget = false;
        hintOnMark->SetActive(false);
        ButtonParts undo = barButton("Undo", 4, "\u21B6", Tr("Undo"), Tr("Undo the last beam (Ctrl+Z)"),
                                     [b1] { b1->Undo_Button(); });
        auto* undoButton = undo.go->AddComponent<UndoButton>();
        undoButton->undo = undo.button;
        // One press runs two handlers: the bar's Undo_Button, given when the button was made, and
        // this one. The second is added afterwards because UndoButton itself needs the finished
        // button. Dropping either removes half of what an undo press does.
        undo.button->onClick.AddListener([undoButton] { undoButton->Undo(); });
        // The files panel is looked up at the moment of the press, because it is built much later
        // than this button. If none is found, the press does nothing.
        barButton("BridgeFiles", 5, "\u2261", Tr("Bridges"), Tr("Save, load, export and import bridges"), [] {
            if (auto* files = FindObjectOfType<BridgeFilesPanel>()) files->Open();
        });
    }

    // ------------------------------------------------------------------ bottom: the tool panel
    GameObject* toolCanvas = canvas("5N_TargetMoveSlowly2", 2);
    // The group here is faded in by UICorrection, while MoveSlowly on the same object does the
    // sliding. The ToolPanel script that directs them sits on the title canvas instead, so it does
    // not depend on this canvas.
    auto* toolGroup = toolCanvas->AddComponent<CanvasGroup>();
    auto* fadeIn = toolCanvas->AddComponent<UICorrection>();
    fadeIn->canvas = toolGroup;
    fadeIn->time = 0.3f;
    auto* slide = toolCanvas->AddComponent<MoveSlowly>();
    setup->MoveSlowly = toolCanvas;
    auto* tools = ui->AddComponent<ToolPanel>();
    tools->slide = slide;
    tools->setup = setup;

    GameObject* strip = Node("ToolStrip", &toolCanvas->transform, {0, 0}, {0.5f, 0}, {0, 0}, {0, 64});
    strip->tag = "UIslow";
    // First child of the strip, so the buttons made after it are drawn over it. Its ButtonTouch
    // holds the camera and drawing for presses that land between the buttons.
    GameObject* back = Node("ToolBack", &strip->transform, {0, 1}, {0.5f, 1}, {0, 0}, {0, 64});
    Panel(back, HudArt::kPanel, 18);
    back->AddComponent<ButtonTouch>();
    ToolPanel* tp = tools;
    {
        ButtonLook chipLook;
        chipLook.glyph = "\u25B2";
        chipLook.iconSize = 14;
        // The strip is laid out from its left end: this chip runs from 10 to 200, Close from 206
        // to 258, Delete from 206 to 322, and the drag note starts at 332. Widening one means
        // moving those to its right.
        ButtonParts chip = MakeButton("Materials", &strip->transform, {0, 0.5f}, {0, 0.5f}, {10, 0},
                                      {190, 52}, chipLook, [tp] { tp->OpenMaterials(); });
        // Moves the arrow to the right end of the chip: 78 from the centre with a width of 24
        // reaches 90 of the 95 units to the edge. The name and the price take the room on its
        // left.
        chip.icon->GetRectTransform()->anchoredPosition = {78, 0};
        chip.icon->GetRectTransform()->sizeDelta = {24, 52};
        tools->chipName = Label(Node("Name", &chip.go->transform, {0, 1}, {0, 1}, {12, -5}, {150, 24}), "",
                                16, HudArt::kText, TextAnchor::MiddleLeft, true);
        tools->chipPrice = Label(Node("Price", &chip.go->transform, {0, 1}, {0, 1}, {12, -27}, {150, 20}), "",
                                 12, HudArt::kTextDim, TextAnchor::MiddleLeft);
        tools->chipName->shrinkToFit = tools->chipPrice->shrinkToFit = true;
        Guard(chip.go, true);
        Tip(chip.go, Tr("Materials (M; keys 1-6, L)"));
        slide->Button1 = chip.go;

        ButtonLook closeLook;
        closeLook.glyph = "\u25BC";
        closeLook.iconSize = 18;
        ButtonParts close = MakeButton("CloseMaterials", &strip->transform, {0, 0.5f}, {0, 0.5f}, {206, 0},
                                       {52, 52}, closeLook, [tp] { tp->CloseMaterials(); });
        Guard(close.go, true);
        Tip(close.go, Tr("Close (M)"));
        // The strip starts with the material drawer closed, so the chip and Delete show while this
        // one is off. The slide holds both Close and Delete and so can swap them.
        close.go->SetActive(false);
        slide->Button2 = close.go;

        ButtonLook delLook;
        delLook.picture = HudArt::Bin();
        delLook.label = Tr("Delete");
        delLook.labelSize = 14;
        delLook.wide = true;
        // In the close button's place: the two are never shown together.
        ButtonParts del = MakeButton("DeleteMode", &strip->transform, {0, 0.5f}, {0, 0.5f}, {206, 0},
                                     {116, 52}, delLook, [tp] { tp->EnterDelete(); });
        del.picture->gameObject->tag = "Animate";
        Guard(del.go, true);
        Tip(del.go, Tr("Delete beams (D)"));
        slide->ButtonDelete1 = del.go;

        GameObject* drag = Node("DragIcon", &strip->transform, {0, 0.5f}, {0, 0.5f}, {332, 0}, {120, 52});
        Label(Node("Glyph", &drag->transform, {0, 0.5f}, {0, 0.5f}, {0, 0}, {30, 52}), "\u2725", 22,
              HudArt::kTextDim, TextAnchor::MiddleCenter, true);
        Label(Node("Text", &drag->transform, {0, 0.5f}, {0, 0.5f}, {30, 0}, {92, 52}),
              Tr("Drag to pan, wheel to zoom"), 12, HudArt::kTextDim, TextAnchor::MiddleLeft);
        slide->DragIcon = drag;
    }

    // The material buttons, in their own canvas, sliding with the panel.
    GameObject* matCanvas = canvas("CanvasButton", 4);
    auto* matGroup = matCanvas->AddComponent<CanvasGroup>();
    auto* matFade = matCanvas->AddComponent<Lerper>();
    matFade->Panel = matCanvas;
    matFade->startPos = 0;
    matFade->endPos = 1;
    // Longer than the second half of the return clip, in which a finished fade would start
    // its way back at once.
    matFade->timeToMove = 0.7f;
    (void)matGroup;
    auto* matPanel = matCanvas->AddComponent<Alternatif_CanvasButton>();
    matPanel->_bridgeSetupScript = setup;
    matPanel->_MoveSlowly = toolCanvas;
    tools->materials = matPanel;
    GameObject* matSlide = Node("MaterialGroup", &matCanvas->transform, {0, 0}, {0.5f, 0}, {0, 0}, {0, 64});
    matSlide->tag = "UIslow";
    // The row hangs from the top of its group, 64 down, which is the height of the strip. As the
    // group has the strip's size and slides with it, the material buttons lie directly under the
    // strip. The delete row hangs in the same way, 8 lower at -72.
    GameObject* matRow = Node("MaterialRow", &matSlide->transform, {0, 1}, {0.5f, 1}, {0, -64}, {0, 84});
    tools->materialRow = matRow;
    std::vector<Ref<RectTransform>> materialButtons;
    // One width for all the material buttons, enough for the longest name or price.
    auto* materialFit = matRow->AddComponent<FitRow>();
    materialFit->align = FitRow::Align::Grid;
    materialFit->minWidth = 112;
    for (const MaterialInfo& m : OfferedMaterials(d)) {
        ButtonLook look;
        look.label = ToolPanel::DisplayName(m.id);
        look.labelSize = 13;
        // The handler needs a copy of its own: `m` refers to an entry of a temporary list that is
        // gone once the loop ends, long before a press.
        const std::string id = m.id;
        // The buttons all start at the same spot, on top of each other. They are handed to both
        // the row's fit and the layout, so one left out of those lists would stay at this starting
        // place.
        ButtonParts b = MakeButton("Material_" + m.id, &matRow->transform, {0.5f, 1}, {0.5f, 1}, {0, 0},
                                   {112, 76}, look, [tp, id] { tp->Choose(id); });
        b.label->GetRectTransform()->anchoredPosition = {0, 14};
        b.label->GetRectTransform()->sizeDelta = {98, 22};
        b.label->alignment = TextAnchor::MiddleCenter;
        // A piece of the material (or the padlock), its price per unit and its key.
        if (m.id == "lock") {
            auto* lock = Node("Swatch", &b.go->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -6}, {24, 24})
                             ->AddComponent<Image>();
            lock->sprite = HudArt::Padlock();
            lock->raycastTarget = false;
            lock->gameObject->tag = "Material";
        } else {
            // The cable's swatch is 4 high where the other materials get 10, so that it reads as a
            // thin line and not as a beam.
            GameObject* swatch = Node("Swatch", &b.go->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -6},
                                      {72, m.id == "cable" ? 4.0f : 10.0f});
            Panel(swatch, m.swatch, 3, false)->raycastTarget = false;
        }
        Text* price = Label(Node("Price", &b.go->transform, {0.5f, 0}, {0.5f, 0}, {0, 4}, {98, 18}),
                            tools->PriceText(m.id), 12, HudArt::kTextDim, TextAnchor::MiddleCenter);
        price->shrinkToFit = true;
        // The empty second entry is the icon: these buttons carry a swatch and no glyph to make
        // room for. The price goes in beside the label because either text may be the wider one.
        materialFit->items.push_back({RT(b.go), nullptr, b.label, price});
        GameObject* key = Node("Key", &b.go->transform, {1, 1}, {1, 1}, {-4, -4}, {18, 18});
        Panel(key, Color(1, 1, 1, 0.9f), 5, false)->raycastTarget = false;
        Label(Fill("Text", &key->transform), m.key, 12, HudArt::kTextDark, TextAnchor::MiddleCenter, true);
        Guard(b.go, true);
        Tip(b.go, ToolPanel::DisplayName(m.id) + " (" + m.key + ")");
        // Ties the material's id to its button and its face, so the tool panel can reach the
        // button for a material without searching by name.
        tools->slots.push_back({m.id, b.go, b.face});
        materialButtons.emplace_back(RT(b.go));
    }

    // Delete mode's panel, sliding with the others.
    GameObject* delSlide = Node("DeleteDrawer", &toolCanvas->transform, {0, 0}, {0.5f, 0}, {0, 0}, {0, 64});
    delSlide->tag = "UIslow";
    GameObject* delRow = Node("DeletePanel", &delSlide->transform, {0.5f, 1}, {0.5f, 1}, {0, -72}, {560, 60});
    auto* deleteTool = ui->AddComponent<DeleteBeamButton>();
    deleteTool->BSetup = setup;
    tools->deleteTool = deleteTool;
    {
        // From the left the row holds the text from 6 to 256, Clear all from 262 to 402 and Done
        // from 412 to 552, which leaves 8 free of its 560.
        Label(Node("Text", &delRow->transform, {0, 0.5f}, {0, 0.5f}, {6, 0}, {250, 56}),
              Tr("Delete mode: tap a beam to remove it."), 14, HudArt::kText, TextAnchor::MiddleLeft, true);
        ButtonLook clear;
        clear.face = HudArt::kDanger;
        clear.picture = HudArt::Bin();
        clear.label = Tr("Clear all");
        clear.labelSize = 14;
        clear.wide = true;
        // The press only asks. The beams go when the confirm dialog's own button calls
        // ConfirmClearAll, because an undo cannot bring them back.
        ButtonParts c = MakeButton("ClearAll", &delRow->transform, {0, 0.5f}, {0, 0.5f}, {262, 0}, {140, 52},
                                   clear, [tp] { tp->AskClearAll(); });
        c.go->AddComponent<DestroyBeam>()->button = c.button;
        Guard(c.go, true);
        Tip(c.go, Tr("Remove every beam"));
        ButtonLook done;
        done.face = HudArt::kPrimary;
        done.glyph = "\u2713";
        done.label = Tr("Done");
        done.labelSize = 14;
        done.wide = true;
        ButtonParts dn = MakeButton("DoneDelete", &delRow->transform, {0, 0.5f}, {0, 0.5f}, {412, 0},
                                    {140, 52}, done, [tp] { tp->LeaveDelete(); });
        Guard(dn.go, true);
        Tip(dn.go, Tr("Leave delete mode (D)"));
        dn.go->SetActive(false);
        slide->ButtonDelete2 = dn.go;
    }
    // Switched off once its contents are complete; the slide gets the row as its PanelDisp. Done
    // is switched off on its own as well, so showing the row alone does not show that button.
    delRow->SetActive(false);
    slide->PanelDisp = delRow;
    // These three share height, pivot, start and tag, so moving them alike keeps strip, materials
    // and delete row in line. The holder of the Play button has another parent and is therefore
    // passed separately, as Set_UI.
    slide->BaseCurrent = {strip, matSlide, delSlide};
    slide->target1 = raised;
    slide->target2 = lowered;
    slide->Set_UI = setUI;
    slide->_UIsetup = ui;

    // Play rides on the panel's strip, at its right end.
    {
        ButtonLook play;
        play.face = HudArt::kPrimary;
        play.glyph = "\u25B6";
        play.label = Tr("Test bridge");
        play.labelSize = 16;
        play.iconSize = 22;
        play.wide = true;
        ButtonParts p =
            MakeButton("Play", &setUI->transform, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {176, 52}, play, [tp, bar] {
                // The order counts: the tool panel is made ready first and the bar starts the test
                // after it, so that a run does not begin with the panel still in the middle of
                // something.
                tp->PrepareForRun();
                bar->Play_Button();
            });
        Guard(p.go, true);
        Tip(p.go, Tr("Send the traffic over the bridge (Enter)"));
    }

    // ------------------------------------------------------------------ the run's controls
    GameObject* inRun = canvas("1N_CanvasButton2", 5);
    auto* inRunGroup = inRun->AddComponent<CanvasGroup>();
    // Starts invisible, in line with the fade's startPos of 0, so the run's bar does not flash up
    // while the player is building.
    inRunGroup->alpha = 0;
    auto* inRunFade = inRun->AddComponent<LerpNew1>();
    inRunFade->Panel = inRun;
    inRunFade->startPos = 0;
    inRunFade->endPos = 1;
    inRunFade->timeToMove = 0.4f;
    inRunFade->moving = true;
    auto* inRunFollow = inRun->AddComponent<PhaseFade>();
    inRunFollow->showInRun = true;
    // PhaseFade is told not to fade here, since the group's alpha already belongs to the LerpNew1
    // above. Two components writing the same alpha would work against each other.
    inRunFollow->fades = false;
    // The three buttons fill the 560 units exactly, with 8 between them and at both ends: 8 to
    // 194, 202 to 366 and 374 to 552. The cover made below repeats this place and size.
    GameObject* runBar = Node("InRunBar", &inRun->transform, {0.5f, 0}, {0.5f, 0}, {0, 10}, {560, 64});
    Panel(runBar, HudArt::kPanel, 18);
    runBar->AddComponent<PressShield>();
    auto* runControls = inRun->AddComponent<InRunControls>();
    {
        auto runButton = [&](const std::string& name, float x, float w, Color face, const std::string& glyph,
                             const Phrase& label, const Phrase& tip, std::function<void()> onClick) {
            ButtonLook look;
            look.face = face;
            look.glyph = glyph;
            look.label = label;
            look.labelSize = 15;
            look.iconSize = 20;
            look.wide = true;
            ButtonParts b = MakeButton(name, &runBar->transform, {0, 0.5f}, {0, 0.5f}, {x, 0}, {w, 52}, look,
                                       std::move(onClick));
            Guard(b.go, false);
            Tip(b.go, tip);
            // Each run button gets both of these, and both follow the same setup. They are added
            // in the helper so that a button added to the bar later cannot miss them.
            b.go->AddComponent<ButtonActive>()->change = setup;
            b.go->AddComponent<ButtonInactive>()->change = setup;
            return b;
        };
        InRunControls* rc = runControls;
        ButtonParts start = runButton("Run", 8, 186, HudArt::kPrimary, "\u25B6", Tr("Start traffic"),
                                      Tr("Start or stop the traffic (Space)"), [rc] { rc->PressStart(); });
        // The start control's "on" mark is the button's first child.
        GameObject* on = Node("On", &start.go->transform, {0.5f, 0}, {0.5f, 0}, {0, 3}, {150, 4});
        on->transform.SetSiblingIndex(0);
        Panel(on, HudArt::kAccent, 2, false)->raycastTarget = false;
        on->SetActive(false);
        // This one button both starts and stops the traffic, so the controls keep hold of its
        // words and its glyph to be able to change them.
        runControls->startLabel = start.label;
        runControls->startIcon = start.icon;

        ButtonParts stress = runButton("StressColours", 202, 164, HudArt::kButton, "\u26A1", Tr("Stress"),
                                       Tr("Show the stress in each beam (C)"), [rc] { rc->PressStress(); });
        GameObject* mark = Node("On", &stress.go->transform, {0.5f, 0}, {0.5f, 0}, {0, 3}, {130, 4});
        mark->transform.SetSiblingIndex(0);
        Panel(mark, HudArt::kAccent, 2, false)->raycastTarget = false;
        mark->SetActive(false);
        // The mark goes to SingleBar by pointer, and the run controls keep the SingleBar, so the
        // Stress button's press reaches it through PressStress. `isColorForce` sets which of its
        // uses this one has.
        auto* stressBar = stress.go->AddComponent<SingleBar>();
        stressBar->isColorForce = true;
        stressBar->Bar = mark;
        stressBar->Setup = setup;
        runControls->stress = stressBar;

        runButton("BackToBuilding", 374, 178, HudArt::kButton, "\u270E", Tr("Back to building"),
                  Tr("Back to building (Enter)"), [rc] { rc->PressBack(); });
    }

    GameObject* real2 = canvas("2N_RealButton2", 6);
    // Makes children 0 to 4. Number 3 is created by hand and left active, unlike the switched-off
    // placeholders, so that a component added to it can run. The cover below becomes child 5; keep
    // the order.
    for (int i = 0; i < 5; ++i) {
        if (i == 3) {
            // The start control's switch; the traffic puts its toggle here.
            GameObject* sw = GameObject::Create("SC_StartChild", &real2->transform);
            sw->AddComponent<RectTransform>();
            continue;
        }
        Placeholder("Slot" + std::to_string(i), &real2->transform);
    }
    // Has the same anchor, offset and size as the run bar and lies on a canvas one order higher,
    // so when switched on it dims the bar and takes its presses. Move or resize the two together.
    // The setup and the building bar both hold it.
    GameObject* cover = Node("BlockButoon", &real2->transform, {0.5f, 0}, {0.5f, 0}, {0, 10}, {560, 64});
    cover->AddComponent<Image>()->color = {0.02f, 0.03f, 0.06f, 0.35f};
    cover->AddComponent<PressShield>();
    cover->SetActive(false);
    setup->BlockButoon = cover;
    auto* onOff = real2->AddComponent<OnOffAnimControl>();
    onOff->change1 = inRunFade;

    // ------------------------------------------------------------------ dialogs
    GameObject* disp = canvas("D_CanvasDisp", 8);
    auto* panels = disp->AddComponent<Alternatif_CanvasDisp>();
    // Keeps child 0 filled so that the panels after it have fixed numbers: failed 1, pause 2,
    // finish 3, confirm 4, hint offer 5, stage list 6, a spare 7 and loading 8. A new dialog must
    // not be put in between.
    Placeholder("Spare0", &disp->transform);
    Alternatif_CanvasDisp* pd = panels;

    GameObject* failed = Dialog("FailedPanel", &disp->transform, {460, 400}, Tr("The bridge did not hold"));
    {
        Label(Node("Text", &failed->transform, {0.5f, 1}, {0.5f, 1}, {0, -62}, {400, 44}),
              Tr("A vehicle fell. Mend the bridge and try again."), 15, HudArt::kTextDim,
              TextAnchor::MiddleCenter);
        // The buttons form two columns 105 either side of the centre and two rows 70 apart. With a
        // size of 196 by 56 that leaves 14 between them both ways, and the two columns together
        // span 406.
        DialogButton("FailResume", failed, {-105, -10}, {196, 56}, HudArt::kPrimary, "\u270E",
                     Tr("Fix the bridge"), [pd] { pd->failed_Resume(); });
        DialogButton("FailRestart", failed, {105, -10}, {196, 56}, HudArt::kButton, "\u21BA", Tr("Restart"),
                     [pd] { pd->failed_Restart(); });
        DialogButton("FailHint", failed, {-105, -80}, {196, 56}, HudArt::kButton, "?", Tr("Hint"),
                     [pd] { pd->failed_Hint(); });
        // Every second failed run: a glow around the hint and a word about it, fading after 3 s.
        GameObject* remind =
            Node("HintRemind", &failed->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        GameObject* ring =
            Node("RemindGlow", &failed->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {-105, -80}, {212, 72});
        ring->transform.SetSiblingIndex(0);
        auto* ringImg = Panel(ring, Color::White(), 16, false);
        ringImg->raycastTarget = false;
        GameObject* words = Node("RemindText", &failed->transform, {0.5f, 0}, {0.5f, 0}, {0, 22}, {420, 26});
        Text* wordsText = Label(words, Tr("Stuck? The hint shows a bridge that holds."), 14, HudArt::kPrimary,
                                TextAnchor::MiddleCenter);
        wordsText->raycastTarget = false;
        // The script sits on an empty object of its own that stays active, while the words it
        // controls start switched off. It can therefore run as soon as the failed dialog opens and
        // show them when needed.
        auto* reminder = remind->AddComponent<HintRemind>();
        reminder->Child1 = ringImg;
        reminder->Child2 = wordsText;
        reminder->setup = setup;
        ring->SetActive(false);
        words->SetActive(false);
        DialogButton("FailMenu", failed, {105, -80}, {196, 56}, HudArt::kButton, "\u2302", Tr("Menu"),
                     [pd] { pd->failed_Menu(); });
    }
    GameObject* pause = Dialog("PausePanel", &disp->transform, {380, 386}, Tr("Paused"));
    {
        // The four buttons step down by 66, from 79 to -119: their height of 56 and a gap of 10.
        DialogButton("PauseResume", pause, {0, 79}, {260, 56}, HudArt::kPrimary, "\u25B6", Tr("Resume"),
                     [pd] { pd->pause_Resume(); });
        DialogButton("PauseRestart", pause, {0, 13}, {260, 56}, HudArt::kButton, "\u21BA",
                     Tr("Restart stage"), [pd] { pd->pause_Restart(); });
        DialogButton("PauseSettings", pause, {0, -53}, {260, 56}, HudArt::kButton, "\u2699", Tr("Settings"),
                     [] {
                         // Looked up by name at the press, because the settings window is built
                         // only at the end of this function. A pointer taken here would still be
                         // empty.
                         if (auto* s = ComponentOf<SettingsWindow>(GameObject::Find("SettingsCanvas")))
                             s->Open();
                     });
        DialogButton("PauseMenu", pause, {0, -119}, {260, 56}, HudArt::kButton, "\u2302", Tr("Menu"),
                     [pd] { pd->pause_Menu(); });
    }
    GameObject* finish = Dialog("FinishPanel", &disp->transform, {560, 510}, Tr("Bridge passed!"));
    {
        // Children 0 to 2 are the dim layer, the face and the title. Below the stars, the
        // picture on the left and the score on the right; the buttons along the bottom.
        const float right = 140;
        // `right` is the middle of the score column. In a dialog 560 wide, a text 240 wide centred
        // on 140 runs from 20 to 260, which leaves 20 to the right edge and stays clear of the
        // picture on the left.
        Label(Node("PreviousScoreText", &finish->transform, {0.5f, 1}, {0.5f, 1}, {right, -222}, {240, 24}),
              "", 13, HudArt::kTextDim, TextAnchor::MiddleCenter);  // 3
        GameObject* best =
            Node("Best", &finish->transform, {0.5f, 1}, {0.5f, 1}, {right, -254}, {240, 28});  // 4
        Label(Node("Label", &best->transform, {0, 0.5f}, {0, 0.5f}, {0, 0}, {120, 28}), Tr("Best"), 14,
              HudArt::kTextDim, TextAnchor::MiddleRight, true);
        // All three lit stars are handed over here, unlike in the cost panel, because a stage not
        // yet passed has no best result and must be able to show none. They stand at 20, 44 and 68
        // right of the centre, after the label that fills the left half.
        auto* bestIcons = best->AddComponent<ScoreIconManager>();
        Image* bestStars[3];
        for (int i = 0; i < 3; ++i)
            Star(best, "Off", {20 + static_cast<float>(i) * 24, 0}, 20, HudArt::kStarOff);
        for (int i = 0; i < 3; ++i)
            bestStars[i] = Star(best, "Star" + std::to_string(i + 1), {20 + static_cast<float>(i) * 24, 0},
                                20, HudArt::kStar);
        bestIcons->Star1 = bestStars[0]->gameObject;
        bestIcons->Star2 = bestStars[1]->gameObject;
        bestIcons->Star3 = bestStars[2]->gameObject;
        panels->bestStars = bestIcons;
        GameObject* stars =
            Node("Stars", &finish->transform, {0.5f, 1}, {0.5f, 1}, {0, -64}, {200, 64});  // 5
        Image* earnedStars[3];
        for (int i = 0; i < 3; ++i)
            earnedStars[i] = Star(stars, "Star" + std::to_string(i + 1), {static_cast<float>(i - 1) * 64, 0},
                                  56, HudArt::kStar);
        // Child 0 is a row of unearned stars behind the earned ones (children 1 to 3).
        GameObject* offRow =
            Node("Unearned", &stars->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 64});
        offRow->transform.SetSiblingIndex(0);
        for (int i = 0; i < 3; ++i)
            Star(offRow, "Off", {static_cast<float>(i - 1) * 64, 0}, 56, HudArt::kStarOff);
        // Starts without a sprite; one has to be given later. The box is 256 by 170, and
        // preserveAspect keeps a picture of another shape from being stretched to fill it. It
        // spans -258 to -2 and so ends just left of the middle.
        GameObject* picture =
            Node("Picture", &finish->transform, {0.5f, 1}, {0.5f, 1}, {-130, -146}, {256, 170});  // 6
        auto* pic = picture->AddComponent<Image>();
        pic->color = Color(1, 1, 1, 1);
        pic->preserveAspect = true;
        pic->raycastTarget = false;
        // A two by two grid inside 520 by 120. Centres 130 either side with a width of 250 leave
        // 10 between the columns; rows at 30 and -32, with heights of 56 and 52, leave 8 between
        // them.
        GameObject* buttons =
            Node("Buttons", &finish->transform, {0.5f, 0}, {0.5f, 0}, {0, 20}, {520, 120});  // 7
        ButtonParts next = DialogButton("FinishNext", buttons, {-130, 30}, {250, 56}, HudArt::kPrimary,
                                        "\u25B6", Tr("Next Stage"), [pd] { pd->finish_Next(); });
        // The label is kept so that the dialogs' script can change the wording of this button
        // after the build.
        panels->nextLabel = next.label;
        DialogButton("FinishBack", buttons, {130, 30}, {250, 56}, HudArt::kButton, "\u270E",
                     Tr("Back to the bridge"), [pd] { pd->finish_Back(); });
        DialogButton("FinishMap", buttons, {-130, -32}, {250, 52}, HudArt::kButton, "\u2630", Tr("Maps"),
                     [pd] { pd->finish_Map(); });
        ButtonParts share = DialogButton("FinishShare", buttons, {130, -32}, {250, 52}, HudArt::kButton,
                                         "\u21EA", Tr("Share"), [pd] { pd->finish_Share(); });
        // The share button is offered only while the remote switch allows it.
        disp->AddComponent<ShareButton_Control>()->ShareButton_Object = share.go;
        // Under the picture, once one is saved: the folder it went to.
        ButtonParts open = DialogButton("FinishOpenFolder", finish, {-130, -89}, {230, 38}, HudArt::kButton,
                                        "\u2197", Tr("Open folder"), [pd] { pd->finish_OpenFolder(); });
        open.go->SetActive(false);
        panels->openFolderButton = open.go;
        Placeholder("Spare8", &finish->transform);  // 8
        Label(Node("ScoreLabel", &finish->transform, {0.5f, 1}, {0.5f, 1}, {right, -150}, {240, 22}),
              Tr("Score"), 14, HudArt::kTextDim, TextAnchor::MiddleCenter, true);  // 9
        setup->ScoreDisplay =
            Label(Node("Score", &finish->transform, {0.5f, 1}, {0.5f, 1}, {right, -176}, {240, 40}), "0", 32,
                  HudArt::kText, TextAnchor::MiddleCenter, true);  // 10
        // Last, so the stars fly over everything on the panel.
        auto* flight = finish->AddComponent<FinishStars>();
        flight->Layer = Fill("StarFlight", &finish->transform);
        // The slots are the earned stars of the row above, in order from left to right, so a
        // flying star has its own place to land.
        for (int i = 0; i < 3; ++i) flight->Slots[static_cast<size_t>(i)] = earnedStars[i];
        // The flight begins in the world and not on the panel: 1.5 above the stage's finish, in
        // the bridge plane. A finish at (10, 2) gives a start of (10, 3.5, 0).
        flight->From = {d.finish.x, d.finish.y + 1.5f, 0};
    }
    GameObject* confirm = Dialog("ConfirmClear", &disp->transform, {420, 220}, Tr("Remove every beam?"));
    {
        Label(Node("Text", &confirm->transform, {0.5f, 1}, {0.5f, 1}, {0, -62}, {360, 44}),
              Tr("The whole bridge is taken down. Undo cannot bring it back."), 14, HudArt::kTextDim,
              TextAnchor::MiddleCenter);
        DialogButton("ClearYes", confirm, {-100, -50}, {180, 54}, HudArt::kDanger, "\u2716", Tr("Clear all"),
                     [tp] { tp->ConfirmClearAll(); });
        DialogButton("ClearNo", confirm, {100, -50}, {180, 54}, HudArt::kButton, "\u21B6", Tr("Cancel"),
                     [tp] { tp->CancelClearAll(); });
    }
    // The tool panel gets this dialog because it asks the question and receives both answers. The
    // dialogs' script gets the same object further down, as confirmPanel.
    tools->confirmClear = confirm;
    Placeholder("HintOffer", &disp->transform);  // 5: the hint offer, with the hint scene
    GameObject* list = Dialog("StageList", &disp->transform, {500, 370}, Tr("Stages"));  // 6
    auto* stageList = list->AddComponent<StageListPanel>();
    {
        // Tells the list which stage is being played. The page title and the grid are left empty
        // here and handed to the list, which has the content to put in.
        stageList->currentStage = d.code;
        StageListPanel* sl = stageList;
        stageList->pageTitle =
            Label(Node("Page", &list->transform, {0.5f, 1}, {0.5f, 1}, {0, -56}, {300, 26}), "", 16,
                  HudArt::kAccent, TextAnchor::MiddleCenter, true);
        stageList->grid = Node("Grid", &list->transform, {0.5f, 1}, {0.5f, 1}, {0, -92}, {460, 180});
        stageList->previous =
            DialogButton("ListPrevious", list, {-190, -140}, {70, 50}, HudArt::kButton, "\u25C0", "", [sl] {
                sl->PreviousPage();
            }).go;
        stageList->next =
            DialogButton("ListNext", list, {190, -140}, {70, 50}, HudArt::kButton, "\u25B6", "", [sl] {
                sl->NextPage();
            }).go;
        DialogButton("ListClose", list, {0, -140}, {200, 50}, HudArt::kButton, "\u2716", Tr("Close"),
                     [sl] { sl->Close(); });
    }
    Placeholder("Spare7", &disp->transform);
    Placeholder("Loading", &disp->transform);  // 8: the loading screen, with the stage loader
    // The dialogs' script can be wired only now that its parts exist, although the buttons above
    // already point at it. A new field it needs belongs in this block, ahead of any press.
    panels->_bridgeSetupScript = setup;
    panels->_pauseDisplay = pause;
    panels->failedPanel = failed;
    panels->finishPanel = finish;
    panels->confirmPanel = confirm;
    panels->stageList = stageList;
    panels->tools = tools;
    panels->_MoveSlowly = toolCanvas;
    panels->_realButton1 = buildingBar;
    panels->_onOffAnimScript = onOff;
    panels->_lerper1Script = matFade;
    panels->_buttonMaterial = slide->Button1 ? slide->Button1->GetComponent<Button>() : nullptr;
    // One ChangeColor serves both the dialogs and the building bar, so the two work on the same
    // state. Giving each its own would let them disagree.
    auto* changeColor = disp->AddComponent<ChangeColor>();
    panels->_changeColor = changeColor;
    bar->_changeColor = changeColor;
    bar->_pauseDisplay = pause;
    bar->_MoveSlowly = toolCanvas;
    bar->_realButton1 = buildingBar;
    bar->_bridgeSetupScript = setup;
    bar->_canvasGrid = canvasGrid;
    bar->_GridObject = gridButton;
    bar->_PanelBlack = shade;
    bar->_canvasControlScriptt = shade->GetComponent<CanvasControl>();
    bar->BlockButton = cover;

    // ------------------------------------------------------------------ messages over everything
    GameObject* textCanvas = canvas("TextCanvas", 9);
    // Switched on again, unlike the other placeholders: it stays an active, empty child 0 of this
    // canvas.
    Placeholder("Spare", &textCanvas->transform)->SetActive(true);
    GameObject* warning =
        Node("WarningCost", &textCanvas->transform, {0.5f, 1}, {0.5f, 1}, {0, -110}, {460, 44});
    Panel(warning, Color(0.7f, 0.14f, 0.12f, 0.95f), 12)->raycastTarget = false;
    Label(Fill("Text", &warning->transform, 6), Tr("That beam would take the bridge over budget"), 16,
          HudArt::kText, TextAnchor::MiddleCenter, true);
    // Starts hidden. The setup and the dialogs' script both hold it, so either can switch it, and
    // neither may take its state for granted.
    warning->SetActive(false);
    setup->WarningCost = warning;
    panels->warning = warning;
    GameObject* toastBox = Node("Toast", &textCanvas->transform, {0.5f, 1}, {0.5f, 1}, {0, -160}, {520, 40});
    Panel(toastBox, Color(0.1f, 0.14f, 0.22f, 0.95f), 12)->raycastTarget = false;
    // The script sits on the canvas and not on the box, because the box is switched off between
    // messages and a component on it would be switched off with it. The tooltip below is built the
    // same way.
    auto* toast = textCanvas->AddComponent<Toast>();
    toast->box = toastBox;
    toast->label =
        Label(Fill("Text", &toastBox->transform, 6), "", 15, HudArt::kText, TextAnchor::MiddleCenter, true);
    toastBox->SetActive(false);
    // Anchored to the lower left corner with its pivot in the middle, so the tip's position is
    // that of its centre, measured from that corner.
    GameObject* tipBox = Node("Tooltip", &textCanvas->transform, {0, 0}, {0.5f, 0.5f}, {0, 0}, {200, 28});
    Panel(tipBox, Color(0.98f, 0.97f, 0.9f, 0.97f), 8, false)->raycastTarget = false;
    auto* tipView = textCanvas->AddComponent<TooltipView>();
    tipView->box = tipBox;
    tipView->label =
        Label(Fill("Text", &tipBox->transform, 4), "", 13, HudArt::kTextDark, TextAnchor::MiddleCenter);
    tipView->label->wrap = false;
    tipBox->SetActive(false);

    // The ship's collision notice; the beams' ship triggers find it by its tag.
    GameObject* shipPanel =
        Node("PanelShipCollide", &textCanvas->transform, {0.5f, 1}, {0.5f, 1}, {0, -110}, {460, 52});
    {
        shipPanel->tag = "ShipCollide";
        auto* img = Panel(shipPanel, Color(0.2f, 0.22f, 0.55f, 0.95f), 12, false);
        img->raycastTarget = false;
        // This notice is hidden differently from the others: its object stays active and just the
        // image and the text are disabled. Switching the whole object off could keep a search by
        // tag from finding it, so showing the notice means enabling both parts.
        img->SetEnabled(false);
        Label(Fill("Text", &shipPanel->transform, 6), Tr("The ship hit the bridge!"), 18, HudArt::kText,
              TextAnchor::MiddleCenter, true)
            ->SetEnabled(false);
        setup->PanelSship = shipPanel;
    }

    // ------------------------------------------------------------------ the world: grid lines and the hint
    GameObject* overlay = GameObject::Create("GridOverlay");
    auto* grid = overlay->AddComponent<GridOverlay>();
    // Each build area becomes one patch of grid. Build comes after the loop because it works from
    // the areas collected by then; a stage without build areas gives it an empty list.
    for (const StageRect& a : d.buildAreas) grid->areas.push_back({a.min, a.max});
    grid->Build();
    // The target has to be set before the level is applied, since the level acts on this overlay.
    // Level 0 comes first as a known starting state.
    canvasGrid->GridTarget = overlay;
    canvasGrid->ApplyLevel(0);
    canvasGrid->Click = true;  // the saved level shows from the start

    // The hint: the stage's own bridge, from the hint scene loaded beside the stage, shown
    // see-through just in front of the bridge plane.
    GameObject* hintHolder = GameObject::Create("HintPrefab");
    hintHolder->transform.SetPosition({0, 0, -0.3f});
    // Two objects share the work: the holder is what gets shown and hidden, while the mover
    // carries the script that brings the hint's pieces under it. The toggle therefore gets the
    // holder, and Go_HintPrefab gets the mover.
    GameObject* hintMover = GameObject::Create("HintMover");
    auto* mover = hintMover->AddComponent<MoveParents>();
    mover->Child = hintHolder;
    bar->gameObject->AddComponent<Go_HintPrefab>()->HintPrefabs_Obj = hintMover;
    bar->_moveParentScript = mover;
    auto* toggle = bar->gameObject->AddComponent<SingleBarHint>();
    toggle->HintObject = hintHolder;
    toggle->Bar = hintOnMark;
    toggle->setup = setup;
    bar->hintToggle = toggle;
    panels->buildingBar = bar;
    // The loader is added only when a hint scene could be registered for this stage. Otherwise the
    // hint button and its toggle still exist, but there is no loader to fill the holder.
    if (RegisterHintScene(d)) {
        auto* loader = hintMover->AddComponent<HintDoNotDestroy>();
        loader->hintScene = HintSceneName(d.code);
    }

    // ------------------------------------------------------------------ why a run failed, and its speed
    GameObject* reportCanvas = canvas("R_RunReport", 5);
    // Adds to the run's canvas and the failed dialog as well as to its own canvas, so those two
    // must be complete by now. The "Watch again" block below in turn looks for the report made
    // here.
    BuildRunTools(setup, inRun, failed, reportCanvas);

    // ------------------------------------------------------------------ the last run, watched again
    {
        auto* watch = GameObject::Create("WatchAgain")->AddComponent<WatchAgain>();
        watch->setup = setup;
        // One handler for all three buttons. It captures nothing, so it can be copied into each of
        // them; the sound comes first, then the recording opens.
        auto open = [] {
            AudioManager::ClickInScene();
            WatchAgain::Open();
        };
        // Spans both columns of the failed dialog: two buttons of 196 and the gap of 14 make 406.
        // Its top edge, at -120, lies 12 below the row above it.
        watch->buttons.emplace_back(DialogButton("FailWatch", failed, {0, -140}, {406, 40}, HudArt::kButton,
                                                 "\u21BB", Tr("Watch again"), open)
                                        .go);
        // The counterpart of the Open folder button: same height and size, mirrored about the
        // dialog's centre, so it sits under the score as the other sits under the picture.
        watch->buttons.emplace_back(DialogButton("FinishWatch", finish, {130, -89}, {230, 38},
                                                 HudArt::kButton, "\u21BB", Tr("Watch again"), open)
                                        .go);
        if (GameObject* report = FindDescendant(reportCanvas, "RunReport")) {
            // Makes the report 48 taller for the button added below: 40 for its height and 8 for
            // its distance from the bottom edge. If no report is found, this block is skipped and
            // the other two buttons still work.
            if (auto* rect = report->GetComponent<RectTransform>()) rect->sizeDelta.y += 48;
            ButtonLook look;
            look.face = HudArt::kButton;
            look.glyph = "\u21BB";
            look.label = Tr("Watch again");
            look.labelSize = 13;
            look.iconSize = 16;
            look.wide = true;
            ButtonParts b = MakeButton("ReportWatch", &report->transform, {1, 0}, {1, 0}, {-10, 8}, {190, 40},
                                       look, open);
            b.go->AddComponent<PressShield>();
            watch->buttons.emplace_back(b.go);
        }
    }
    GameObject* filesCanvas = canvas("B_BridgeFiles", 7);
    BuildBridgeFiles(setup, d.code, filesCanvas);

    // ------------------------------------------------------------------ keys, the developer's caption,
    // layout
    auto* keys = ui->AddComponent<PanelKeys>();
    keys->bar = bar;
    keys->panels = panels;
    keys->tools = tools;
    keys->setup = setup;
    keys->stageList = stageList;
    keys->pausePanel = pause;
    keys->confirmPanel = confirm;
    auto* editorKeys = ui->AddComponent<EditorKeys>();
    editorKeys->Setup = setup;
    // The caption exists only when the overlay is asked for. Otherwise EditorKeys' Caption is left
    // unset, and code that uses it has to allow for that.
    if (BridgeBuilderGUI::showOverlay) {
        GameObject* help = Node("MaterialCaption", &ui->transform, {0, 0}, {0, 0}, {16, 80}, {900, 28});
        editorKeys->Caption = Label(help, "", 14, HudArt::kTextDark, TextAnchor::MiddleLeft, true);
    }

    // Added this late because it takes the list of canvases as it stands now and pointers to
    // pieces built all through this function. A canvas made with the helper after this line would
    // be missing from that list.
    layout = ui->AddComponent<HudLayout>();
    layout->canvases = canvases;
    layout->title = RT(titleBlock);
    layout->buildBar = RT(top);
    // These two rows were filled long before the layout existed, so they get it here and are
    // fitted for the first time. The layout is set before Fit, so that it is known when the widths
    // change.
    for (FitRow* row : {top->GetComponent<FitRow>(), materialFit}) {
        row->layout = layout;
        row->Fit();
    }
    layout->cost = RT(costPanel);
    layout->warning = RT(warning);
    layout->toast = RT(toastBox);
    layout->shipNotice = RT(shipPanel);
    // The Play button's holder is included here as a fourth row, though the slide keeps it apart
    // from its own three. For the layout it is one more row of the same strip.
    layout->slidingRows = {RT(strip), RT(matSlide), RT(delSlide), RT(setUI)};
    layout->raised = RT(raised);
    layout->lowered = RT(lowered);
    layout->drawerBack = RT(back);
    layout->materialRow = RT(matRow);
    layout->materialButtons = materialButtons;
    layout->deleteRow = RT(delRow);
    layout->dragHint = RT(slide->DragIcon);
    layout->inRunBar = RT(runBar);
    layout->cover = RT(cover);
    // The five dialogs of the dialog canvas. One added there later must also be named here, or the
    // layout will not treat it like the others.
    for (GameObject* dlg : {failed, pause, finish, confirm, list}) layout->dialogs.emplace_back(RT(dlg));
    // The bridge files dialog widens with its labels: the layout shrinks it to the window too.
    if (GameObject* files = FindDescendant(filesCanvas, "BridgeFilesDialog")) {
        layout->dialogs.emplace_back(RT(files));
        if (auto* row = files->GetComponent<FitRow>()) row->layout = layout;
    }

    BuildSettingsWindow();
    BuildLanguageWindow();
    // Runs last because the guide needs the layout, and its steps may name controls anywhere in
    // the interface. When ShouldPlay says no, none of it is created, neither canvas nor covers.
    if (StageGuide::ShouldPlay(d)) BuildGuide(d, setup, layout);
}

}  // namespace sw
