#pragma once
// The achievements a finished run advances, reported once per run at the end of the result
// sequence: the stage's first completion counts toward its map and toward all maps, the run's
// star gain toward the total-star achievements (once), a first three-star result toward the
// three-star ones, and a passed first stage unlocks its achievement.

#include <string>

#include "engine/core/Engine.h"

namespace sw {

class ProcessDataAchievements : public Component {
  public:
    int CompleteFirstStage = 0;
    std::string numberStage;  // the finished stage's whole map number, e.g. "12"
    std::string NameStage;    // the finished stage's code
    int penambahanStar = 0;   // the run's star gain
    bool Increas3StarCount = false;

    void Start() override;
    void LogIn();
    void ExcuteAllOreder();
    void UpdateCompleteAllStageInMap();
    void CompleteThisMap();
    void AchievCompleteMap(int map);
    void AchievCompleteMapTotal();
    void UpdateGetTotalStar() { AchivGetTotalStar(); }
    void AchivGetTotalStar();
    void UpdateTotalStageGet3Star();
    void AchivGet3StarinStage();
    void FirstStage();
    void AchivFirstStage();
};

}  // namespace sw
