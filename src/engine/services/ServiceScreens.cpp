/*
 * Turns achievements or leaderboard entries into uniform rows and shows them ten at a time on a
 * card over the game. The two Show functions fill the rows, and BuildScreen closes any open screen
 * and creates a fixed set of row slots. From then on ShowPage only rewrites those slots, so paging
 * creates no objects. The open screen is found by its root's name instead of a kept pointer. Each
 * frame Update refits the card and then handles keys and wheel.
 */
#include "engine/services/ServiceScreens.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sw {
namespace {

// Both the page size and the number of slots built; ShowPage indexes the slot vectors up to it, so
// BuildScreen must have filled them first.
constexpr int kRowsPerPage = 10;
// Open and Close find the screen by this name, so no other object may carry it.
constexpr const char* kRootName = "GameServicesScreen";

// The anchor doubles as the pivot, so `pos` is the offset between the same point on parent and
// element: anchor {1, 0} with {-20, 20} puts Close 20 in from the card's bottom right corner.
GameObject* Element(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
}

Text* Label(GameObject* go, const std::string& s, int size, Color c, TextAnchor align, bool bold = false) {
    auto* t = go->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->color = c;
    t->alignment = align;
    t->bold = bold;
    // Keeps a caption from catching the pointer in place of the button under it.
    t->raycastTarget = false;
    t->wrap = false;
    return t;
}

Button* TextButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& caption) {
    GameObject* go = Element(name, parent, anchor, pos, size);
    go->AddComponent<Image>()->color = Color(0.2f, 0.42f, 0.75f, 1);
    auto* b = go->AddComponent<Button>();
    GameObject* label = Element("Text", &go->transform, {0.5f, 0.5f}, {0, 0}, size);
    // Replaces the size given above, so the caption follows the button's own rectangle.
    label->GetComponent<RectTransform>()->StretchToParent();
    Label(label, caption, 20, Color::White(), TextAnchor::MiddleCenter, true);
    return b;
}

