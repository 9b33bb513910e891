/*
 * Leads a player through a stage's steps one at a time. Start hooks up the buttons and enters step
 * 0; Enter sets the texts and decides which nodes can be tapped; Update then checks each frame
 * whether the step is done and has Place lay out the blockers, arrow and card again. All of them
 * work from current_, the index of the step, which is negative before the start and equals the
 * number of steps once End has run. Steps end by the next button, by a named control, by drawing
 * given beams or by reaching a number of beams.
 */
#include "shell/StageGuide.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Hierarchy.h"
#include "engine/core/Screen.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/SavedProgress.h"
#include "shell/HudLayout.h"
#include "shell/Localization.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"
#include "stage/Operations.h"
#include "stage/SnapPoint.h"

namespace sw {

void TutorialSave::SaveTutor() {
    PlayerPrefs::SetInt(progress::kTutorialKey, 1);
}

// ------------------------------------------------------------------ overlays

namespace {

// Stretches the rectangle between two screen fractions by its anchors alone, with no offset left
// over. Fractions are clamped to 0..1, and a rectangle without width or height is switched off,
// which is how CoverAll drops the blockers it doesn't need.
void SetFraction(RectTransform* rt, Vec2 min, Vec2 max) {
    if (!rt) return;
    rt->anchorMin = {std::clamp(min.x, 0.0f, 1.0f), std::clamp(min.y, 0.0f, 1.0f)};
    rt->anchorMax = {std::clamp(max.x, 0.0f, 1.0f), std::clamp(max.y, 0.0f, 1.0f)};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, 0};
    rt->gameObject->SetActive(rt->anchorMax.x > rt->anchorMin.x && rt->anchorMax.y > rt->anchorMin.y);
}

bool Near(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) < 0.1f && std::fabs(a.y - b.y) < 0.1f;
}

Vec2 Flat(const GameObject* go) {
    Vec3 p = go->transform.Position();
    return {p.x, p.y};
}

// A beam may be drawn from either end, so both directions count as the same beam.
bool Joins(const StageBeam& b, Vec2 s, Vec2 e) {
    return (Near(b.from, s) && Near(b.to, e)) || (Near(b.from, e) && Near(b.to, s));
}

}  // namespace

void BlockingUIControl::CoverAll() {
    SetFraction(Block[0], {0, 0}, {1, 1});
    for (int i = 1; i < 4; ++i) SetFraction(Block[i], {0, 0}, {0, 0});
}

void BlockingUIControl::OpenOnly(Rect f) {
    // Four strips surround the opening f: below, above, left and right. With f at x 0.4, y 0.3,
    // width 0.2 and height 0.1 they cover y 0 to 0.3, y 0.4 to 1, and beside the opening x 0 to
    // 0.4 and 0.6 to 1.
    SetFraction(Block[0], {0, 0}, {1, f.y});
    SetFraction(Block[1], {0, f.y + f.height}, {1, 1});
    SetFraction(Block[2], {0, f.y}, {f.x, f.y + f.height});
    SetFraction(Block[3], {f.x + f.width, f.y}, {1, f.y + f.height});
}

void BlockingUIControl::ClearBlocking() {
    for (auto& b : Block)
        if (b) b->gameObject->SetActive(false);
}

// ------------------------------------------------------------------ the guide

bool StageGuide::ShouldPlay(const StageData& d) {
    if (!playForNewPlayers || d.guide.empty()) return false;
    // The first map goes by the saved tutorial flag; other stages offer their guide until a best
    // score above 0 is stored.
    if (d.isMap1) return PlayerPrefs::GetInt(progress::kTutorialKey, 0) != 1;
    return progress::StoredBestScore(d.code) <= 0;
}

void StageGuide::Start() {
    if (!setup) setup = FindObjectOfType<BridgeSetup>();
    for (size_t i = 0; i < steps.size(); ++i) Listen(static_cast<int>(i));
    if (nextButton)
        if (auto* b = nextButton->GetComponent<Button>()) {
            Ref<StageGuide> self(this);
            b->onClick.AddListener([self] {
                if (self) self->Next();
            });
        }
    Enter(0);
}

