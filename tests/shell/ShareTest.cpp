// Sharing on the desktop: the finish panel's share saves a fresh picture in the pictures folder
// and puts the invitation on the clipboard; the folder and web addresses open through xdg-open
// with an argument list, only for http, https and local paths; the remote switch offers the
// button.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "HudPlayer.h"
#include "Session.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/RemoteConfig.h"
#include "progression/SavedProgress.h"
#include "progression/ServicesSetup.h"
#include "sharing/Desktop.h"
#include "sharing/ShareButton.h"
#include "shell/Toast.h"

namespace sw {
namespace {

using Args = std::vector<std::string>;

// Sees what would be started; the pictures folder is where the test says.
class FakeDesktop : public Desktop {
  public:
    // Whole argument lists are kept, so the tests compare every argument as it was handed over;
    // one that was split, quoted or changed would show as a difference.
    std::vector<Args> spawned;
    std::vector<Args> asked;
    // Unset until a test sets it, and unset is also how a helper program that is not installed or
    // has failed looks to the caller.
    std::optional<std::string> picturesLine;
    std::string clipboard;

    // Making the fake puts it in place of the system's desktop and destroying it passes nullptr.
    // The tests declare it before the session or harness: locals are destroyed in reverse order,
    // so the fake is still in place while the session closes.
    FakeDesktop() { UseDesktop(this); }
    ~FakeDesktop() override { UseDesktop(nullptr); }
    // Starting a program succeeds here whatever is asked, so a refusal seen in a test was decided
    // before this call and not by the program.
    bool Spawn(const Args& argv, std::string*) override {
        spawned.push_back(argv);
        return true;
    }
    std::optional<std::string> FirstLine(const Args& argv) override {
        asked.push_back(argv);
        return picturesLine;
    }
    bool SetClipboard(const std::string& text) override {
        clipboard = text;
        return true;
    }
};

// HOME for one test.
class HomeAt {
  public:
    explicit HomeAt(const std::filesystem::path& home) {
        // The value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
        if (const char* h = std::getenv("HOME")) old_ = h;
        setenv("HOME", home.c_str(), 1);
    }
    ~HomeAt() { setenv("HOME", old_.c_str(), 1); }