// The card every screen shares: a dimmed backdrop that takes the pointer, the title, row
// slots, page buttons and Close.
ServiceScreen* BuildScreen(const std::string& title, std::vector<ServiceScreen::Row> rows,
                           const std::string& empty, const ServiceScreens::Lookup& tr) {
    // Must come before the new root is created: Close searches by name and could otherwise find
    // the new screen.
    ServiceScreens::Close();
    ConstructionScope scope;
    GameObject* root = GameObject::Create(kRootName);
    root->AddComponent<Canvas>()->sortingOrder = 90;
    root->AddComponent<RectTransform>();
    GameObject* dim = Element("Backdrop", &root->transform, {0.5f, 0.5f}, {0, 0}, {0, 0});
    dim->GetComponent<RectTransform>()->StretchToParent();
    dim->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);

    const Vec2 cardSize{860, 600};
    GameObject* card = Element("Card", &root->transform, {0.5f, 0.5f}, {0, 0}, cardSize);
    card->AddComponent<Image>()->color = Color(0.95f, 0.96f, 0.98f, 1);
    const Color ink(0.1f, 0.12f, 0.16f, 1);
    Label(Element("Title", &card->transform, {0.5f, 1}, {0, -16}, {800, 40}), title, 30, ink,
          TextAnchor::MiddleCenter, true);

    auto* screen = root->AddComponent<ServiceScreen>();
    screen->rows = std::move(rows);
    screen->emptyText = empty;
    for (int i = 0; i < kRowsPerPage; ++i) {
        // Slots run down from the card's top, 46 apart and 42 high. Slot 9 starts at -484 and ends
        // at -526, just above the page buttons, whose tops are at -534 on the 600 high card. More
        // rows per page would need a taller card.
        const float y = -70 - static_cast<float>(i) * 46;
        GameObject* row = Element("Row" + std::to_string(i), &card->transform, {0.5f, 1}, {0, y}, {820, 42});
        auto* back = row->AddComponent<Image>();
        back->color = Color(1, 1, 1, 1);
        back->raycastTarget = false;
        screen->backs.push_back(back);
        screen->lefts.push_back(Label(Element("Left", &row->transform, {0, 0.5f}, {12, 0}, {50, 40}), "", 20,
                                      ink, TextAnchor::MiddleLeft, true));
        screen->middles.push_back(Label(Element("Middle", &row->transform, {0, 0.5f}, {66, 0}, {470, 40}), "",
                                        18, ink, TextAnchor::MiddleLeft));
        // Shares the row with Middle, sitting 11 below the centre; ShowPage lifts Middle by 8 when
        // this line has text.
        screen->details.push_back(Label(Element("Detail", &row->transform, {0, 0.5f}, {66, -11}, {470, 20}),
                                        "", 13, Color(0.35f, 0.38f, 0.45f, 1), TextAnchor::MiddleLeft));
        GameObject* barBack = Element("BarBack", &row->transform, {1, 0.5f}, {-150, 0}, {120, 10});
        auto* bb = barBack->AddComponent<Image>();
        bb->color = Color(0.8f, 0.82f, 0.86f, 1);
        bb->raycastTarget = false;
        screen->barBacks.push_back(bb);
        GameObject* bar = Element("Bar", &barBack->transform, {0, 0.5f}, {0, 0}, {120, 10});
        // The fill spans the whole bar; progress is shown through fillAmount, not by changing the
        // width.
        bar->GetComponent<RectTransform>()->StretchToParent();
        auto* fill = bar->AddComponent<Image>();
        fill->type = Image::Type::Filled;
        fill->color = Color(0.25f, 0.7f, 0.3f, 1);
        fill->raycastTarget = false;
        screen->bars.push_back(fill);
        screen->rights.push_back(Label(Element("Right", &row->transform, {1, 0.5f}, {-12, 0}, {140, 40}), "",
                                       20, ink, TextAnchor::MiddleRight, true));
    }
    screen->pageLabel = Label(Element("Page", &card->transform, {0.5f, 0}, {0, 24}, {200, 40}), "", 18, ink,
                              TextAnchor::MiddleCenter);
    // ShowPage clamps the number, so both page buttons can pass one beyond either end. The
    // captured pointer relies on the button living under the same root as the screen.
    TextButton("Previous", &card->transform, {0, 0}, {20, 20}, {150, 46}, "<")->onClick.AddListener([screen] {
        screen->ShowPage(screen->page - 1);
    });
    TextButton("Next", &card->transform, {0, 0}, {180, 20}, {150, 46}, ">")->onClick.AddListener([screen] {
        screen->ShowPage(screen->page + 1);
    });
    TextButton("Close", &card->transform, {1, 0}, {-20, 20}, {180, 46}, tr("Close"))->onClick.AddListener([] {
        ServiceScreens::Close();
    });
    screen->card = card->GetComponent<RectTransform>();
    // Comes after all slots and the page label are stored, since it writes to them.
    screen->ShowPage(0);
    screen->Fit();
    return screen;
}

}  // namespace

int ServiceScreen::Pages() const {
    // Rounds up, with at least one page: 0 or 10 rows give 1, 11 rows give 2.
    return std::max(1, (static_cast<int>(rows.size()) + kRowsPerPage - 1) / kRowsPerPage);
}

void ServiceScreen::ShowPage(int p) {
    // Paging stops at both ends instead of wrapping round.
    page = std::clamp(p, 0, Pages() - 1);
    for (int i = 0; i < kRowsPerPage; ++i) {
        // With 23 rows, page 2 puts rows 20 to 22 in slots 0 to 2 and leaves the other seven slots
        // blank.
        const size_t at = static_cast<size_t>(page * kRowsPerPage + i);
        const bool used = at < rows.size();
        // Stands in for a missing row, so leftovers of the previous page are cleared. With no rows
        // at all, the first slot carries the empty text.
        const Row empty{"", i == 0 && rows.empty() ? emptyText : "", "", -1, false, ""};
        const Row& r = used ? rows[at] : empty;
        // A blank slot's background turns fully transparent; the slot itself stays active.
        if (backs[i])
            backs[i]->color = r.highlight ? Color(1, 0.93f, 0.6f, 1) : Color(1, 1, 1, used ? 1.0f : 0.0f);
        if (lefts[i]) lefts[i]->text = r.left;
        if (middles[i]) {
            middles[i]->text = r.middle;
            // With a second line the first moves up to make room.
            if (auto* rt = middles[i]->gameObject->GetComponent<RectTransform>())
                rt->anchoredPosition.y = r.detail.empty() ? 0 : 8;
        }
        if (details[i]) details[i]->text = r.detail;
        if (rights[i]) rights[i]->text = r.right;
        // Progress 0 still shows an empty bar; only a negative value hides it.
        const bool bar = used && r.progress >= 0;
        if (barBacks[i]) barBacks[i]->gameObject->SetActive(bar);
        if (bars[i]) bars[i]->fillAmount = bar ? std::clamp(r.progress, 0.0f, 1.0f) : 0;
    }
    if (pageLabel) pageLabel->text = std::to_string(page + 1) + " / " + std::to_string(Pages());
}

