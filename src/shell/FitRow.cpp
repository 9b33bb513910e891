/*
 * Sizes a row of buttons to their texts and places them side by side, or gives a grid one common
 * width. Update calls Fit each frame; Fit compares the texts with those it last laid out and does
 * the work only when they differ, and then the interface layout runs again.
 */
#include "shell/FitRow.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/HudLayout.h"

namespace sw {

bool FitRow::Fit() {
    std::vector<std::string> texts;
    for (const Item& i : items) {
        texts.push_back(i.label ? i.label->text : "");
        texts.push_back(i.second ? i.second->text : "");
    }
    // Only texts are compared, so changing gap, edge or minWidth alone does not refit a row
    // already laid out.
    if (texts == texts_) return false;
    texts_ = texts;
    // Each button's width first: a centred row needs the whole row's.
    std::vector<float> widths;
    float total = 0;
    for (const Item& i : items) {
        // A wide button's icon takes a square of its height (and a little air) left of the label.
        const float h = i.button ? i.button->sizeDelta.y : 0, iconSpace = wide && i.icon ? h + 4 : 0;
        float text = i.label ? std::ceil(i.label->PreferredSize().x) : 0;
        if (i.second) text = std::max(text, std::ceil(i.second->PreferredSize().x));
        // With the default labelPad of 7, a text 50 wide needs 50 + 14 = 64; beside an icon on a
        // button 30 high it needs 50 + 34 + 7 = 91.
        widths.push_back(std::max(minWidth, text + iconSpace + (iconSpace > 0 ? labelPad : 2 * labelPad)));
        total += widths.back() + (widths.size() > 1 ? gap : 0);
    }
    if (align == Align::Grid) {
        const float w = widths.empty() ? minWidth : *std::max_element(widths.begin(), widths.end());
        for (const Item& i : items) {
            if (i.button) i.button->sizeDelta.x = w;
            for (const Ref<Text>& t : {i.label, i.second})
                if (t) t->GetRectTransform()->sizeDelta.x = w - 2 * labelPad;
        }
        return true;
    }
    const float side = align == Align::Right ? 1.0f : align == Align::Centre ? 0.5f : 0.0f;
    float x = align == Align::Centre ? -total / 2 : edge;
    for (size_t k = 0; k < items.size(); ++k) {
        const Item& i = items[k];
        if (!i.button) continue;
        const float w = widths[k], h = i.button->sizeDelta.y, iconSpace = wide && i.icon ? h + 4 : 0;
        i.button->anchorMin.x = i.button->anchorMax.x = side;
        i.button->pivot.x = align == Align::Right ? 1.0f : 0.0f;
        // From the right, x counts leftwards, so the first item ends up rightmost.
        i.button->anchoredPosition.x = align == Align::Right ? -x : x;
        i.button->sizeDelta.x = w;
        if (RectTransform* label = i.label ? i.label->GetRectTransform() : nullptr) {
            label->sizeDelta.x = iconSpace > 0 ? w - iconSpace - labelPad : w - 2 * labelPad;
            // The label fills the space between icon and right padding: for the 91 wide button its
            // centre moves (34 - 7) / 2 = 13.5 to the right.
            label->anchoredPosition.x = iconSpace > 0 ? (iconSpace - labelPad) / 2 : 0;
        }
        if (i.icon) {
            if (iconSpace > 0)
                i.icon->anchoredPosition.x = -w / 2 + h / 2 + 4;
            else
                i.icon->sizeDelta.x = w;
        }
        x += w + gap;
    }
    if (panel && align == Align::Left) panel->sizeDelta.x = total + 2 * edge;
    if (panel && align == Align::Centre) {
        // The built width is remembered once, so the panel can shrink back to it when shorter
        // texts follow longer ones.
        if (panelWidth_ < 0) panelWidth_ = panel->sizeDelta.x;
        panel->sizeDelta.x = std::max(panelWidth_, total + 2 * edge);
    }
    return true;
}

void FitRow::Update() {
    if (Fit() && layout) layout->Relayout();
}

}  // namespace sw
