/*
 * Groups the stage codes into one page per map and builds the buttons of the page on show. Open
 * reads the list again each time, finds the page of currentStage and passes it to ShowPage; the
 * two page buttons end in ShowPage as well, so page_, pageCodes_, the title and the arrows change
 * together. A stage button calls Choose, which opens the stage or shows a message. Open and Close
 * form a pair: over_ holds the hidden panel in between.
 */
#include "shell/StageListPanel.h"

#include "content/StageData.h"
#include "content/StageNavigation.h"
#include "engine/core/Hierarchy.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "progression/ScoreIconManager.h"
#include "shell/HudArt.h"
#include "shell/HudKit.h"
#include "shell/Localization.h"
#include "shell/LocalizedText.h"
#include "shell/Toast.h"

namespace sw {

namespace {

constexpr int kColumns = 4;
constexpr Vec2 kButton{104, 78};
constexpr float kGap = 10;

}  // namespace

bool StageListPanel::IsOpen() const {
    return gameObject->ActiveSelf();
}

void StageListPanel::Open(GameObject* over) {
    maps_.clear();
    int lastMap = -1;
    for (const std::string& code : StageCodesWithFiles()) {
        int map = 0, letter = 0;
        ParseStageCode(code, map, letter);
        // A new page starts whenever the map differs from that of the code before, so the codes of
        // one map have to follow each other in the list: 1A, 1B, 2A give the pages {1A, 1B} and
        // {2A}.
        if (map != lastMap) maps_.emplace_back();
        lastMap = map;
        maps_.back().push_back(code);
    }
    // Stays at the first page when currentStage is not in the list.
    int page = 0;
    for (size_t i = 0; i < maps_.size(); ++i)
        for (const std::string& c : maps_[i])
            if (c == currentStage) page = static_cast<int>(i);
    over_ = over;
    ShowObject(over, false);
    ShowObject(gameObject, true);
    ShowPage(page);
}

void StageListPanel::Close() {
    AudioManager::ClickInScene();
    ShowObject(gameObject, false);
    ShowObject(over_, true);
    over_.reset();
}

void StageListPanel::NextPage() {
    AudioManager::ClickInScene();
    // The click sounds on the last page too, where no page is turned.
    if (page_ + 1 < PageCount()) ShowPage(page_ + 1);
}

void StageListPanel::PreviousPage() {
    AudioManager::ClickInScene();
    if (page_ > 0) ShowPage(page_ - 1);
}

bool StageListPanel::Choose(const std::string& code) {
    AudioManager::ClickInScene();
    if (OpenStage(code)) return true;
    if (Toast* toast = Toast::Current()) toast->Show(Tr("This stage could not be opened: see the log"));
    return false;
}

void StageListPanel::ShowPage(int page) {
    page_ = page;
    // With no stage files there are no pages, and page 0 fails this test too, so nothing is read
    // from the empty list and the title says that no stages were found.
    pageCodes_ = page < PageCount() ? maps_[page] : std::vector<std::string>{};
    if (grid)
        for (Transform* child : grid->transform.Children()) Destroy(child->gameObject);
    int map = 0, letter = 0;
    if (!pageCodes_.empty()) ParseStageCode(pageCodes_.front(), map, letter);
    if (pageTitle) ShowPhrase(pageTitle, pageCodes_.empty() ? Tr("No stages found") : Tr("Map {0}", map));
    ShowObject(previous, page_ > 0);
    ShowObject(next, page_ + 1 < PageCount());
    if (!grid) return;
    // Four buttons and three gaps make 446 units. Column centres lie at -171, -57, 57 and 171 from
    // the middle of the grid; rows go down from its top edge at -39, -127 and so on.
    const float width = kColumns * kButton.x + (kColumns - 1) * kGap;
    for (size_t i = 0; i < pageCodes_.size(); ++i) {
        // The press handler captures this copy, so it does not depend on pageCodes_, which the
        // next ShowPage replaces.
        const std::string code = pageCodes_[i];
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        Vec2 pos{-width / 2 + kButton.x / 2 + static_cast<float>(col) * (kButton.x + kGap),
                 -kButton.y / 2 - static_cast<float>(row) * (kButton.y + kGap)};
        HudKit::ButtonLook look;
        look.face = code == currentStage ? HudArt::kButtonSelected : HudArt::kButton;
        look.label = code;
        look.labelSize = 20;
        auto b = HudKit::MakeButton("Stage_" + code, &grid->transform, {0.5f, 1}, {0.5f, 0.5f}, pos, kButton,
                                    look, [this, code] { Choose(code); });
        // Raises the code by 12 units to leave the lower part of the button to the stars.
        if (b.label) {
            auto* rt = b.label->GetRectTransform();
            rt->anchoredPosition = {0, 12};
        }
        // The best stars saved for the stage.
        auto* icons = b.go->AddComponent<ScoreIconManager>();
        GameObject* stars[3];
        // Stars stand at -22, 0 and 22. Each place gets a dim star that stays and a lit one at the
        // same spot, which is switched on or off by the score.
        for (int s = 0; s < 3; ++s) {
            Vec2 at{static_cast<float>(s - 1) * 22, -18};
            auto* off = HudKit::Node("StarOff", &b.go->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {18, 18})
                            ->AddComponent<Image>();
            off->sprite = HudArt::Star();
            off->color = HudArt::kStarOff;
            off->raycastTarget = false;
            stars[s] = HudKit::Node("Star" + std::to_string(s + 1), &b.go->transform, {0.5f, 0.5f},
                                    {0.5f, 0.5f}, at, {18, 18});
            auto* on = stars[s]->AddComponent<Image>();
            on->sprite = HudArt::Star();
            on->color = HudArt::kStar;
            on->raycastTarget = false;
        }
        icons->Star1 = stars[0];
        icons->Star2 = stars[1];
        icons->Star3 = stars[2];
        // A stage with no saved score counts as 0 stars.
        icons->ScoreIcon = PlayerPrefs::GetInt(code, 0);
        icons->UpdataScore();
        // A saved number outside 0 to 3 hides the three lit stars, so the button shows the dim
        // ones alone.
        if (icons->ScoreIcon < 0 || icons->ScoreIcon > 3)
            for (GameObject* s : stars) s->SetActive(false);
    }
}

}  // namespace sw
