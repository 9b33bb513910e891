// The player's own bridge of a stage: written to the data folder after every beam placed or
// removed, built again when the stage opens after a restart, a kill losing at most the beam being
// drawn; the stage's hint beams are not kept, and a kept file that cannot be read is set aside.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "GameSession.h"
#include "content/BridgeBuilder.h"
#include "content/BridgeFile.h"
#include "content/PlayerBridge.h"
#include "content/StageData.h"
#include "content/StageScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "shell/StageGuide.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"
#include "stage/Destroyer.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;

// The first `n` beams of 1A's own solution, drawn here by the player's hand.
BridgePlan FirstBeams(size_t n) {
    std::string error;
    BridgePlan plan = LoadStage("1A", error)->hintBridge;
    plan.fromHint = false;
    plan.beams.resize(std::min(n, plan.beams.size()));
    return plan;
}

std::vector<StageBeam> Standing() {
    return PlayerBridge::Current(CurrentStage()).beams;
}

bool Same(const std::vector<StageBeam>& a, const std::vector<StageBeam>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto near = [](Vec2 p, Vec2 q) {
            return std::fabs(p.x - q.x) < 0.01f && std::fabs(p.y - q.y) < 0.01f;
        };
        if (a[i].material != b[i].material || !near(a[i].from, b[i].from) || !near(a[i].to, b[i].to))
            return false;
    }
    return true;
}

// The stage opened the way the menu opens it, once its bridge is back.
void OpenAndRestore(GameSession& s, const std::string& code) {
    s.Start(code);
    auto* keeper = FindObjectOfType<PlayerBridge>();
    ASSERT_NE(keeper, nullptr);
    ASSERT_TRUE(s.WaitFor([&] { return !keeper->Restoring(); }, 20)) << "the bridge was never built again";
}

TEST(PlayerBridge, IsKeptAfterEveryBeamAndComesBackAfterAKillThatLosesOnlyTheBeamBeingDrawn) {
    char pattern[] = "/tmp/spanwright-bridge-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    const BridgePlan drawn = FirstBeams(3);
    ASSERT_EQ(drawn.beams.size(), 3u);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerBridge::keepForPlayer = true;
        GameSession s({}, true, dir);
        s.Start("1A");
        s.Frames(5);
        int saves = 0;
        for (size_t i = 0; i < drawn.beams.size(); ++i) {
            BridgePlan one;
            one.beams = {drawn.beams[i]};
            BuildBridge(one, [&] { s.Frames(1); });
            s.Frames(2);
            // Written as soon as the beam stands.
            if (FindObjectOfType<PlayerBridge>()->Saves() != ++saves) _exit(3);
        }
        // A fourth beam is being drawn when the game is killed.
        const StageBeam& b = drawn.beams[0];
        s.PressAt({b.to.x, b.to.y, 0});
        s.Frames(1);
        s.MoveTo({b.to.x + 1, b.to.y + 1, 0});
        s.Frames(2);
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    EXPECT_FALSE(fs::exists(PlayerBridge::FileFor(dir, "1A").string() + ".tmp"));

    {
        PlayerBridge::keepForPlayer = true;
        GameSession s({}, true, dir);
        OpenAndRestore(s, "1A");
        EXPECT_TRUE(Same(Standing(), drawn.beams)) << Standing().size() << " beams came back";
        EXPECT_FALSE(s.LogContains("could not be placed again"));
        EXPECT_TRUE(CurrentStage()->AllowSnap || !CurrentStage()->OnOff2);
        EXPECT_EQ(FindObjectOfType<PlayerBridge>()->Saves(), 0)
            << "a bridge built again is not written again";

        // Removing a beam is kept too.
        BridgeBeam* last = nullptr;
        for (BridgeBeam* beam : CurrentStage()->bridgeBeams->GetComponentsInChildren<BridgeBeam>())
            last = beam;
        ASSERT_NE(last, nullptr);
        last->GetComponent<Destroyer>()->DestroyObject();
        s.Frames(3);
        EXPECT_EQ(FindObjectOfType<PlayerBridge>()->Saves(), 1);
        std::string error;
        auto kept = LoadBridgeFile(PlayerBridge::FileFor(dir, "1A"), error);
        ASSERT_TRUE(kept) << error;
        EXPECT_EQ(kept->beams.size(), 2u);
    }
    fs::remove_all(dir);
}

