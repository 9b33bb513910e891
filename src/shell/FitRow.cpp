#include "shell/FitRow.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/HudLayout.h"

namespace sw {

bool FitRow::Fit() {
    std::vector<std::string> texts;
    for (const Item& i : items) texts.push_back(i.label ? i.label->text : "");
    if (texts == texts_) return false;
    texts_ = texts;
    float x = edge;
    for (const Item& i : items) {
        if (!i.button) continue;
        // A wide button's icon takes a square of its height (and a little air) left of the label.
        const float h = i.button->sizeDelta.y, iconSpace = wide && i.icon ? h + 4 : 0;
        const float text = i.label ? std::ceil(i.label->PreferredSize().x) : 0;
        const float w = std::max(minWidth, text + iconSpace + (iconSpace > 0 ? labelPad : 2 * labelPad));
        const float side = fromRight ? 1.0f : 0.0f;
        i.button->anchorMin.x = i.button->anchorMax.x = side;
        i.button->pivot.x = side;
        i.button->anchoredPosition.x = fromRight ? -x : x;
        i.button->sizeDelta.x = w;
        if (RectTransform* label = i.label ? i.label->GetRectTransform() : nullptr) {
            label->sizeDelta.x = iconSpace > 0 ? w - iconSpace - labelPad : w - 2 * labelPad;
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
    if (panel && !fromRight) panel->sizeDelta.x = x - gap + edge;
    return true;
}

void FitRow::Update() {
    if (Fit() && layout) layout->Relayout();
}

}  // namespace sw
