#pragma once
// The list of stages, standing in for the menu and the map browser until they exist: one page
// per map with a stage file, a button per stage with its best stars; a press opens that stage.
// Opened over another panel, it hides that panel and brings it back when closed.

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class Text;

class StageListPanel : public Component {
  public:
    Ref<GameObject> grid;  // holds the page's stage buttons
    Ref<Text> pageTitle;
    Ref<GameObject> previous;  // page buttons
    Ref<GameObject> next;
    std::string currentStage;  // marked on its page

    void Open(GameObject* over = nullptr);
    void Close();
    void NextPage();
    void PreviousPage();
    bool IsOpen() const;
    // The codes on the page shown.
    const std::vector<std::string>& PageCodes() const { return pageCodes_; }
    int Page() const { return page_; }
    int PageCount() const { return static_cast<int>(maps_.size()); }
    // Opens a stage of the list; false (with a message on screen) when it cannot be read.
    bool Choose(const std::string& code);

  private:
    void ShowPage(int page);
    std::vector<std::vector<std::string>> maps_;
    std::vector<std::string> pageCodes_;
    int page_ = 0;
    Ref<GameObject> over_;
};

}  // namespace sw
