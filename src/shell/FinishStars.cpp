#include "shell/FinishStars.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "outcome/RunOutcome.h"
#include "shell/HudArt.h"

namespace sw {

namespace {

constexpr int kSparks = 6;
constexpr float kPop = 0.22f;  // the slot's bounce after its star lands

float EaseInOut(float t) {
    t = Mathf::Clamp01(t);
    return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
}

float EaseOut(float t) {
    t = Mathf::Clamp01(t);
    return 1 - (1 - t) * (1 - t);
}

Vec2 Centre(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

GameObject* Piece(const char* name, GameObject* layer, std::shared_ptr<Sprite> sprite, Color c) {
    GameObject* go = GameObject::Create(name, &layer->transform);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    auto* img = go->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = c;
    img->raycastTarget = false;
    go->SetActive(false);
    return go;
}

void SetAlpha(GameObject* go, float a) {
    if (auto* img = go ? go->GetComponent<Image>() : nullptr) img->color.a = a;
}

}  // namespace

void FinishStars::MakeFlyers() {
    if (flyers_[0].star || !Layer) return;
    for (Flyer& f : flyers_) {
        // The ring first, so the star flies over its own flash.
        // A ring that spreads from the slot (the rounded outline with corners of half its size).
        f.ring = Piece("Flash", Layer, HudArt::RoundedEdge(), HudArt::kStar);
        f.ring->GetComponent<Image>()->type = Image::Type::Sliced;
        for (int k = 0; k < kSparks; ++k)
            f.sparks.emplace_back(Piece("Spark", Layer, HudArt::Star(), Color(1, 0.95f, 0.7f, 1)));
        f.star = Piece("FlyingStar", Layer, HudArt::Star(), HudArt::kStar);
    }
}

void FinishStars::OnEnable() {
    MakeFlyers();
    Restore();
    earned_ = landed_ = 0;
    t_ = 0;
    for (int i = 0; i < 3; ++i)
        if (Slots[i] && Slots[i]->gameObject->ActiveSelf()) slotOf_[static_cast<size_t>(earned_++)] = i;
    // Once per finish: the panel shown again over the same result (back from the map browser)
    // has its stars in place already.
    const double result = CurrentRunResultTime();
    playing_ = earned_ > 0 && flyers_[0].star && result != flownFor_;
    flownFor_ = result;
    if (!playing_) {
        landed_ = earned_;
        return;
    }
    // The earned slots stay empty until their star arrives.
    for (int k = 0; k < earned_; ++k) SetAlpha(Slots[slotOf_[k]]->gameObject, 0);
    Show(0);
}

void FinishStars::OnDisable() {
    Restore();
    playing_ = false;
}

void FinishStars::Restore() {
    for (const Ref<Image>& s : Slots)
        if (s) {
            s->color.a = 1;
            s->gameObject->transform.SetLocalScale(Vec3::One());
        }
    for (Flyer& f : flyers_) {
        if (f.star) f.star->SetActive(false);
        if (f.ring) f.ring->SetActive(false);
        for (const Ref<GameObject>& s : f.sparks)
            if (s) s->SetActive(false);
    }
}

void FinishStars::Skip() {
    if (!playing_) return;
    const float end = (earned_ - 1) * kStagger + kFlight + std::max(kSparkle, kPop);
    Show(end);
    t_ = end;
}

void FinishStars::Update() {
    if (!playing_) return;
    bool pressed = Input::GetMouseButtonDown(0);
    for (int i = 0; i < Input::TouchCount(); ++i) pressed |= Input::GetTouch(i).phase == TouchPhase::Began;
    if (pressed) return Skip();
    // Real time: the finish may come in slow motion, and the panel shows the same either way.
    t_ += Time::unscaledDeltaTime;
    Show(t_);
}

Vec2 FinishStars::ToLocal(Vec2 screen) const {
    const UiSpace space = RectTransform::SpaceOf(Layer);
    if (space.scale.x == 0 || space.scale.y == 0) return {};
    return {(screen.x - space.offset.x) / space.scale.x - space.rect.x,
            (screen.y - space.offset.y) / space.scale.y - space.rect.y};
}

Vec2 FinishStars::SlotCentre(int i) const {
    const Image* s = Slots[static_cast<size_t>(i)];
    const auto* rt = s ? s->GetComponent<RectTransform>() : nullptr;
    return rt ? ToLocal(Centre(rt->ScreenRect())) : Vec2{};
}

Vec2 FinishStars::StartPoint() const {
    Vec2 p = MainCameraScreenPoint(From);
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    // A finish out of view (or behind the camera) starts from the nearest edge of the window.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) p = {w / 2, 0};
    return ToLocal({Mathf::Clamp(p.x, 0, w), Mathf::Clamp(p.y, 0, h)});
}

void FinishStars::PlaceAt(GameObject* go, Vec2 local, float size) {
    if (auto* rt = go->GetComponent<RectTransform>()) {
        rt->anchoredPosition = local;
        rt->sizeDelta = {size, size};
    }
}

void FinishStars::Land(int k, Vec2 to, float size) {
    GameObject* star = flyers_[static_cast<size_t>(k)].star;
    // Where the star itself came to rest, read back from its own rectangle.
    PlaceAt(star, to, size);
    star->transform.SetLocalScale(Vec3::One());
    landedAt_[static_cast<size_t>(k)] = Centre(star->GetComponent<RectTransform>()->ScreenRect());
    star->SetActive(false);
    SetAlpha(Slots[slotOf_[static_cast<size_t>(k)]]->gameObject, 1);
    ++landed_;
}

void FinishStars::Show(float t) {
    const Vec2 from = StartPoint();
    bool busy = false;
    for (int k = 0; k < earned_; ++k) {
        Flyer& f = flyers_[static_cast<size_t>(k)];
        const int slotIndex = slotOf_[static_cast<size_t>(k)];
        GameObject* slot = Slots[static_cast<size_t>(slotIndex)]->gameObject;
        const float size = slot->GetComponent<RectTransform>()->sizeDelta.x;
        const Vec2 to = SlotCentre(slotIndex);
        const float local = t - k * kStagger;
        if (local < kFlight) {
            busy = true;
            f.star->SetActive(local >= 0);
            if (local < 0) continue;
            const float u = local / kFlight, e = EaseInOut(u);
            // An arc that rises above the straight line, growing from small to a little over
            // the slot's size and turning once about its upright axis on the way.
            const Vec2 straight = from + (to - from) * e;
            const float lift = std::sin(e * kPi) * std::max(60.0f, (to - from).Length() * 0.25f);
            f.star->transform.SetLocalScale({std::fabs(std::cos(e * kPi * 2)) * 0.8f + 0.2f, 1, 1});
            PlaceAt(f.star, {straight.x - lift * 0.35f, straight.y + lift},
                    size * (0.45f + 0.75f * std::sin(e * kPi * 0.5f) + 0.2f * std::sin(e * kPi)));
            continue;
        }
        if (landed_ <= k) Land(k, to, size);
        // The landing: the slot bounces, a flash spreads and sparks fly out and fade.
        const float after = local - kFlight;
        const float pop = after < kPop ? 1 + 0.35f * std::sin(Mathf::Clamp01(after / kPop) * kPi) : 1;
        slot->transform.SetLocalScale({pop, pop, 1});
        const bool sparkling = after < kSparkle;
        busy |= after < std::max(kSparkle, kPop);
        f.ring->SetActive(sparkling);
        const float s = EaseOut(after / kSparkle);
        if (sparkling) {
            const float ring = size * (0.7f + 1.1f * s);
            PlaceAt(f.ring, to, ring);
            f.ring->GetComponent<Image>()->pixelsPerUnitMultiplier = HudArt::Slice(ring / 2);
            SetAlpha(f.ring, 0.9f * (1 - s));
        }
        for (int j = 0; j < kSparks; ++j) {
            GameObject* spark = f.sparks[static_cast<size_t>(j)];
            spark->SetActive(sparkling);
            if (!sparkling) continue;
            const float a = (j + 0.5f * k) * 2 * kPi / kSparks;
            const float r = size * (0.35f + 0.75f * s);
            PlaceAt(spark, to + Vec2{std::cos(a), std::sin(a)} * r, size * 0.28f * (1 - s * 0.7f));
            SetAlpha(spark, 1 - s);
        }
    }
    playing_ = busy;
}

}  // namespace sw