Button* StageGuide::FindButton(const std::string& name) const {
    // A button active in the hierarchy wins over a hidden one of the same name. The hidden one is
    // still returned as a fallback, so Listen can hook up a button whose panel is closed.
    Button* any = nullptr;
    for (Button* b : FindObjectsOfType<Button>(true))
        if (b->gameObject->name == name) {
            if (b->gameObject->ActiveInHierarchy()) return b;
            if (!any) any = b;
        }
    return any;
}

void StageGuide::Listen(int index) {
    const GuideStep& s = steps[static_cast<size_t>(index)];
    if (s.until != GuideStep::Until::Control) return;
    Button* b = FindButton(s.control);
    if (!b) return;
    Ref<StageGuide> self(this);
    // Listeners for all steps are added at the start, so the index check makes a press count only
    // during its own step. The press is just noted here; Update moves the guide on.
    b->onClick.AddListener([self, index] {
        if (self && self->current_ == index) self->pressed_ = true;
    });
}

std::string StageGuide::OpenControl() const {
    if (current_ < 0 || Over()) return "";
    const GuideStep& s = steps[static_cast<size_t>(current_)];
    return s.until == GuideStep::Until::Control ? s.control : "";
}

void StageGuide::Next() {
    if (current_ >= 0 && !Over() && steps[static_cast<size_t>(current_)].until == GuideStep::Until::Next)
        Enter(current_ + 1);
}

void StageGuide::Skip() {
    // Stores the same flag that ShouldPlay reads for the first map.
    if (firstStage) TutorialSave().SaveTutor();
    End();
}

void StageGuide::Enter(int index) {
    current_ = index;
    pressed_ = false;
    // Stepping past the last step ends the guide, so callers can pass current_ + 1 without
    // checking.
    if (Over()) {
        End();
        return;
    }
    const GuideStep& s = steps[static_cast<size_t>(index)];
    // Beams already standing when the step begins are remembered, so CheckBeams won't take them
    // back. opened_ is not cleared: nodes of earlier steps stay open.
    standing_.clear();
    for (BridgeBeam* b : Placed()) standing_.emplace_back(b);
    for (Vec2 n : s.nodes) opened_.push_back(n);
    for (const StageBeam& b : s.draw) {
        opened_.push_back(b.from);
        opened_.push_back(b.to);
    }
    // A step that draws or names nodes opens just the collected ones, and a free building step
    // opens them all. Other steps leave the nodes as the step before set them.
    if (s.until == GuideStep::Until::Draw || !s.nodes.empty())
        LockNodes(opened_, false);
    else if (s.until == GuideStep::Until::Beams)
        LockNodes({}, true);
    if (text) text->text = Tr(s.text);
    if (counter)
        counter->text = Tr("Step") + " " + std::to_string(index + 1) + " / " + std::to_string(steps.size());
    if (note) note->text.clear();
    ShowObject(nextButton, s.until == GuideStep::Until::Next);
    ShowObject(root, true);
    Place();
}

void StageGuide::End() {
    current_ = static_cast<int>(steps.size());
    LockNodes({}, true);
    if (blocks) blocks->ClearBlocking();
    ShowObject(root, false);
}

void StageGuide::LockNodes(const std::vector<Vec2>& open, bool all) {
    for (SnapPoint* sp : FindObjectsOfType<SnapPoint>(true)) {
        GameObject* go = sp->gameObject;
        if (!go->CompareTag("NonSnap") && !go->CompareTag("Anchor")) continue;
        auto* tap = go->GetComponent<SphereCollider>();
        if (!tap) continue;
        // With all set, every node handled here is switched on and the list makes no difference;
        // otherwise a node needs a listed point within 0.1 on both axes. Snap points with other
        // tags keep their state.
        bool on = all;
        for (Vec2 p : open) on = on || Near(p, Flat(go));
        tap->SetEnabled(on);
    }
}

std::vector<BridgeBeam*> StageGuide::Placed() const {
    std::vector<BridgeBeam*> placed;
    if (!setup || !setup->bridgeBeams) return placed;
    for (BridgeBeam* b : setup->bridgeBeams->GetComponentsInChildren<BridgeBeam>(true))
        if (b->BeamState == 1 && b->PointStart() && b->PointEnd()) placed.push_back(b);
    return placed;
}

