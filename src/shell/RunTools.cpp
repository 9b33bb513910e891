/*
 * Shows what a test run measured: a colour legend and a speed button during the run, a report of
 * the most loaded beams after it. The Build functions make the objects and hand their parts to
 * StressLegend, RunSpeed and RunReport. From then on each component polls in its Update, with
 * OnOff2 of BridgeSetup telling a run from building, and touches labels and panels only when
 * something differs. Button presses just change a value, which the next Update brings to the
 * screen. The report's sentences come from Force_Monitor through the word functions at the top.
 */
#include "shell/RunTools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/RunWatch.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "shell/HudArt.h"
#include "shell/HudKit.h"
#include "shell/Localization.h"
#include "shell/PressShield.h"
#include "shell/ToolPanel.h"
#include "shell/Tooltip.h"
#include "simulation/Force_Monitor.h"
#include "stage/BridgeSetup.h"
#include "stage/StressView.h"

namespace sw {

using namespace HudKit;

namespace {

// A value that would round to zero is printed as plain 0.0, since printf keeps the sign: -0.3 with
// no decimals would read "-0".
std::string Number(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals,
                  std::fabs(v) < 0.5 * std::pow(10, -decimals) ? 0.0 : v);
    return text;
}

// Thousands apart by a thin space: 61 200 N.
std::string Newtons(float f) {
    std::string digits = Number(std::round(f), 0), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // Separates where the digits left are a multiple of three, but not right after a minus:
        // "-123456" has six left at index 1 and gets no gap there, then one at index 4, giving
        // "-123 456".
        if (i && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-') out += "\u2009";
        out += digits[i];
    }
    return out + " N";
}

// Rounds down, so a beam just short of its limit does not read as having reached it: 0.997 gives
// "99%".
std::string Percent(float share) {
    return Number(std::floor(share * 100), 0) + "%";
}

}  // namespace

std::string BeamWords(const std::string& material, Vec2 from, Vec2 to) {
    // Whole coordinates go without decimals and others get one: (4, 2.5) reads "(4, 2.5)", not
    // "(4.0, 2.5)".
    auto point = [](Vec2 p) {
        return "(" + Number(p.x, p.x == std::round(p.x) ? 0 : 1) + ", " +
               Number(p.y, p.y == std::round(p.y) ? 0 : 1) + ")";
    };
    return ToolPanel::DisplayName(material) + " " + point(from) + "\u2013" + point(to);
}

// Empty when there is no monitor, no run yet or no break; RunReportLines takes that as "nothing
// broke".
std::string FirstBreakWords() {
    Force_Monitor* m = Force_Monitor::OfScene();
    if (!m || !m->HasRun() || !m->FirstBreak().happened) return "";
    const Force_Monitor::BreakRecord& b = m->FirstBreak();
    // Rounds to hundredths to take off small drift: 3.9999 becomes 4, which BeamWords then prints
    // as "4" and not "4.0".
    auto grid = [](Vec2 p) { return Vec2{std::round(p.x * 100) / 100, std::round(p.y * 100) / 100}; };
    return Tr("First to break: {0} at {1} s, {2} over its limit of {3}",
              BeamWords(b.material, grid(b.from), grid(b.to)), Number(b.time, 2), Newtons(b.force),
              Newtons(b.limit));
}

// One line on the first break or the highest load, a heading, then up to five beams. Empty before
// any run, which keeps the report panel hidden.
std::vector<std::string> RunReportLines() {
    std::vector<std::string> out;
    Force_Monitor* m = Force_Monitor::OfScene();
    if (!m || !m->HasRun()) return out;
    const std::string first = FirstBreakWords();
    out.push_back(first.empty() ? Tr("Nothing broke. Highest load: {0} of a limit", Percent(m->PeakShare()))
                                : first);
    // Every beam of the run counts, also those the break sent off.
    std::vector<const Force_Monitor::BeamRecord*> beams;
    for (const auto& r : m->Beams()) beams.push_back(&r);
    // Stable, so beams with equal peaks keep their recorded order and the list does not change
    // places between frames.
    std::stable_sort(beams.begin(), beams.end(), [](auto* a, auto* b) { return a->peak > b->peak; });
    out.push_back(Tr("Most loaded beams (peak load over limit):"));
    auto grid = [](Vec2 p) { return Vec2{std::round(p.x * 100) / 100, std::round(p.y * 100) / 100}; };
    for (size_t i = 0; i < beams.size() && i < 5; ++i)
        out.push_back(std::to_string(i + 1) + ". " +
                      BeamWords(beams[i]->material, grid(beams[i]->from), grid(beams[i]->to)) + "  " +
                      Percent(beams[i]->peak) + " " +
                      (beams[i]->peakTension ? Tr("tension") : Tr("compression")));
    return out;
}

// ------------------------------------------------------------------ legend

void StressLegend::TogglePalette() {
    AudioManager::ClickInScene();
    StressPalette::Set(StressPalette::Current() == StressPalette::kColourBlind ? StressPalette::kStandard
                                                                               : StressPalette::kColourBlind);
}