void ServiceScreen::Fit() {
    auto* canvas = Canvas::RootOf(gameObject);
    if (!card || !canvas) return;
    const Rect area = canvas->Space().rect;
    const float margin = 12;
    // The tighter side decides, and the cap of 1 means the card is never enlarged. In an 800 by
    // 600 area, width gives 776 / 860 = 0.90 and height 576 / 600 = 0.96, so the scale is 0.90.
    // The inner max avoids dividing by zero.
    const float fit = std::min({1.0f, (area.width - 2 * margin) / std::max(1.0f, card->sizeDelta.x),
                                (area.height - 2 * margin) / std::max(1.0f, card->sizeDelta.y)});
    card->transform->SetLocalScale({fit, fit, 1});
}

void ServiceScreen::Update() {
    // Repeated each frame so the card follows a resized window.
    Fit();
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Backspace)) {
        ServiceScreens::Close();
        // Close destroys this component's object immediately, so no member may be touched
        // afterwards.
        return;
    }
    // Only the sign counts: a frame moves one page down or up however far the wheel turned.
    const float wheel = Input::MouseScrollDelta().y;
    if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::RightArrow) || wheel < 0)
        ShowPage(page + 1);
    if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::LeftArrow) || wheel > 0)
        ShowPage(page - 1);
}

void ServiceScreens::ShowAchievements(const std::vector<AchievementState>& list, const Lookup& tr) {
    std::vector<ServiceScreen::Row> rows;
    for (const auto& a : list) {
        ServiceScreen::Row r;
        r.left = a.unlocked ? "\xE2\x98\x85" : "\xE2\x98\x86";  // filled or hollow star
        r.middle = tr(a.title);
        r.detail = a.description.empty() ? "" : tr(a.description);
        // Stepped achievements show a count and a bar; the others keep progress at -1 and show a
        // word instead. The count is capped, so 12 steps of 10 read "10 / 10", and ShowPage caps
        // the bar likewise.
        if (a.totalSteps > 0) {
            r.right =
                std::to_string(std::min(a.currentSteps, a.totalSteps)) + " / " + std::to_string(a.totalSteps);
            r.progress = static_cast<float>(a.currentSteps) / static_cast<float>(a.totalSteps);
        } else {
            r.right = a.unlocked ? tr("Unlocked") : tr("Locked");
        }
        r.highlight = a.unlocked;
        rows.push_back(r);
    }
    BuildScreen(tr("Achievements"), std::move(rows), tr("No achievements"), tr);
}

void ServiceScreens::ShowLeaderboard(const std::string& title, const std::vector<ScoreEntry>& entries,
                                     const std::string& localUserId, const Lookup& tr) {
    std::vector<ServiceScreen::Row> rows;
    // Entries keep their given order and rank. Player names are not passed through the lookup,
    // unlike the title.
    for (const auto& e : entries)
        rows.push_back({"#" + std::to_string(e.rank), e.userName, std::to_string(e.value), -1,
                        e.userId == localUserId, ""});
    BuildScreen(tr(title), std::move(rows), tr("No scores yet"), tr);
}

GameObject* ServiceScreens::Open() {
    return GameObject::Find(kRootName);
}

void ServiceScreens::Close() {
    // Does nothing when no screen is open. The immediate destruction lets BuildScreen reuse the
    // name straight away.
    if (GameObject* open = Open()) Engine::Current()->DestroyImmediate(open);
}

}  // namespace sw
