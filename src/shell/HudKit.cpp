/*
 * Builds interface objects in code: the node helpers create an object with its rectangle, and the
 * panel and label helpers add graphics to an object they are given. MakeButton combines them,
 * working out where icon and label go from the button's size and look, and returns pointers to the
 * parts so that callers can change them later. Decorative graphics have raycasts switched off,
 * which leaves a button's face as the target for clicks.
 */
#include "shell/HudKit.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/HudArt.h"
#include "shell/LocalizedText.h"

namespace sw::HudKit {

GameObject* Node(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    // With both anchors on one point, sizeDelta is the real size and doesn't follow the parent.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
}

GameObject* Fill(const std::string& name, Transform* parent, float inset) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0, 0};
    // The anchors span the parent, so sizeDelta is the difference from its size: an inset of 7
    // gives -14, 7 off each side.
    rt->sizeDelta = {-2 * inset, -2 * inset};
    return go;
}

GameObject* CanvasRoot(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    c->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    go->AddComponent<RectTransform>();
    return go;
}

Image* Panel(GameObject* go, Color color, float radius, bool edge) {
    auto* img = go->AddComponent<Image>();
    img->sprite = HudArt::Rounded();
    img->type = Image::Type::Sliced;
    img->pixelsPerUnitMultiplier = HudArt::Slice(radius);
    img->color = color;
    if (edge) {
        // The edge is a child that fills the panel, so it follows later size changes. It uses the
        // same multiplier as the face, which keeps the two corners aligned.
        GameObject* e = Fill("Edge", &go->transform);
        auto* line = e->AddComponent<Image>();
        line->sprite = HudArt::RoundedEdge();
        line->type = Image::Type::Sliced;
        line->pixelsPerUnitMultiplier = HudArt::Slice(radius);
        line->color = HudArt::kPanelEdge;
        line->raycastTarget = false;
    }
    return img;
}

Text* Label(GameObject* go, const Phrase& text, int size, Color color, TextAnchor align, bool bold) {
    auto* t = go->AddComponent<Text>();
    // The phrase goes through ShowPhrase rather than straight into the text field, so a translated
    // label can follow the language.
    ShowPhrase(t, text);
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    t->bold = bold;
    t->raycastTarget = false;
    return t;
}

ButtonParts MakeButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pivot, Vec2 pos,
                       Vec2 size, const ButtonLook& look, std::function<void()> onClick) {
    ButtonParts p;
    p.go = Node(name, parent, anchor, pivot, pos, size);
    // The radius is capped at a third of the height: a button 30 high gets 10, one of 36 or more
    // gets 12.
    p.face = Panel(p.go, look.face, std::min(12.0f, size.y / 3), false);
    p.button = p.go->AddComponent<Button>();
    p.button->colors.highlightedColor = {1.15f, 1.15f, 1.15f, 1};
    p.button->colors.pressedColor = {0.75f, 0.75f, 0.75f, 1};
    p.button->colors.disabledColor = {0.55f, 0.55f, 0.6f, 0.6f};
    // An empty callback adds no listener; the caller can still add one through the returned
    // button.
    if (onClick) p.button->onClick.AddListener(std::move(onClick));

    const bool hasIcon = !look.glyph.empty() || look.picture;
    const bool hasLabel = !look.label.empty();
    // Icon above the label (tall buttons) or left of it (wide ones); alone it is centred.
    Vec2 iconPos{0, 0}, iconBox{size.x, size.y};
    // Labels keep clear of the rounded edge, so a long translation that shrinks to fit still
    // has air around it.
    constexpr float pad = 7;
    Vec2 labelPos{0, 0}, labelBox{size.x - 2 * pad, size.y - pad};
    if (hasIcon && hasLabel) {
        // For 150 x 50 the icon box is 50 wide, centred at -46, and ends at -21. The label box is
        // 150 - 50 - 4 - 7 = 89 wide, centred at 23.5, so it runs from -21 to 68 and leaves 7
        // before the right edge.
        if (look.wide) {
            iconBox = {size.y, size.y};
            iconPos = {-size.x / 2 + size.y / 2 + 4, 0};
            labelBox = {size.x - size.y - 4 - pad, size.y - pad};
            labelPos = {(size.y + 4 - pad) / 2, 0};
        } else {
            // For a height of 100 the icon box runs from -14 to 48 and the label box from -45 to
            // -11, measured from the centre. The slight overlap is between boxes; the label's text
            // starts at the top of its own.
            iconBox = {size.x, size.y * 0.62f};
            iconPos = {0, size.y * 0.17f};
            labelBox = {size.x - 2 * pad, size.y * 0.34f};
            labelPos = {0, -size.y * 0.28f};
        }
    }
    // A glyph takes precedence when a picture is set too, so at most one of `icon` and `picture`
    // is non-null.
    if (!look.glyph.empty()) {
        p.icon = Label(Node("Icon", &p.go->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, iconPos, iconBox),
                       look.glyph, look.iconSize, HudArt::kText, TextAnchor::MiddleCenter, true);
        p.icon->wrap = false;
    } else if (look.picture) {
        // A square of 0.8 of the box's shorter side, so the picture keeps a margin within it.
        float side = std::min(iconBox.x, iconBox.y) * 0.8f;
        GameObject* pic = Node("Icon", &p.go->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, iconPos, {side, side});
        p.picture = pic->AddComponent<Image>();
        p.picture->sprite = look.picture;
        p.picture->preserveAspect = true;
        p.picture->raycastTarget = false;
    }
    if (hasLabel)
        p.label = Label(Node("Label", &p.go->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, labelPos, labelBox),
                        look.label, look.labelSize, HudArt::kText,
                        hasIcon && !look.wide ? TextAnchor::UpperCenter : TextAnchor::MiddleCenter, true);
    // Without label text `p.label` stays null, and callers have to check it as well.
    if (p.label) p.label->shrinkToFit = true;
    return p;
}

// Builds two rows in the same place: a dim one that stays, and the returned one, whose children
// can be hidden one by one to show a level.
GameObject* Pips(const std::string& name, Transform* parent, Vec2 pos) {
    GameObject* row = Node(name + "Off", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {30, 6});
    GameObject* on = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {30, 6});
    for (int i = 0; i < 3; ++i) {
        // Centres at -11, 0 and 11 with pips 8 wide leave gaps of 3 and fill the row's 30 exactly.
        Vec2 at{static_cast<float>(i - 1) * 11, 0};
        auto* off =
            Node("Pip", &row->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {8, 5})->AddComponent<Image>();
        off->color = {1, 1, 1, 0.25f};
        off->raycastTarget = false;
        auto* lit = Node("Pip" + std::to_string(i), &on->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {8, 5})
                        ->AddComponent<Image>();
        lit->color = HudArt::kAccent;
        lit->raycastTarget = false;
    }
    return on;
}

}  // namespace sw::HudKit