void StressLegend::Update() {
    // With followStage the setup is looked up again each frame, so the legend goes along when the
    // stage's BridgeSetup is replaced.
    if (followStage) setup = FindObjectOfType<BridgeSetup>();
    if (GameObject* b = body) {
        // Needs both a run and the stress colours switched on; without a setup the legend is
        // hidden.
        const bool want = setup && setup->OnOff2 && setup->Color;
        if (b->ActiveSelf() != want) b->SetActive(want);
    }
    const int palette = StressPalette::Current();
    // Comparing with shown_ also catches a palette changed elsewhere than by this legend's button.
    // BuildStressLegend gives the swatches no colours, so they get them below.
    if (palette == shown_) return;
    shown_ = palette;
    for (size_t i = 0; i < swatches.size() && i < shares.size(); ++i)
        if (Image* img = swatches[i]) img->color = StressPalette::Of(shares[i], palette);
    if (Text* t = paletteLabel)
        t->text =
            palette == StressPalette::kColourBlind ? Tr("Colour-blind colours") : Tr("Standard colours");
}

// ------------------------------------------------------------------ fast-forward

void RunSpeed::Cycle() {
    // Steps 1, 2, 4 and back to 1.
    Time::fastForward = Time::fastForward >= 4 ? 1 : Time::fastForward * 2;
}

void RunSpeed::Update() {
    const bool inRun = setup && setup->OnOff2;
    if (!inRun) {
        // Set again every frame outside a run, so a press on the button there does not last. A
        // missing setup counts as no run.
        Time::fastForward = 1;  // every run begins at 1x
    } else if (Input::GetKeyDown(KeyCode::Tab)) {
        Cycle();
    }
    // Outside the branches above, so the label also follows the button's Cycle and the reset to 1.
    if (Text* t = label) {
        const std::string text = "\u00BB " + std::to_string(Time::fastForward) + "\u00D7";
        if (t->text != text) t->text = text;
    }
}

// ------------------------------------------------------------------ report

void RunReport::Update() {
    RunWatch* watch = RunWatch::Current();
    const int runs = watch ? watch->Runs() : 0;
    // A changed run count brings back a report that was closed; closing it lasts only until the
    // next run.
    if (runs != runsSeen_) {
        runsSeen_ = runs;
        dismissed = false;
    }
    const bool building = setup && !setup->OnOff2;
    // Built anew each frame while building, so the plain strings still follow a change of
    // language. During a run it is empty, which hides the panel and clears its lines.
    const std::vector<std::string> report = building ? RunReportLines() : std::vector<std::string>{};
    if (GameObject* p = panel) {
        const bool want = building && !report.empty() && !dismissed;
        if (p->ActiveSelf() != want) p->SetActive(want);
    }
    if (Text* t = lines) {
        std::string text;
        for (const std::string& l : report) text += (text.empty() ? "" : "\n") + l;
        if (t->text != text) t->text = text;
    }
    // Not tied to building, unlike the report: the note on the failed panel is filled as soon as a
    // break is recorded.
    if (Text* t = failedNote) {
        const std::string text = FirstBreakWords();
        if (t->text != text) t->text = text;
    }
}

// ------------------------------------------------------------------ building

StressLegend* BuildStressLegend(BridgeSetup* setup, Transform* parent) {
    // (A panel's component sits on a holder that stays active while the panel comes and goes.)
    GameObject* legendHolder = Fill("StressLegendHolder", parent);
    GameObject* legend =
        Node("StressLegend", &legendHolder->transform, {1, 0.5f}, {1, 0.5f}, {-10, 30}, {250, 150});
    Panel(legend, HudArt::kPanel, 14);
    legend->AddComponent<PressShield>();
    auto* l = legendHolder->AddComponent<StressLegend>();
    l->setup = setup;
    l->body = legend;
    Label(Node("Title", &legend->transform, {0.5f, 1}, {0.5f, 1}, {0, -8}, {230, 22}), Tr("Load over limit"),
          15, HudArt::kText, TextAnchor::MiddleCenter, true);
    const int n = 9;
    for (int i = 0; i < n; ++i) {
        // Nine shares in steps of 0.25: i = 0 gives -1 (full compression), i = 4 gives 0 and i = 8
        // gives 1 (full tension), matching the captions below.
        const float share = -1 + 2.0f * i / (n - 1);
        // A step of 24 with swatches 22 wide leaves gaps of 2; the last one runs from 207 to 229,
        // inside the legend's 250.
        GameObject* sw = Node("Swatch" + std::to_string(i), &legend->transform, {0, 1}, {0, 1},
                              {15 + i * 24.0f, -36}, {22, 22});
        auto* img = sw->AddComponent<Image>();
        img->raycastTarget = false;
        l->swatches.emplace_back(img);
        l->shares.push_back(share);
    }
    auto small = [&](const std::string& name, Vec2 pos, Vec2 size, const std::string& text, TextAnchor a) {
        Label(Node(name, &legend->transform, {0, 1}, {0, 1}, pos, size), text, 12, HudArt::kTextDim, a);
    };
    small("Full", {10, -60}, {60, 16}, Tr("100%"), TextAnchor::MiddleLeft);
    small("Zero", {95, -60}, {60, 16}, Tr("0"), TextAnchor::MiddleCenter);
    small("FullT", {180, -60}, {60, 16}, Tr("100%"), TextAnchor::MiddleRight);
    small("Push", {10, -76}, {110, 16}, Tr("compression"), TextAnchor::MiddleLeft);
    small("Pull", {130, -76}, {110, 16}, Tr("tension"), TextAnchor::MiddleRight);
    ButtonLook look;
    look.face = HudArt::kButton;
    look.glyph = "\u25D0";
    look.label = Tr("Standard colours");
    look.labelSize = 13;
    look.iconSize = 16;
    look.wide = true;
    // The button lies under the holder that carries this component, so the captured pointer and
    // the button belong to one tree.
    StressLegend* lp = l;
    ButtonParts palette = MakeButton("Palette", &legend->transform, {0.5f, 0}, {0.5f, 0}, {0, 8}, {230, 40},
                                     look, [lp] { lp->TogglePalette(); });
    palette.go->AddComponent<PressShield>();
    palette.go->AddComponent<Tooltip>()->text = Tr("Colours that every kind of colour vision tells apart");
    // Update rewrites this label when the palette changes, so the text given above is only the
    // first one.
    l->paletteLabel = palette.label;
    return l;
}

