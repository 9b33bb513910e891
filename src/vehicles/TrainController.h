#pragma once
// Keeps the carriages of a train together: its wagon bodies below the train object and its
// head (tagged "TrainHead"). The train's motion comes from its own bodies and couplings; the
// controller holds the wagons still while the train waits, lets them go when it starts and puts
// them back where they were built when it is reset.

#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class ResetPhysics;

class TrainController : public Component {
  public:
    Vec3 trainDirection{10, 0, 0};
    std::vector<Ref<ResetPhysics>> trainWagon;  // every wagon body below the train object
    Ref<GameObject> trainHead;                  // the object tagged "TrainHead"
    bool trainWorking = false;

    bool IsTrainStarted() const { return trainWorking; }
    void StartTrain();
    void ResetTrain();
    void SetVisible(bool visible);

    void Start() override;

  private:
    void HoldWagons(bool hold);
};

}  // namespace sw
