#pragma once
// Builders for the stage interface, so every panel and button has the same look: rounded
// panels with a light edge, buttons with an icon (a glyph or a picture) and a label, small level
// pips. Positions are canvas units; see RectTransform for anchors and pivots.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Font.h"
#include "shell/Localization.h"

namespace sw {

class Button;
class Image;
class Text;
struct Sprite;

namespace HudKit {

GameObject* Node(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size);
// Fills its parent, less `inset` on every side.
GameObject* Fill(const std::string& name, Transform* parent, float inset = 0);
// A root canvas sized by the interface layout (constant pixel size, scale set by HudLayout).
GameObject* CanvasRoot(const std::string& name, int sortingOrder);

// A rounded panel (sliced image) with an optional edge line drawn over it.
Image* Panel(GameObject* go, Color color, float radius = 14, bool edge = true);
// A translated text (what Tr gives) follows the language from then on.
Text* Label(GameObject* go, const Phrase& text, int size, Color color, TextAnchor align, bool bold = false);

struct ButtonParts {
    GameObject* go = nullptr;
    Button* button = nullptr;
    Image* face = nullptr;
    Text* icon = nullptr;      // a glyph icon, or null
    Image* picture = nullptr;  // a picture icon, or null
    Text* label = nullptr;
};

struct ButtonLook {
    Color face{0.2f, 0.29f, 0.43f, 1};
    std::string glyph;                // icon as text (a DejaVu glyph), or
    std::shared_ptr<Sprite> picture;  // icon as a picture
    Phrase label;                     // Tr("...") follows the language
    int labelSize = 13;
    int iconSize = 24;
    bool wide = false;  // icon left of the label instead of above it
};

// A button of `size` at the given place; `onClick` runs on a click.
ButtonParts MakeButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pivot, Vec2 pos,
                       Vec2 size, const ButtonLook& look, std::function<void()> onClick);

// Three level pips under a button's icon: child 0, 1, 2 are the "on" pips (0 always shown).
GameObject* Pips(const std::string& name, Transform* parent, Vec2 pos);

}  // namespace HudKit
}  // namespace sw
