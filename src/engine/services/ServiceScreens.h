#pragma once
// The game-services screens drawn over the game: the achievements with their progress, and one
// leaderboard's table. One screen at a time; its Close button, Escape or Backspace closes it,
// and the wheel, the arrow keys or its page buttons page through long lists.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/GameServices.h"

namespace sw {

class Text;
class Image;
class Button;
class RectTransform;

class ServiceScreens {
  public:
    using Lookup = std::function<std::string(const std::string&)>;
    static void ShowAchievements(const std::vector<AchievementState>& list, const Lookup& tr);
    static void ShowLeaderboard(const std::string& title, const std::vector<ScoreEntry>& rows,
                                const std::string& localUserId, const Lookup& tr);
    // The open screen's root object, or null.
    static GameObject* Open();
    static void Close();
};

// The open screen: pages its rows and closes itself.
class ServiceScreen : public Component {
  public:
    struct Row {
        std::string left, middle, right;
        float progress = -1;  // 0..1 draws a bar; below 0 none
        bool highlight = false;
        std::string detail;  // a smaller second line under `middle`
    };
    std::vector<Row> rows;
    std::vector<Ref<Text>> lefts, middles, rights, details;
    Ref<RectTransform> card;  // shrunk to fit a window smaller than it
    std::vector<Ref<Image>> bars, barBacks, backs;
    Ref<Text> pageLabel;
    std::string emptyText;
    int page = 0;

    int Pages() const;
    void ShowPage(int p);
    void Fit();
    void Update() override;
};

}  // namespace sw
