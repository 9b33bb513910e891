#include "content/StageHud.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "presentation/UICorrection.h"
#include "progression/StarControl.h"
#include "stage/BridgeSetup.h"
#include "stage/EditorKeys.h"

namespace sw {

namespace {

GameObject* Element(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
}

GameObject* CanvasObject(const std::string& name, int order) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Canvas>()->sortingOrder = order;
    go->AddComponent<RectTransform>();
    return go;
}

Image* Panel(GameObject* go, Color c) {
    auto* img = go->AddComponent<Image>();
    img->color = c;
    return img;
}

Text* Label(GameObject* go, const std::string& s, int size, Color c, TextAnchor align, bool bold = false) {
    auto* t = go->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->color = c;
    t->alignment = align;
    t->bold = bold;
    t->raycastTarget = false;
    return t;
}

// Placeholders that the stage's later panels fill; they keep the child layout others look up.
GameObject* NamedPanel(const std::string& name, int children, Transform* parent = nullptr) {
    GameObject* go = parent ? GameObject::Create(name, parent) : CanvasObject(name, 1);
    for (int i = 0; i < children; ++i) {
        GameObject* c = GameObject::Create(name + "_" + std::to_string(i), &go->transform);
        c->AddComponent<RectTransform>();
        c->SetActive(false);
    }
    return go;
}

}  // namespace

