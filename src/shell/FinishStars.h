#pragma once
// The finish panel's star flight: when the panel opens, each earned star flies from the finish
// in the scene into its slot on the panel, one after another, with a little spin and a sparkle
// as it lands; a slot fills only when its star arrives. It is only a look: which slots are
// earned is already decided (the score keeper shows them before the panel opens), and a press
// anywhere lands every star at once, so the panel's buttons never wait for it. They fly once per
// finish: the panel shown again over the same result shows them in place.

#include <array>
#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class Image;

class FinishStars : public Component {
  public:
    static constexpr float kFlight = 0.42f;   // one star's flight, seconds
    static constexpr float kStagger = 0.18f;  // between two stars' starts
    static constexpr float kSparkle = 0.3f;   // the burst after a landing

    std::array<Ref<Image>, 3> Slots;  // the earned-star images of the panel's three slots
    Ref<GameObject> Layer;            // drawn over the whole panel, filling it
    Vec3 From;                        // the scene point the stars rise from (the finish)

    // Stars that fly this time (the slots shown as earned when the panel opened).
    int Earned() const { return earned_; }
    int Landed() const { return landed_; }
    bool Flying() const { return playing_; }
    // Where star i came to rest, in screen pixels (bottom left origin); valid once it landed.
    Vec2 LandedAt(int i) const { return landedAt_[static_cast<size_t>(i)]; }
    // Lands every star now.
    void Skip();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct Flyer {
        Ref<GameObject> star, ring;
        std::vector<Ref<GameObject>> sparks;
    };
    void MakeFlyers();
    void Show(float t);
    void Land(int k, Vec2 to, float size);
    void Restore();
    // Positions on the layer (canvas units from its bottom left corner).
    Vec2 ToLocal(Vec2 screen) const;
    Vec2 SlotCentre(int i) const;
    Vec2 StartPoint() const;
    static void PlaceAt(GameObject* go, Vec2 local, float size);

    std::array<Flyer, 3> flyers_;
    std::array<Vec2, 3> landedAt_{};
    std::array<int, 3> slotOf_{};  // flyer -> slot
    int earned_ = 0, landed_ = 0;
    bool playing_ = false;
    double flownFor_ = -1;  // the result the stars last flew for
    float t_ = 0;
};

}  // namespace sw
