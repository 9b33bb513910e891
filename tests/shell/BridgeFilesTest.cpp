// Bridges kept and shared from the window: saved under a name and loaded again, exported as a
// bridge file and imported from its typed path onto an empty stage, each drawing exactly the
// bridge that was saved; bad names and files are refused with a message, nothing written.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "HudChecks.h"
#include "HudPlayer.h"
#include "Session.h"
#include "content/BridgeFile.h"
#include "content/StageNavigation.h"
#include "content/StageScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "shell/BridgeFiles.h"

namespace sw {
namespace {

using test::HintOf;
using test::Session;

std::string ReadAll(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Panel {
    Session& s;
    test::HudPlayer& p;
    BridgeFilesPanel* Get() const { return FindObjectOfType<BridgeFilesPanel>(); }
    void Type(const std::string& text) {
        Input::FeedText(text);
        s.Frames(1);
    }
    void Clear() { Get()->typed.clear(); }
    std::string Status() const { return Get()->status ? Get()->status->text : ""; }
    // The bridge is drawn after the frame of the press, in frames of its own.
    bool Drawn() {
        s.Frames(1);
        return p.Beams() > 0;
    }
};

TEST(BridgeFiles, SavedLoadedExportedAndImportedTheBridgeIsExactlyTheOneDrawn) {
    Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    Panel ui{s, p};
    const BridgePlan hint = HintOf("1A");
    p.Build(hint);
    const std::string drawn = BridgeText(CurrentBridge(CurrentStage()));
    EXPECT_EQ(drawn, BridgeText(hint));

    ASSERT_TRUE(p.Press("BridgeFiles"));
    ASSERT_TRUE(p.Shown("BridgeFilesDialog"));
    ui.Type("my truss");
    ASSERT_TRUE(p.Press("SlotSave"));
    const auto slot = BridgeSlots::SlotFile("1A", "my truss");
    EXPECT_EQ(ReadAll(slot), drawn) << ui.Status();
    EXPECT_EQ(BridgeSlots::Names("1A"), std::vector<std::string>{"my truss"});
    ASSERT_TRUE(p.Press("BridgeExport"));
    const auto exported = BridgeSlots::ExportFile("1A", "my truss");
    EXPECT_EQ(ReadAll(exported), drawn);
    EXPECT_NE(ui.Status().find(exported.string()), std::string::npos) << ui.Status();

    // Another player: the stage from empty, the shared file imported by its path.
    ASSERT_TRUE(OpenStage("1A"));
    s.Frames(10);
    ASSERT_EQ(p.Beams(), 0);
    ASSERT_TRUE(p.Press("BridgeFiles"));
    ui.Clear();
    ui.Type(exported.string());
    ASSERT_TRUE(p.Press("BridgeImport"));
    ASSERT_TRUE(ui.Drawn());
    s.Frames(5);
    EXPECT_EQ(BridgeText(CurrentBridge(CurrentStage())), drawn);

    // And the named slot loads the same bridge over another one.
    ASSERT_TRUE(OpenStage("1A"));
    s.Frames(10);
    p.Build(BridgePlan{{{"road", {-4, 0}, {-3, 0}}}, {}, false});
    ASSERT_TRUE(p.Press("BridgeFiles"));
    ui.Clear();
    ui.Type("my truss");
    ASSERT_TRUE(p.Press("SlotLoad"));
    ASSERT_TRUE(ui.Drawn());
    s.Frames(5);
    EXPECT_EQ(BridgeText(CurrentBridge(CurrentStage())), drawn);
}

TEST(BridgeFiles, ABadNameOrABadFileIsRefusedWithAMessageAndNothingIsWritten) {
    Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    Panel ui{s, p};
    ASSERT_TRUE(p.Press("BridgeFiles"));
    for (const char* name : {"../escape", "a/b", ""}) {
        SCOPED_TRACE(name);
        ui.Clear();
        ui.Type(name);
        ASSERT_TRUE(p.Press("SlotSave"));
        EXPECT_NE(ui.Status().find("A name is"), std::string::npos) << ui.Status();
    }
    std::error_code ec;
    EXPECT_FALSE(std::filesystem::exists(BridgeSlots::Folder(), ec));

    const auto bad = s.TempDir() / "broken.json";
    std::ofstream(bad) << "{\"beams\": [{\"material\": \"gold\", \"from\": [0, 0], \"to\": [1, 0]}]}";
    for (const std::filesystem::path& file : {bad, s.TempDir() / "missing.json"}) {
        ui.Clear();
        ui.Type(file.string());
        ASSERT_TRUE(p.Press("BridgeImport"));
        EXPECT_NE(ui.Status().find(file.string()), std::string::npos) << ui.Status();
        EXPECT_TRUE(p.Shown("BridgeFilesDialog"));
    }
    // Typing backspace takes one character off.
    ui.Clear();
    ui.Type("ab\u00E9");
    Input::FeedKey(KeyCode::Backspace, true);
    s.Frames(1);
    Input::FeedKey(KeyCode::Backspace, false);
    s.Frames(1);
    EXPECT_EQ(ui.Get()->typed, "ab");
}

}  // namespace
}  // namespace sw