void BuildStageHud(const StageData& d, BridgeSetup* setup) {
    const Color ink(0.1f, 0.12f, 0.16f, 1);
    const Color paper(1, 1, 1, 0.85f);

    // Cost read-out and bar, top right.
    GameObject* ui = CanvasObject("6N_UIsetup", 2);
    GameObject* costPanel = Element("CostPanel", &ui->transform, {1, 1}, {1, 1}, {-16, -86}, {300, 92});
    Panel(costPanel, paper);
    Label(Element("Title", &costPanel->transform, {0, 1}, {0, 1}, {12, -6}, {150, 26}), d.title, 18, ink,
          TextAnchor::UpperLeft, true);
    Label(Element("CostLabel", &costPanel->transform, {0, 1}, {0, 1}, {12, -34}, {80, 24}), "Cost", 16, ink,
          TextAnchor::MiddleLeft);
    setup->ScoreText = Label(Element("Cost", &costPanel->transform, {1, 1}, {1, 1}, {-12, -34}, {160, 24}), "0", 18,
                             ink, TextAnchor::MiddleRight, true);

    GameObject* bar = Element("CostBar", &costPanel->transform, {0.5f, 0}, {0.5f, 0}, {0, 10}, {276, 16});
    Panel(bar, Color(0.25f, 0.27f, 0.3f, 1));
    auto* slider = bar->AddComponent<Slider>();
    slider->SetMinValue(0);
    slider->interactable = false;
    GameObject* fillArea = Element("Fill Area", &bar->transform, {0, 0}, {0, 0}, {0, 0}, {276, 16});
    fillArea->GetComponent<RectTransform>()->StretchToParent();
    GameObject* fill = Element("Fill", &fillArea->transform, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    auto* fillImage = Panel(fill, Color::White());
    slider->fillRect = fill->GetComponent<RectTransform>();
    setup->SliderScore = slider;
    setup->ScoreFill = fillImage;

    // Stars earned at the current cost.
    GameObject* stars = Element("Stars", &costPanel->transform, {0, 1}, {0, 1}, {166, -8}, {80, 22});
    auto* starControl = stars->AddComponent<StarControl>();
    GameObject* icons[3];
    for (int i = 0; i < 3; ++i) {
        icons[i] = Element("Star" + std::to_string(i + 1), &stars->transform, {0, 0.5f}, {0, 0.5f},
                           {static_cast<float>(i) * 26, 0}, {20, 20});
        Panel(icons[i], Color(1, 0.8f, 0.1f, 1));
    }
    starControl->StarObj1 = icons[1];
    starControl->StarObj2 = icons[2];
    setup->Star = starControl;

    // The current material and the keys that change it, bottom left.
    GameObject* help = Element("MaterialCaption", &ui->transform, {0, 0}, {0, 0}, {16, 12}, {900, 28});
    auto* keys = ui->AddComponent<EditorKeys>();
    keys->Setup = setup;
    keys->Caption = Label(help, "", 16, ink, TextAnchor::MiddleLeft, true);

    // The cost warning, shown for a second when a beam would take the cost past the ceiling.
    GameObject* textCanvas = CanvasObject("TextCanvas", 3);
    Element("Spare", &textCanvas->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    GameObject* warning = Element("WarningCost", &textCanvas->transform, {0.5f, 1}, {0.5f, 1}, {0, -110}, {520, 48});
    Panel(warning, Color(0.75f, 0.1f, 0.1f, 0.9f))->raycastTarget = false;
    Label(Element("Text", &warning->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 40}),
          "That beam would take the bridge over budget", 20, Color::White(), TextAnchor::MiddleCenter, true);
    warning->SetActive(false);
    setup->WarningCost = warning;

    // Result panels (filled by the run outcome and finish later): child 1 failure, child 3 finish.
    GameObject* disp = NamedPanel("D_CanvasDisp", 4);
    disp->GetComponent<Canvas>()->sortingOrder = 4;
    // Until the full result panels exist, each outcome shows one plain line.
    auto banner = [&](GameObject* panel, Color c) {
        auto* rt = panel->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->pivot = {0.5f, 1};
        rt->anchoredPosition = {0, -180};
        rt->sizeDelta = {640, 96};
        Panel(panel, c)->raycastTarget = false;
    };
    GameObject* failedPanel = disp->transform.GetChild(1)->gameObject;
    banner(failedPanel, Color(0.55f, 0.08f, 0.08f, 0.9f));
    Label(Element("Text", &failedPanel->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 80}),
          "A vehicle fell: the bridge did not hold. Back to Draw to mend it.", 20, Color::White(),
          TextAnchor::MiddleCenter, true);
    GameObject* finishPanel = disp->transform.GetChild(3)->gameObject;
    banner(finishPanel, Color(0.1f, 0.45f, 0.2f, 0.9f));
    for (int i = 0; i < 10; ++i) {
        GameObject* slot = GameObject::Create("Slot" + std::to_string(i), &finishPanel->transform);
        slot->AddComponent<RectTransform>();
    }
    Label(finishPanel->transform.GetChild(0)->gameObject, "Bridge passed!", 26, Color::White(),
          TextAnchor::UpperCenter, true);
    finishPanel->transform.GetChild(0)->gameObject->GetComponent<RectTransform>()->StretchToParent();
    GameObject* scoreLabel = Element("Score", &finishPanel->transform, {0.5f, 0}, {0.5f, 0}, {0, 8}, {300, 40});
    setup->ScoreDisplay = Label(scoreLabel, "0", 24, Color::White(), TextAnchor::MiddleCenter, true);

    // Named objects the stage's parts look up.
    NamedPanel("2N_RealButton2", 6);
    GameObject* inRun = NamedPanel("1N_CanvasButton2", 0);
    inRun->AddComponent<CanvasGroup>();
    GameObject* shipPanel = NamedPanel("PanelShipCollide", 0);
    shipPanel->tag = "ShipCollide";  // the beams' ship triggers show it when the ship hits them
    {
        auto* rt = shipPanel->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->pivot = {0.5f, 1};
        rt->anchoredPosition = {0, -180};
        rt->sizeDelta = {460, 56};
    }
    Panel(shipPanel, Color(0.2f, 0.2f, 0.55f, 0.9f))->SetEnabled(false);
    Label(Element("Text", &shipPanel->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40}),
          "The ship hit the bridge!", 22, Color::White(), TextAnchor::MiddleCenter, true)
        ->SetEnabled(false);
    setup->PanelSship = shipPanel;
    setup->Panel = NamedPanel("4N_PanelBlack", 0);
    GameObject* tools = NamedPanel("5N_TargetMoveSlowly2", 0);
    auto* group = tools->AddComponent<CanvasGroup>();
    auto* fade = tools->AddComponent<UICorrection>();
    fade->canvas = group;
    fade->time = 0.3f;
    setup->MoveSlowly = tools;
}

}  // namespace sw
