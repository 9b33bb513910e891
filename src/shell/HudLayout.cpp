#include "shell/HudLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Hierarchy.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "presentation/MoveSlowly.h"

namespace sw {

namespace {

void Place(RectTransform* rt, Vec2 anchor, Vec2 pivot, Vec2 pos) {
    if (!rt) return;
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
}

float Width(const RectTransform* rt) {
    return rt ? rt->sizeDelta.x : 0;
}
float Height(const RectTransform* rt) {
    return rt ? rt->sizeDelta.y : 0;
}

}  // namespace

float HudLayout::ScaleFor(int width, int height) {
    if (width <= 0 || height <= 0) return 1;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float longSide = std::max(w, h), shortSide = std::min(w, h);
    // A near-square window would shrink the text below reading size; its layout takes the
    // portrait arrangement instead.
    return std::max(std::min(longSide / 960.0f, shortSide / 600.0f), shortSide / 720.0f);
}

void HudLayout::Start() {
    // The camera's swing slider joins the layout, so it sits above the run's controls at the
    // same scale.
    for (Canvas* c : FindObjectsOfType<Canvas>(true))
        if (c->gameObject->name == "CanvasCamera" && c->IsRoot()) {
            canvases.emplace_back(c);
            if (Transform* slider = c->transform->Find("SlideMove"))
                swing = slider->gameObject->GetComponent<RectTransform>();
        }
    Relayout();
}

void HudLayout::Update() {
    if (Screen::width != width_ || Screen::height != height_) Relayout();
}

void HudLayout::Relayout() {
    width_ = Screen::width;
    height_ = Screen::height;
    ++layouts_;
    const float s = ScaleFor(width_, height_);
    for (Canvas* c : canvases)
        if (c) {
            c->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
            c->scaleFactor = s;
        }
    size_ = {static_cast<float>(width_) / s, static_cast<float>(height_) / s};
    const float W = size_.x, H = size_.y, m = kMargin;

    // Along the top: title left, cost right, the building bar between them or below the title.
    Place(title, {0, 1}, {0, 1}, {m, -m});
    Place(cost, {1, 1}, {1, 1}, {-m, -m});
    const float topRow = std::max(Height(title), Height(cost));
    const float between = W - Width(title) - Width(cost) - 4 * m;
    float topUsed = topRow;
    if (buildBar) {
        if (Width(buildBar) <= between) {
            // Centred in the room between the two, so it never touches either.
            const float left = m + Width(title) + m, right = W - m - Width(cost) - m;
            Place(buildBar, {0, 1}, {0.5f, 1}, {(left + right) / 2, -m});
        } else {
            Place(buildBar, {0, 1}, {0, 1}, {m, -m - topRow - m});
            topUsed = topRow + m + Height(buildBar);
        }
    }
    Place(warning, {0.5f, 1}, {0.5f, 1}, {0, -m - topUsed - m});
    Place(shipNotice, {0.5f, 1}, {0.5f, 1}, {0, -m - topUsed - m});
    Place(toast, {0.5f, 1}, {0.5f, 1}, {0, -m - topUsed - m - (warning ? Height(warning) + m : 0)});

    // The material buttons wrap into rows below the strip; the raised panel shows all of them.
    int perRow = 1;
    float bw = 0, bh = 0;
    for (RectTransform* b : materialButtons)
        if (b) {
            bw = std::max(bw, Width(b));
            bh = std::max(bh, Height(b));
        }
    const float gap = 8;
    if (bw > 0) perRow = std::max(1, static_cast<int>((W - 2 * m + gap) / (bw + gap)));
    const int count = static_cast<int>(materialButtons.size());
    const int rows = count > 0 ? (count + perRow - 1) / perRow : 1;
    int row = 0, col = 0;
    const int inRow = std::min(count, perRow);
    for (RectTransform* b : materialButtons) {
        if (!b) continue;
        const int cols = row == rows - 1 ? count - row * perRow : inRow;
        const float rowWidth = static_cast<float>(cols) * bw + static_cast<float>(cols - 1) * gap;
        Place(b, {0.5f, 1}, {0.5f, 1},
              {-rowWidth / 2 + bw / 2 + static_cast<float>(col) * (bw + gap),
               -gap - static_cast<float>(row) * (bh + gap)});
        if (++col == perRow) {
            col = 0;
            ++row;
        }
    }
    const float materialsHeight = static_cast<float>(rows) * (bh + gap) + gap;
    drawer_ = std::max(materialsHeight, deleteRow ? Height(deleteRow) + 2 * gap : 0.0f);
    if (materialRow) {
        materialRow->anchorMin = {0, 1};
        materialRow->anchorMax = {1, 1};
        materialRow->pivot = {0.5f, 1};
        materialRow->anchoredPosition = {0, -kStrip};
        materialRow->sizeDelta = {0, materialsHeight};
    }
    if (deleteRow) Place(deleteRow, {0.5f, 1}, {0.5f, 1}, {0, -kStrip - gap});
    if (drawerBack) {
        drawerBack->anchorMin = {0, 1};
        drawerBack->anchorMax = {1, 1};
        drawerBack->pivot = {0.5f, 1};
        drawerBack->anchoredPosition = {0, 0};
        drawerBack->sizeDelta = {0, kStrip + drawer_ + 24};
    }
    // The panel's two places; a panel at rest goes to the new place of its side at once.
    if (raised) raised->anchoredPosition = {0, drawer_};
    if (lowered) lowered->anchoredPosition = {0, 0};
    MoveSlowly* slide = FindObjectOfType<MoveSlowly>(true);
    for (RectTransform* r : slidingRows) {
        if (!r) continue;
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 0};
        r->pivot = {0.5f, 0};
        r->sizeDelta = {0, kStrip};
        if (slide && !slide->Enabled() && slide->TargetCurrent)
            r->anchoredPosition = {0, MoveSlowly::SlidePosition(slide->TargetCurrent).y};
    }

    // The strip: Materials at the left, then delete (or, in its place, the drawer's close
    // button), the pan hint, and Play at the right end; the hint drops its words, then itself,
    // where the strip is too short.
    if (dragHint) {
        const float from = m + kChip + 6 + kDelete + m, to = W - m - kPlay - m;
        const bool words = to - from >= kDragHint, glyph = to - from >= 30;
        dragHint->sizeDelta = {words ? kDragHint : 30, 52};
        if (Transform* text = dragHint->transform->Find("Text")) ShowObject(text->gameObject, words);
        dragHint->transform->SetLocalScale(glyph ? Vec3{1, 1, 1} : Vec3{0, 0, 1});
    }

    // The run's controls, bottom centre, with the swing slider above them.
    Place(inRunBar, {0.5f, 0}, {0.5f, 0}, {0, m});
    if (cover && inRunBar) {
        Place(cover, {0.5f, 0}, {0.5f, 0}, {0, m});
        cover->sizeDelta = inRunBar->sizeDelta;
    }
    Place(swing, {0.5f, 0}, {0.5f, 0}, {0, m + Height(inRunBar) + 14});

    // Dialogs: centred, and smaller when the canvas is smaller than they are.
    for (RectTransform* d : dialogs) {
        if (!d) continue;
        Place(d, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
        const float fit =
            std::min({1.0f, (W - 2 * m) / std::max(Width(d), 1.0f), (H - 2 * m) / std::max(Height(d), 1.0f)});
        d->transform->SetLocalScale({fit, fit, 1});
    }
}

}  // namespace sw