// Call it once the canvases exist: the legend and speed box go on inRunCanvas, the report on
// reportCanvas. failedPanel may be null.
void BuildRunTools(BridgeSetup* setup, GameObject* inRunCanvas, GameObject* failedPanel,
                   GameObject* reportCanvas) {
    auto* view = GameObject::Create("StressView")->AddComponent<StressView>();
    view->setup = setup;

    // The legend: right of the stage, with the run's controls.
    BuildStressLegend(setup, &inRunCanvas->transform);

    // Fast-forward: under the legend.
    GameObject* speedBox =
        Node("RunSpeed", &inRunCanvas->transform, {1, 0.5f}, {1, 1}, {-10, -50}, {120, 64});
    // The legend is 150 high and centred 30 above the middle, so it ends at -45; this box starts
    // at -50, 5 below it.
    Panel(speedBox, HudArt::kPanel, 18);
    speedBox->AddComponent<PressShield>();
    auto* speed = speedBox->AddComponent<RunSpeed>();
    speed->setup = setup;
    ButtonLook ff;
    ff.face = HudArt::kButton;
    // The same text RunSpeed::Update makes at speed 1, so nothing flickers on the first frame.
    ff.label = "\u00BB 1\u00D7";
    ff.labelSize = 17;
    ff.wide = true;
    RunSpeed* sp = speed;
    ButtonParts ffb = MakeButton("FastForward", &speedBox->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                 {104, 52}, ff, [sp] {
                                     AudioManager::ClickInScene();
                                     sp->Cycle();
                                 });
    ffb.go->AddComponent<PressShield>();
    ffb.go->AddComponent<Tooltip>()->text = Tr("Fast-forward: 1x, 2x, 4x (Tab)");
    speed->label = ffb.label;

    // The report after a run, left of the stage in the building view.
    auto* rr = reportCanvas->AddComponent<RunReport>();
    GameObject* report =
        Node("RunReport", &reportCanvas->transform, {0, 0.5f}, {0, 0.5f}, {10, 20}, {420, 190});
    // It lies over the stage: presses on it reach the stage (but for its close button).
    Panel(report, HudArt::kPanel, 14)->raycastTarget = false;
    rr->setup = setup;
    rr->panel = report;
    Label(Node("Title", &report->transform, {0, 1}, {0, 1}, {14, -8}, {340, 22}), Tr("Last test"), 15,
          HudArt::kText, TextAnchor::MiddleLeft, true)
        ->raycastTarget = false;
    rr->lines = Label(Node("Lines", &report->transform, {0, 1}, {0, 1}, {14, -34}, {396, 150}), "", 12,
                      HudArt::kTextDim, TextAnchor::UpperLeft);
    // Like the panel and the title, the lines take no presses, so building goes on underneath
    // them.
    rr->lines->raycastTarget = false;
    ButtonLook close;
    close.face = HudArt::kButton;
    close.glyph = "\u2715";
    close.iconSize = 14;
    RunReport* rp = rr;
    ButtonParts x = MakeButton("Close", &report->transform, {1, 1}, {1, 1}, {-6, -6}, {28, 28}, close, [rp] {
        AudioManager::ClickInScene();
        // Only sets the flag: RunReport::Update hides the panel and clears the flag at the next
        // run.
        rp->dismissed = true;
    });
    x.go->AddComponent<PressShield>();
    // Without a failed panel failedNote stays empty and Update skips it.
    if (failedPanel)
        rr->failedNote =
            Label(Node("FirstBreak", &failedPanel->transform, {0.5f, 1}, {0.5f, 1}, {0, -106}, {420, 36}), "",
                  13, HudArt::kText, TextAnchor::MiddleCenter);
}

}  // namespace sw
