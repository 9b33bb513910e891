// The notice that progress is not being saved, over a real stage: shown with its reason while
// the store cannot write, drawn after everything else, kept across a scene change, and gone
// once a retry from the frame loop gets the held change into the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "StageKit.h"
#include "content/SaveStatusNotice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Draw2D.h"

using namespace sw;

namespace {

namespace fs = std::filesystem;

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

TEST(SaveStatusNotice, ShowsWhileProgressIsNotSavedAndGoesOnceARetryGetsThrough) {
    std::string error;
    auto stage = LoadStage("1A", error);
    ASSERT_TRUE(stage) << error;
    test::StageHarness h(*stage);
    // A plain file where the data folder should be: no store can be made until it goes.
    const fs::path blocker = h.TempDir() / "spanwright";
    std::ofstream(blocker) << "in the way";
    const fs::path file = PlayerPrefs::FileIn(blocker);
    EXPECT_FALSE(PlayerPrefs::Open(file));
    auto* notice = AddSaveStatusNotice(h.engine())->GetComponent<SaveStatusNotice>();
    h.Frames(2);

    ASSERT_TRUE(notice->Shown());
    EXPECT_EQ(notice->Text(), "Progress is not being saved: the settings folder cannot be created");
    // Drawn last: from its background on, every quad of the frame lies inside it.
    const Rect box = SaveStatusNotice::PixelRect();
    const auto& quads = Draw2D::Queue();
    auto background = std::find_if(quads.begin(), quads.end(),
                                   [&](const Quad2D& q) { return q.texture == 0 && q.pixels == box; });
    ASSERT_NE(background, quads.end());
    EXPECT_GT(background - quads.begin(), 10) << "the stage's own interface is drawn before it";
    EXPECT_GT(quads.end() - background, 10) << "the text's glyphs follow the background";
    for (auto q = background; q != quads.end(); ++q) EXPECT_TRUE(Inside(q->pixels, box));

    // Progress earned meanwhile is held, and the notice stays through a scene change.
    EXPECT_FALSE(PlayerPrefs::SetInt("1A", 3));
    SceneManager::LoadScene("1A");
    h.Frames(5);
    EXPECT_EQ(FindObjectsOfType<SaveStatusNotice>().size(), 1u);
    EXPECT_TRUE(notice->Shown());

    fs::remove(blocker);
    h.Seconds(PlayerPrefs::kRetrySeconds + 0.1f);
    EXPECT_FALSE(notice->Shown());
    EXPECT_TRUE(PlayerPrefs::Status().Saving()) << PlayerPrefs::Status().detail;
    EXPECT_TRUE(std::none_of(Draw2D::Queue().begin(), Draw2D::Queue().end(),
                             [&](const Quad2D& q) { return q.pixels == box; }));
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::GetInt("1A"), 3);
    PlayerPrefs::Close();
}

}  // namespace