TEST(PlayerBridge, TheStagesHintBeamsAreNotKept) {
    PlayerBridge::keepForPlayer = true;
    GameSession s;
    s.Start("1A");
    s.Frames(5);
    std::string error;
    BridgePlan hint = LoadStage("1A", error)->hintBridge;
    CurrentStage()->drawingHint = true;
    BuildBridge(hint, [&] { s.Frames(1); });
    CurrentStage()->drawingHint = false;
    s.Frames(3);
    EXPECT_TRUE(Standing().empty());
    EXPECT_FALSE(fs::exists(PlayerBridge::FileFor(s.DataDir(), "1A")));
}

TEST(PlayerBridge, AKeptFileThatCannotBeReadIsSetAsideAndTheStageOpensEmpty) {
    PlayerBridge::keepForPlayer = true;
    GameSession s;
    const fs::path file = PlayerBridge::FileFor(s.DataDir(), "1A");
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "{\"beams\": [{\"material\": \"road\", \"from\": [0, 0]";
    OpenAndRestore(s, "1A");
    EXPECT_TRUE(Standing().empty());
    EXPECT_FALSE(fs::exists(file));
    bool aside = false;
    for (auto& e : fs::directory_iterator(file.parent_path()))
        aside = aside || e.path().filename().string().rfind("1A.json.corrupt-", 0) == 0;
    EXPECT_TRUE(aside) << "the unreadable file is kept beside";
    EXPECT_TRUE(s.LogContains("could not be read"));
}

// Kept files are written like every bridge file now; those the game wrote before, laid out
// otherwise (one number a line, an empty unlock list), still bring their bridge back, and the
// next change rewrites them in the bridge-file layout.
TEST(PlayerBridge, AKeptFileInTheEarlierLayoutStillBringsItsBridgeBack) {
    PlayerBridge::keepForPlayer = true;
    const BridgePlan plan = FirstBeams(3);
    GameSession s;
    const fs::path file = PlayerBridge::FileFor(s.DataDir(), "1A");
    fs::create_directories(file.parent_path());
    {
        std::ofstream out(file);
        out << "{\n \"beams\": [";
        for (size_t i = 0; i < plan.beams.size(); ++i) {
            const StageBeam& b = plan.beams[i];
            out << (i ? "," : "") << "\n  {\n   \"from\": [\n    " << b.from.x << ",\n    " << b.from.y
                << "\n   ],\n   \"material\": \"" << b.material << "\",\n   \"to\": [\n    " << b.to.x
                << ",\n    " << b.to.y << "\n   ]\n  }";
        }
        out << "\n ],\n \"unlock\": []\n}\n";
    }
    OpenAndRestore(s, "1A");
    EXPECT_TRUE(Same(Standing(), plan.beams)) << Standing().size() << " beams came back";
    BridgeBeam* last = nullptr;
    for (BridgeBeam* beam : CurrentStage()->bridgeBeams->GetComponentsInChildren<BridgeBeam>()) last = beam;
    ASSERT_NE(last, nullptr);
    last->GetComponent<Destroyer>()->DestroyObject();
    s.Frames(3);
    BridgePlan left = plan;
    left.beams.pop_back();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), BridgeText(left));
}

// A kept file with a number outside the bridge format's range is set aside whole, like any file
// that cannot be read; a beam inside the range but far off the stage is left out and the rest stand.
TEST(PlayerBridge, NumbersOutOfRangeSetTheFileAsideAndBeamsOffTheStageAreLeftOut) {
    PlayerBridge::keepForPlayer = true;
    const StageBeam good = FirstBeams(1).beams[0];
    auto beam = [](const std::string& material, Vec2 from, Vec2 to) {
        std::ostringstream o;
        o << "{\"material\": \"" << material << "\", \"from\": [" << from.x << ", " << from.y
          << "], \"to\": [" << to.x << ", " << to.y << "]}";
        return o.str();
    };
    {
        GameSession s;
        const fs::path file = PlayerBridge::FileFor(s.DataDir(), "1A");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "{\"beams\": [{\"material\": \"road\", \"from\": [1e30, 0], \"to\": [0, 0]},"
                            << beam(good.material, good.from, good.to) << "]}";
        OpenAndRestore(s, "1A");
        EXPECT_TRUE(Standing().empty());
        EXPECT_FALSE(fs::exists(file));
        EXPECT_TRUE(s.LogContains("could not be read"));
        EXPECT_TRUE(s.LogContains("beams[0].from"));
    }
    {
        PlayerBridge::keepForPlayer = true;  // the session before let it go
        GameSession s;
        const fs::path file = PlayerBridge::FileFor(s.DataDir(), "1A");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "{\"beams\": [" << beam("road", {900, 0}, {901, 0}) << ", "
                            << beam(good.material, good.from, good.to) << "]}";
        OpenAndRestore(s, "1A");
        EXPECT_TRUE(Same(Standing(), {good}));
        EXPECT_TRUE(s.LogContains("could not be placed again; left out"));
    }
}

}  // namespace
}  // namespace sw::test

