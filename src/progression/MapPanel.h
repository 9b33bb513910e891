#pragma once
// One map's panel of eight stage buttons and the locks on them. A button is open only while
// every lock on it is open: the stage exists, its progress lock (a star on the stage before
// it), and on map 1 the tutorial lock; the map's star lock covers the whole panel while the
// stars over all stages are below the map's minimum. Locks are worked out when they start
// (a panel made after a new star shows it).

#include <array>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace sw {

class Text;
class Image;
class Button;
struct Sprite;

inline constexpr Color kPassedColor{0.78431374f, 1, 0.3137255f, 1};
inline constexpr Color kUnpassedColor{0.7019608f, 0.9254902f, 1, 1};

class ButtonColor : public Component {
  public:
    std::string NumberMap;               // the map number as text, e.g. "12"
    std::array<std::string, 8> MapKode;  // MapKodeA .. MapKodeH
    Ref<GameObject> Star1, Star2, Star3;
    int CurrentStar = 0;
    Ref<GameObject> Preview;
    std::array<std::shared_ptr<Sprite>, 8> PreviewSprite;  // PreviewSpriteA .. H
    bool DoubleDigitMap = false;

    void Awake() override;
    void UpdateStar();
};

// What the locks on one stage button have decided; the button takes clicks only while all
// are open, and its label is dimmed while it does not.
class StageButtonState : public Component {
  public:
    Ref<Button> button;
    Ref<Text> label;
    Ref<GameObject> lockIcon;  // shown while a lock is shut
    bool available = true;
    bool progressOpen = true;
    bool tutorialOpen = true;
    bool Open() const { return available && progressOpen && tutorialOpen; }
    void Apply();
    static StageButtonState* Of(GameObject* go);
};

class ColorButtonMap : public Component {
  public:
    std::string MapTitle;
    Ref<ButtonColor> ParentMap;
    std::string ThisCodeMap;  // the letter
    Ref<Image> image;

    void Start() override;
};

// The progress lock of one stage button: open once the stage before it holds a star.
class InteractableButton : public Component {
  public:
    Ref<ButtonColor> BaseButton;
    int Kode = 0;           // which stage this button is, 0..7 for A..H
    std::string KodeOnlyA;  // the key that opens stage A of this map (empty: none, always open)
    std::string KodeMap;    // the key consulted

    void Start() override;
};

// The star lock of a map panel (its own object, covering the panel while shown).
class LockControl : public Component {
  public:
    int TotalStar = 0;
    int minimumStar = 0;
    Ref<Text> InputText;
    Ref<Text> MinimumText;

    void Start() override;
};

// Map 1's stages B to H wait for the first stage ("Tutorial"): their lock icons are child 1
// of each button object.
class LockTutorial : public Component {
  public:
    std::array<Ref<GameObject>, 7> Map;  // MapB .. MapH
    void Start() override;
};

class LockTutorial2 : public Component {
  public:
    std::array<Ref<GameObject>, 7> lockObject;  // lockObject2 .. lockObject8
    std::array<Ref<Button>, 7> lockButton;      // lockButtonB .. lockButtonH
    void Start() override;
};

}  // namespace sw