void StageGuide::CheckBeams() {
    const GuideStep& s = steps[static_cast<size_t>(current_)];
    if (!setup || !setup->bridgeBeams) return;
    const std::vector<BridgeBeam*> placed = Placed();
    // The count takes in beams from before this step: with s.beams at 3 and one standing, two more
    // are needed.
    if (s.until == GuideStep::Until::Beams) {
        if (static_cast<int>(placed.size()) >= s.beams) Enter(current_ + 1);
        return;
    }
    // Beams of this step and the earlier ones may stand; any other is taken back.
    bool wrong = false;
    std::vector<bool> have(s.draw.size(), false);
    for (BridgeBeam* b : placed) {
        const Vec2 a = Flat(b->PointStart()), e = Flat(b->PointEnd());
        bool known = false;
        // A fitting beam counts whenever it was placed, so a step whose beams already stand passes
        // at once. With two beams to draw and one placed, have is {true, false} and the step goes
        // on.
        for (size_t i = 0; i < s.draw.size(); ++i)
            if (Joins(s.draw[i], a, e)) have[i] = known = true;
        for (int k = 0; k < current_ && !known; ++k)
            for (const StageBeam& d : steps[static_cast<size_t>(k)].draw) known = known || Joins(d, a, e);
        for (const Ref<BridgeBeam>& kept : standing_) known = known || kept.get() == b;
        wrong = wrong || !known;
    }
    if (wrong && Operations::commandsNum() == 0) {
        // Nothing to take back with (a bridge put up without history): it stays.
        for (BridgeBeam* b : placed) standing_.emplace_back(b);
    } else if (wrong) {
        // The wrong beam is the one just placed: the last step of the history.
        Operations::Undo();
        if (note) note->text = Tr("Not that one: draw the beam the arrow shows.");
        // Seconds the note stays up; Update counts them down. The return leaves the check for
        // completion to the next frame, when the placed beams are read afresh.
        noteLeft_ = 3;
        return;
    }
    if (std::all_of(have.begin(), have.end(), [](bool h) { return h; })) Enter(current_ + 1);
}

void StageGuide::PointAt(Vec2 f, bool below) {
    auto* rt = arrow ? arrow->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    arrow->SetActive(true);
    rt->anchorMin = rt->anchorMax = f;
    rt->pivot = {0.5f, below ? 1.0f : 0.0f};
    // The offset swings between 1 and 11, so the arrow bobs without touching the point. Below the
    // point it hangs by its top edge and points up; above, it stands on its bottom edge and points
    // down.
    const float lift = 6 + 5 * std::sin(bob_ * 5);
    rt->anchoredPosition = {0, below ? -lift : lift};
    if (auto* t = arrow->GetComponent<Text>()) t->text = below ? "\u25B2" : "\u25BC";
}