namespace sw::test {
namespace {

// Leaving the stage takes its bridge off the screen, not out of the kept file.
TEST(PlayerBridge, OutlivesGoingBackToTheMenu) {
    PlayerBridge::keepForPlayer = true;
    GameSession s;
    s.Start("1A");
    s.Seconds(3);  // the panels find their partners
    const BridgePlan drawn = FirstBeams(2);
    BuildBridge(drawn, [&] { s.Frames(1); });
    s.Frames(2);
    ASSERT_TRUE(s.Press("Pause"));
    ASSERT_TRUE(s.Press("PauseMenu"));
    ASSERT_TRUE(s.WaitFor([&] { return s.ActiveScene() == "Menu"; }, 2));
    s.Frames(5);
    std::string error;
    auto kept = LoadBridgeFile(PlayerBridge::FileFor(s.DataDir(), "1A"), error);
    ASSERT_TRUE(kept) << error;
    EXPECT_TRUE(Same(kept->beams, drawn.beams));
    ASSERT_TRUE(s.Press("Stage1A"));
    ASSERT_TRUE(s.WaitFor([&] { return s.ActiveScene() == "1A"; }, 2));
    auto* keeper = FindObjectOfType<PlayerBridge>();
    ASSERT_TRUE(s.WaitFor([&] { return keeper && !keeper->Restoring() && !Standing().empty(); }, 20));
    EXPECT_TRUE(Same(Standing(), drawn.beams));
}

// A new player who left the first stage mid-guide finds the bridge as they left it: the guide
// starts again over it and takes none of it back, and drawing the rest of the deck goes on.
TEST(PlayerBridge, TheGuideTakesAKeptBridgeAsItStands) {
    PlayerBridge::keepForPlayer = true;
    StageGuide::playForNewPlayers = true;
    GameSession s;
    const fs::path file = PlayerBridge::FileFor(s.DataDir(), "1A");
    fs::create_directories(file.parent_path());
    std::ofstream(file) << R"({"beams": [{"material": "road", "from": [-4, 0], "to": [-3, 0]},
                                         {"material": "steel1", "from": [-4, 0], "to": [-3, 1]}]})";
    OpenAndRestore(s, "1A");
    ASSERT_EQ(Standing().size(), 2u);
    auto* guide = FindObjectOfType<StageGuide>();
    ASSERT_NE(guide, nullptr);
    guide->Next();
    for (const char* control : {"Materials", "Material_road"}) {
        Button* button = nullptr;
        for (Button* b : FindObjectsOfType<Button>(true))
            if (b->gameObject->name == control) button = b;
        ASSERT_NE(button, nullptr) << control;
        s.Frames(40);
        button->onClick.Invoke();
        s.Frames(40);
    }
    ASSERT_EQ(guide->Current(), 3) << "the deck's step";
    s.Frames(30);
    EXPECT_EQ(Standing().size(), 2u) << "the kept bridge stays";
    for (int x = -3; x < 4; ++x) {
        s.Drag({static_cast<float>(x), 0, 0}, {static_cast<float>(x + 1), 0, 0}, 3);
        s.Frames(2);
    }
    EXPECT_EQ(Standing().size(), 9u);
    EXPECT_EQ(guide->Current(), 4) << "the deck is done";
    StageGuide::playForNewPlayers = false;
}

}  // namespace
}  // namespace sw::test
