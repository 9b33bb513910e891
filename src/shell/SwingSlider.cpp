/*
 * Builds the swing slider out of interface nodes and keeps its look in step with its value.
 * BuildSwingSlider makes the strip with the Slider on it, then the track, marks, bar and handle,
 * and wires them into a SwingSliderLook on the same object. From then on LateUpdate reads the
 * slider and sets the bar, the handle's size and the strip's colour, keeping no state of its own.
 */
#include "shell/SwingSlider.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/HudArt.h"
#include "shell/HudKit.h"

namespace sw {

namespace {

constexpr Vec2 kStrip{340, 46};  // canvas units: 55 px high at 1280 x 720
constexpr float kTrack = 250;    // the handle's travel
constexpr float kHandle = 32;
constexpr Color kStripColor{0.08f, 0.11f, 0.17f, 0.78f};
constexpr Color kStripHover{0.12f, 0.17f, 0.26f, 0.88f};

// Adds a picture that does not take the pointer, so a press on it is left to the strip behind.
Image* Piece(GameObject* go, std::shared_ptr<Sprite> sprite, Color c) {
    auto* img = go->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = c;
    img->raycastTarget = false;
    return img;
}

}  // namespace

void SwingSliderLook::LateUpdate() {
    if (!slider) return;
    const float t = slider->NormalizedValue();
    if (fill) {
        // The bar runs between the middle and the handle, whichever is further left coming first:
        // 0.3 gives anchors 0.3 to 0.5, 0.8 gives 0.5 to 0.8, and 0.5 gives a bar of no width.
        fill->anchorMin = {std::min(0.5f, t), 0.5f};
        fill->anchorMax = {std::max(0.5f, t), 0.5f};
    }
    // A slider that is switched off does not count as held, so its handle keeps its size even
    // while pressed.
    const bool held = slider->IsPressed() && slider->IsInteractable();
    if (handle) {
        const float s = held ? 1.18f : 1;
        handle->transform->SetLocalScale({s, s, 1});
    }
    if (strip) strip->color = held || slider->IsHovered() ? kStripHover : kStripColor;
}

Slider* BuildSwingSlider(GameObject* canvas) {
    using namespace HudKit;
    GameObject* root = Node("SlideMove", &canvas->transform, {0.5f, 0}, {0.5f, 0}, {0, 56}, kStrip);
    Image* strip = Panel(root, kStripColor, kStrip.y / 2);
    // The strip must take the pointer, since the track, marks, bar and handle pieces are set not
    // to.
    strip->raycastTarget = true;
    auto* slider = root->AddComponent<Slider>();
    // The two ends: which way the camera turns.
    Label(Node("TurnLeft", &root->transform, {0, 0.5f}, {0.5f, 0.5f}, {22, 1}, {28, 28}), "\u21B6", 20,
          HudArt::kTextDim, TextAnchor::MiddleCenter, true);
    Label(Node("TurnRight", &root->transform, {1, 0.5f}, {0.5f, 0.5f}, {-22, 1}, {28, 28}), "\u21B7", 20,
          HudArt::kTextDim, TextAnchor::MiddleCenter, true);

    // As wide as the handle's travel. Marks and bar are anchored to it by fractions from 0 to 1,
    // so a normalized value falls on the same spot for both: 0.25 lies 62.5 units left of the
    // middle.
    GameObject* area =
        Node("Handle Slide Area", &root->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kTrack, kStrip.y});
    Panel(Node("Track", &area->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kTrack + 8, 8}),
          Color(1, 1, 1, 0.22f), 4, false)
        ->raycastTarget = false;
    // Marks at both ends of the range and a taller one at no swing.
    for (float at : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        // Comparing floats for equality is exact here, as the values come straight from the list
        // above.
        const bool middle = at == 0.5f, end = at == 0 || at == 1;
        GameObject* tick = Node("Mark", &area->transform, {at, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                {middle ? 3.0f : 2.0f, middle ? 26.0f
                                                       : end  ? 18.0f
                                                              : 10.0f});
        Piece(tick, nullptr, Color(1, 1, 1, middle ? 0.75f : 0.4f));
    }
    // Made with no width of its own; the width comes from the anchors that LateUpdate sets.
    GameObject* fill = Node("Swing", &area->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 8});
    Panel(fill, HudArt::kAccent, 4, false)->raycastTarget = false;

    GameObject* handle =
        Node("Handle", &area->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kHandle, kHandle});
    Piece(Node("Shadow", &handle->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -2}, {kHandle + 6, kHandle + 6}),
          HudArt::Circle(), Color(0, 0, 0, 0.35f));
    Image* face = Piece(Fill("Face", &handle->transform), HudArt::Circle(), Color::White());
    Piece(Node("Grip", &handle->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {12, 12}), HudArt::Circle(),
          HudArt::kButtonSelected);
    slider->handleRect = handle->GetComponent<RectTransform>();
    slider->targetGraphic = face;
    slider->colors.normalColor = Color::White();
    slider->colors.highlightedColor = Color(1, 0.9f, 0.6f, 1);
    slider->colors.pressedColor = HudArt::kAccent;
    // Sets the start value without calling the slider's listeners.
    slider->SetValueWithoutNotify(0.5f);

    auto* look = root->AddComponent<SwingSliderLook>();
    look->slider = slider;
    look->strip = strip;
    look->fill = fill->GetComponent<RectTransform>();
    look->handle = slider->handleRect;
    // Called once by hand so that bar, handle and strip already match the start value when the
    // slider is returned.
    look->LateUpdate();
    return slider;
}

}  // namespace sw
