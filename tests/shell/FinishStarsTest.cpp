// The finish panel's stars: they fly in from the scene after a pass and land in the panel's
// slots, one slot per star earned; the flight never holds up the panel's buttons or changes what
// is saved.

#include <gtest/gtest.h>

#include <cmath>

#include "HudPlayer.h"
#include "Session.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "shell/FinishStars.h"

namespace sw {
namespace {

using test::HintOf;
using test::Session;

BridgePlan ParOf(const std::string& code) {
    std::string error;
    auto stage = LoadStage(code, error);
    return stage ? stage->parBridge : BridgePlan{};
}

// The stage's hint (or par bridge) built by hand and driven to the finish; the panel has just
// opened.
FinishStars* PassWithTheHint(Session& s, test::HudPlayer& p, const std::string& code, bool par = false) {
    EXPECT_TRUE(s.Open(code));
    p.Build(par ? ParOf(code) : HintOf(code));
    p.TestBridge();
    EXPECT_TRUE(p.WaitFor([&] { return p.Shown("FinishPanel"); }, 60)) << "no finish panel";
    return ComponentOf<FinishStars>(test::FindAny("FinishPanel"));
}

float SlotAlpha(const std::string& name) {
    GameObject* stars = test::FindAny("FinishPanel")->transform.Find("Stars")->gameObject;
    return stars->transform.Find(name)->gameObject->GetComponent<Image>()->color.a;
}

Vec2 SlotCentre(const std::string& name) {
    GameObject* stars = test::FindAny("FinishPanel")->transform.Find("Stars")->gameObject;
    Rect r = test::ScreenRectOf(stars->transform.Find(name)->gameObject);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

struct Pass {
    const char* code;
    bool par;   // the par bridge instead of the hint
    int stars;  // what that bridge earns there
};
void PrintTo(const Pass& p, std::ostream* os) {
    *os << p.code << (p.par ? " par" : " hint");
}

class StarFlight : public testing::TestWithParam<Pass> {};

TEST_P(StarFlight, TheEarnedStarsLandInTheirSlots) {
    Session s;
    test::HudPlayer p(s);
    const std::string code = GetParam().code;
    FinishStars* flight = PassWithTheHint(s, p, code, GetParam().par);
    ASSERT_NE(flight, nullptr);
    const int stars = static_cast<int>(p.Setup()->TotalStar);
    ASSERT_EQ(stars, GetParam().stars) << "the bridge no longer earns the stars this case is for";
    // Saved as soon as the panel opens, before any star has landed.
    EXPECT_EQ(PlayerPrefs::GetInt(code, 0), stars);
    EXPECT_TRUE(flight->Flying());
    EXPECT_EQ(flight->Earned(), stars);
    EXPECT_EQ(flight->Landed(), 0);
    EXPECT_EQ(SlotAlpha("Star1"), 0) << "a slot fills only when its star arrives";

    // One after another: the first has landed while the last is still on its way.
    if (stars > 1) {
        ASSERT_TRUE(p.WaitFor([&] { return flight->Landed() >= 1; }, 2));
        EXPECT_LT(flight->Landed(), stars);
        EXPECT_EQ(SlotAlpha("Star1"), 1);
        EXPECT_EQ(SlotAlpha("Star" + std::to_string(stars)), 0);
    }
    ASSERT_TRUE(p.WaitFor([&] { return !flight->Flying(); }, 2)) << "the flight never ends";
    EXPECT_EQ(flight->Landed(), stars);
    for (int i = 0; i < stars; ++i) {
        const std::string slot = "Star" + std::to_string(i + 1);
        EXPECT_TRUE(p.Shown(slot));
        EXPECT_EQ(SlotAlpha(slot), 1);
        const Vec2 at = flight->LandedAt(i), want = SlotCentre(slot);
        EXPECT_NEAR(at.x, want.x, 1) << slot;
        EXPECT_NEAR(at.y, want.y, 1) << slot;
    }
    for (int i = stars; i < 3; ++i) EXPECT_FALSE(p.Shown("Star" + std::to_string(i + 1)));
    EXPECT_EQ(PlayerPrefs::GetInt(code, 0), stars);
}

INSTANTIATE_TEST_SUITE_P(Stages, StarFlight, testing::Values(Pass{"1A", false, 2}, Pass{"1B", true, 3}),
                         [](const auto& info) {
                             return std::string(info.param.code) + (info.param.par ? "par" : "hint");
                         });

// A press on the panel's buttons during the flight does what it says at once.
TEST(StarFlight, TheButtonsWorkDuringTheFlight) {
    Session s;
    test::HudPlayer p(s);
    FinishStars* flight = PassWithTheHint(s, p, "1A");
    ASSERT_NE(flight, nullptr);
    ASSERT_TRUE(flight->Flying());
    const int stars = static_cast<int>(p.Setup()->TotalStar);
    ASSERT_TRUE(p.Press("FinishBack"));
    EXPECT_FALSE(p.Shown("FinishPanel"));
    ASSERT_TRUE(p.WaitFor([&] { return !p.Setup()->OnOff2; }, 2)) << "not back to building";
    EXPECT_FALSE(flight->Flying());
    // Nothing of the flight is left on the (hidden) panel's slots.
    EXPECT_EQ(SlotAlpha("Star1"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("1A", 0), stars);
}

// Back from the map browser the panel shows the stars in place: they flew for this finish.
TEST(StarFlight, TheStarsFlyOncePerFinish) {
    Session s;
    test::HudPlayer p(s);
    FinishStars* flight = PassWithTheHint(s, p, "1A");
    ASSERT_NE(flight, nullptr);
    ASSERT_TRUE(p.WaitFor([&] { return !flight->Flying(); }, 2));
    ASSERT_TRUE(p.Press("FinishMap"));
    s.Frames(2);
    ASSERT_TRUE(p.Press("MapClose"));
    ASSERT_TRUE(p.Shown("FinishPanel"));
    EXPECT_FALSE(flight->Flying());
    EXPECT_EQ(flight->Landed(), flight->Earned());
    EXPECT_EQ(SlotAlpha("Star1"), 1);
}

// A press anywhere lands every star at once.
TEST(StarFlight, APressLandsEveryStar) {
    Session s;
    test::HudPlayer p(s);
    FinishStars* flight = PassWithTheHint(s, p, "1A");
    ASSERT_NE(flight, nullptr);
    ASSERT_TRUE(flight->Flying());
    Rect face = test::ScreenRectOf(test::FindAny("FinishPanel"));
    Input::FeedMouseMove({face.x + 20, face.y + face.height / 2});
    p.Frame();
    Input::FeedMouseButton(0, true);
    p.Frame();
    Input::FeedMouseButton(0, false);
    EXPECT_FALSE(flight->Flying());
    EXPECT_EQ(flight->Landed(), flight->Earned());
    EXPECT_TRUE(p.Shown("FinishPanel"));
}

}  // namespace
}  // namespace sw