  private:
    std::string old_;
};

// Sets the share switch as a remote configuration would deliver it. With nullopt the key is
// erased, which is a different case from a delivered false. The other built-in values stay as they
// are. The tests call it between making the session, which opens fresh saved settings, and opening
// the stage.
void RemoteSwitch(std::optional<bool> on) {
    auto values = progress::BuiltInRemoteValues();
    if (on)
        values["Share_OnOff"] = *on;
    else
        values.erase("Share_OnOff");
    BuiltInRemoteConfig remote(values);
    progress::ApplyRemoteSettings(remote);
}

// Expects stage 1A to be open already. It builds the stage's own hint bridge and runs it, and
// returns false if the finish panel has not come up within the wait, so callers wrap it in
// ASSERT_TRUE. The three extra frames run after the panel has appeared.
bool PassFirstStage(test::Session& s, test::HudPlayer& p) {
    p.Build(test::HintOf("1A"));
    p.TestBridge();
    if (!p.WaitFor([&] { return p.Shown("FinishPanel"); }, 60)) return false;
    s.Frames(3);
    return true;
}

TEST(Share, SavesAFreshPictureInThePicturesFolderAndTheTextOnTheClipboard) {
    FakeDesktop desktop;
    test::Session s;
    // The name has a space in it, and the test does not create the folder. Sharing has to make it,
    // and the path must still reach xdg-open as one argument at the end.
    const std::filesystem::path pictures = s.TempDir() / "My Pictures";
    desktop.picturesLine = pictures.string();
    RemoteSwitch(true);
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    ASSERT_TRUE(PassFirstStage(s, p));
    // The picture is there before the share button is pressed; the button to open the folder stays
    // hidden until a share has been saved.
    EXPECT_NE(FindObjectOfType<ShareButton>()->LastPicture(), nullptr) << "the finish panel's picture";
    EXPECT_FALSE(p.Shown("FinishOpenFolder"));

    ASSERT_TRUE(p.Press("FinishShare"));
    ASSERT_TRUE(p.WaitFor([&] { return p.Shown("FinishOpenFolder"); }, 1));
    const std::filesystem::path folder = pictures / "Spanwright";
    // The file is named by stage code and a counter: the first share of 1A gives bridge-1A-1.png
    // and the second bridge-1A-2.png.
    EXPECT_EQ(s.Panels()->LastSharedFile(), (folder / "bridge-1A-1.png").string());
    EXPECT_GT(std::filesystem::file_size(folder / "bridge-1A-1.png"), 100u);
    // The fake records each question, so this also proves that one share asks for the pictures
    // folder once.
    EXPECT_EQ(desktop.asked, (std::vector<Args>{{"xdg-user-dir", "PICTURES"}}));
    EXPECT_EQ(desktop.clipboard, ShareButton::ShareText());
    EXPECT_NE(desktop.clipboard.find("Download our game now at : https://"), std::string::npos);
    EXPECT_NE(desktop.clipboard.find(ShareButton::kApplicationId), std::string::npos);
    EXPECT_TRUE(Toast::Current()->Showing());
    EXPECT_TRUE(desktop.spawned.empty()) << "nothing is opened unasked";

    // A second share keeps the first picture.
    ASSERT_TRUE(p.Press("FinishShare"));
    s.Frames(3);
    EXPECT_TRUE(std::filesystem::exists(folder / "bridge-1A-1.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "bridge-1A-2.png"));

    ASSERT_TRUE(p.Press("FinishOpenFolder"));
    // The list holds this one entry after two shares, so neither share started a program by
    // itself.
    EXPECT_EQ(desktop.spawned, (std::vector<Args>{{"xdg-open", folder.string()}}));
}

// A pictures folder that cannot be made: a message, nothing on the clipboard, no folder to open.
TEST(Share, AFolderThatCannotBeMadeIsReported) {
    FakeDesktop desktop;
    test::Session s;
    const std::filesystem::path blocked = s.TempDir() / "blocked";
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // share. A plain file at that path cannot hold a subfolder, which makes creating the share
    // folder fail.
    std::ofstream(blocked) << "a file, not a folder";
    desktop.picturesLine = blocked.string();
    RemoteSwitch(true);
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    ASSERT_TRUE(PassFirstStage(s, p));
    ASSERT_TRUE(p.Press("FinishShare"));
    s.Frames(3);
    const ShareButton::Shared& r = FindObjectOfType<ShareButton>()->LastShare();
    EXPECT_FALSE(r.saved);
    EXPECT_NE(r.error.find(blocked.string()), std::string::npos) << r.error;
    // The fake's clipboard starts empty, so this shows that the invitation is not copied when the
    // picture could not be saved.
    EXPECT_TRUE(desktop.clipboard.empty());
    EXPECT_FALSE(p.Shown("FinishOpenFolder"));
    EXPECT_TRUE(Toast::Current()->Showing());
}

// Each case has its own session with fresh settings, so a switch set by one case cannot carry over
// to the next. A missing value must hide the button just as false does.
TEST(Share, TheRemoteSwitchOffersTheButton) {
    struct Case {
        const char* name;
        std::optional<bool> remote;
        bool shown;
    };
    for (const Case& c :
         {Case{"on", true, true}, Case{"off", false, false}, Case{"missing", std::nullopt, false}}) {
        SCOPED_TRACE(c.name);
        test::Session s;
        RemoteSwitch(c.remote);
        ASSERT_TRUE(s.Open("1A"));
        // The check reads the button's own active flag, so no bridge has to be built or run to
        // reach the finish panel.
        EXPECT_EQ(test::FindAny("FinishShare")->ActiveSelf(), c.shown);
    }
    // Never written: hidden.
    test::Session s;
    ASSERT_FALSE(PlayerPrefs::HasKey(progress::kShareButtonKey));
    ASSERT_TRUE(s.Open("1A"));
    EXPECT_FALSE(test::FindAny("FinishShare")->ActiveSelf());
}

// What may be opened, and that it goes to xdg-open as one argument, untouched.
TEST(Share, OnlyWebAddressesAndLocalPathsAreOpened) {
    FakeDesktop desktop;
    test::Harness h;
    const std::string dir = h.TempDir().string();
    struct Case {
        std::string target;
        bool opened;
    };
    // The scheme is matched without regard to case, and the rest of an accepted address goes
    // through with its spaces and semicolon. A local path must exist. Targets starting with a dash
    // would be read as options by xdg-open, and a line break rules out even an https address.
    const Case cases[] = {
        {"https://flathub.org/apps/x", true},
        {"HTTP://example.com/a b;rm -rf ~", true},
        {dir, true},
        {dir + "/no such folder", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"--help", false},
        {"-", false},
        {"relative/folder", false},
        {"$(touch /tmp/x)", false},
        {"https://example.com/\nsecond line", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Cleared for each case; otherwise an address opened earlier would make the next refusal
        // look like a start.
        desktop.spawned.clear();
        std::string error;
        EXPECT_EQ(OpenExternal(c.target, &error), c.opened) << error;
        if (c.opened) {
            EXPECT_EQ(desktop.spawned, (std::vector<Args>{{"xdg-open", c.target}}));
        } else {
            EXPECT_TRUE(desktop.spawned.empty());
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(Share, ThePicturesFolderFromXdgUserDirElseHomePictures) {
    FakeDesktop desktop;
    test::Harness h;
    // Declared after the harness because it needs the harness's folder; HOME is put back before
    // the harness goes.
    HomeAt home(h.TempDir());
    const std::filesystem::path homePictures = h.TempDir() / "Pictures";
    struct Case {
        std::optional<std::string> line;
        std::filesystem::path expected;
    };
    // An answer is used when it is an absolute path other than the home folder, with or without a
    // trailing slash. Otherwise the result is Pictures under HOME: the answer "Pictures" gives the
    // temporary folder's Pictures, not a path relative to the working directory.
    const Case cases[] = {
        {"/srv/photos", "/srv/photos"},
        {h.TempDir().string(), homePictures},  // no pictures folder of its own: the home folder
        {h.TempDir().string() + "/", homePictures},
        {"Pictures", homePictures},    // not a path
        {std::nullopt, homePictures},  // not installed, or failed
    };
    for (const Case& c : cases) {
        desktop.picturesLine = c.line;
        EXPECT_EQ(PicturesFolder(), c.expected) << c.line.value_or("(none)");
        EXPECT_EQ(ShareButton::ShareFolder(), c.expected / "Spanwright");
    }
}

// The system's desktop hands its arguments over as they are: no shell ever reads them.
TEST(Share, TheSystemDesktopRunsProgramsWithoutAShell) {
    // No fake is made in this test, so these calls start real programs.
    Desktop& system = TheDesktop();
    // A shell would expand $HOME, run id and split the text at the semicolon and the pipe; getting
    // it back unchanged shows that none did. The printf program turns the \n in its format into a
    // line end, which FirstLine leaves out of its result.
    EXPECT_EQ(system.FirstLine({"printf", "%s\\n", "$HOME; echo `id` | cat"}), "$HOME; echo `id` | cat");
    // A program that runs but exits with a failure gives the same empty result as one that does
    // not exist.
    EXPECT_EQ(system.FirstLine({"false"}), std::nullopt);
    EXPECT_EQ(system.FirstLine({"no-such-program-here"}), std::nullopt);
    std::string error;
    EXPECT_FALSE(system.Spawn({"no-such-program-here"}, &error));
    EXPECT_NE(error.find("no-such-program-here"), std::string::npos);
    EXPECT_TRUE(system.Spawn({"true"}, &error)) << error;
    EXPECT_FALSE(system.SetClipboard("x")) << "no window, no clipboard";
}

}  // namespace
}  // namespace sw