void StageGuide::Place() {
    if (!blocks || current_ < 0 || Over()) return;
    const GuideStep& s = steps[static_cast<size_t>(current_)];
    // At least 1, as the screen rectangles are divided by these.
    const float W = static_cast<float>(std::max(Screen::width, 1)),
                H = static_cast<float>(std::max(Screen::height, 1));
    ShowObject(marker, false);
    float cardAt = 0.5f;  // the card's height on the screen (a fraction)
    // The stage between the interface bars: where beams are drawn.
    float top = 0.8f, bottom = 0.12f;
    // The lowest active bar sets the top and the first sliding row the bottom. A bar whose lower
    // edge is at 0.7 of the height brings top down from 0.8 to 0.7; one at 0.85 changes nothing.
    if (layout) {
        for (RectTransform* band : {layout->title.get(), layout->buildBar.get(), layout->cost.get()})
            if (band && band->gameObject->ActiveInHierarchy()) top = std::min(top, band->ScreenRect().y / H);
        if (!layout->slidingRows.empty() && layout->slidingRows[0]) {
            Rect r = layout->slidingRows[0]->ScreenRect();
            bottom = std::max(bottom, (r.y + r.height) / H);
        }
    }
    switch (s.until) {
        case GuideStep::Until::Next:
            blocks->CoverAll();
            ShowObject(arrow, false);
            break;
        case GuideStep::Until::Control: {
            Button* b = FindButton(s.control);
            // While the control can't be pressed the whole screen is covered. Place runs each
            // frame, so the opening appears as soon as the button is usable.
            if (!b || !b->gameObject->ActiveInHierarchy() || !b->IsInteractable()) {
                blocks->CoverAll();
                ShowObject(arrow, false);
                break;
            }
            Rect r = b->gameObject->GetComponent<RectTransform>()->ScreenRect();
            const float pad = 6;
            Rect f{(r.x - pad) / W, (r.y - pad) / H, (r.width + 2 * pad) / W, (r.height + 2 * pad) / H};
            blocks->OpenOnly(f);
            // A button in the upper half gets the arrow below it and the card at 0.42; one in the
            // lower half gets the arrow above it and the card at 0.62.
            const bool high = f.y + f.height / 2 > 0.5f;
            PointAt({f.x + f.width / 2, high ? f.y : f.y + f.height}, high);
            cardAt = high ? 0.42f : 0.62f;
            break;
        }
        case GuideStep::Until::Draw:
        case GuideStep::Until::Beams: {
            blocks->OpenOnly({0, bottom, 1, std::max(top - bottom, 0.0f)});
            Camera* cam = Camera::Main();
            // The card goes beside the points of the step, on the side with more room.
            float lo = 0.5f, hi = 0.5f;
            if (cam) {
                std::vector<Vec2> points;
                for (const StageBeam& d : s.draw) points.insert(points.end(), {d.from, d.to});
                if (s.point) points.push_back(*s.point);
                if (!points.empty()) lo = 1, hi = 0;
                for (Vec2 p : points) {
                    const float y = cam->WorldToViewportPoint({p.x, p.y, 0}).y;
                    lo = std::min(lo, y - 0.06f);
                    hi = std::max(hi, y + 0.1f);
                }
            }
            // Example: with top 0.8, bottom 0.12 and one point at 0.3, lo is 0.24 and hi 0.4. That
            // leaves 0.4 above and 0.12 below, so the card goes to 0.6.
            cardAt = top - hi >= lo - bottom ? (top + hi) / 2 : (lo + bottom) / 2;
            std::optional<StageBeam> next;
            if (s.until == GuideStep::Until::Draw && setup && setup->bridgeBeams) {
                // The first beam of the list not yet placed is the one shown, whatever order the
                // player draws in.
                for (const StageBeam& d : s.draw) {
                    bool there = false;
                    for (BridgeBeam* b : setup->bridgeBeams->GetComponentsInChildren<BridgeBeam>(true))
                        if (b->BeamState == 1 && b->PointStart() && b->PointEnd() &&
                            Joins(d, Flat(b->PointStart()), Flat(b->PointEnd())))
                            there = true;
                    if (!there) {
                        next = d;
                        break;
                    }
                }
            }
            // The arrow marks where the next beam starts and the marker where it ends. With no
            // beam left to show, the arrow falls back to the step's own point, if it has one.
            if (cam && (next || s.point)) {
                const Vec2 from = next ? next->from : *s.point;
                Vec3 v = cam->WorldToViewportPoint({from.x, from.y, 0});
                PointAt({v.x, v.y}, false);
                if (next && marker) {
                    Vec3 e = cam->WorldToViewportPoint({next->to.x, next->to.y, 0});
                    auto* rt = marker->GetComponent<RectTransform>();
                    rt->anchorMin = rt->anchorMax = {e.x, e.y};
                    rt->anchoredPosition = {0, 0};
                    marker->SetActive(true);
                }
            } else {
                ShowObject(arrow, false);
            }
            break;
        }
    }
    if (auto* rt = card ? card->GetComponent<RectTransform>() : nullptr) {
        rt->anchorMin = rt->anchorMax = {0.5f, cardAt};
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = {0, 0};
    }
}

void StageGuide::Update() {
    if (current_ < 0 || Over()) return;
    bob_ += Time::deltaTime;
    // Subtracts only while time is left, so the note is cleared once, on the frame the countdown
    // reaches 0.
    if (noteLeft_ > 0 && (noteLeft_ -= Time::deltaTime) <= 0 && note) note->text.clear();
    const GuideStep& s = steps[static_cast<size_t>(current_)];
    if (s.until == GuideStep::Until::Control && pressed_) {
        Enter(current_ + 1);
    } else if (s.until == GuideStep::Until::Draw || s.until == GuideStep::Until::Beams) {
        CheckBeams();
    }
    // Enter may just have ended the guide; Place then returns without showing anything again.
    Place();
}

}  // namespace sw
