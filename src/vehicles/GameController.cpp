/*
 * Polls the bench keys once per frame and passes each press to the car list, the stand, the help
 * text or SlowMotion. Start selects the first car and resets the time scale to 1 before publishing
 * the bench through Instance.
 */
#include "vehicles/GameController.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/Text.h"
#include "vehicles/CarController.h"
#include "vehicles/InteractionStand.h"
#include "vehicles/SlowMotion.h"

namespace sw {

std::string GameController::TimeScaleLabel(float scale) {
    // "#0.#": one decimal at most, none when it is whole.
    float rounded = std::round(scale * 10) / 10;
    char buf[32];
    // Tested after rounding, so 1.96 prints as 2 and not as 2.0.
    if (rounded == std::floor(rounded))
        std::snprintf(buf, sizeof buf, "%.0f", rounded);
    else
        std::snprintf(buf, sizeof buf, "%.1f", rounded);
    return std::string("Time scale: ") + buf;
}

void GameController::Start() {
    CurrentCarIndex = 0;
    SelectCar(0);
    FixedDeltaTimeStart = Time::fixedDeltaTime;
    SetTimeScale(1);
    Instance = this;
}

void GameController::OnDestroy() {
    // A bench that has since replaced this one in Instance stays registered.
    if (Instance == this) Instance = nullptr;
}

void GameController::SelectCar(int index) {
    if (Cars.empty()) return;
    // An index outside the list becomes 0, so with three cars the step from 2 to 3 wraps to the
    // first.
    CurrentCarIndex = index < static_cast<int>(Cars.size()) && index >= 0 ? index : 0;
    CurrentCar = Cars[CurrentCarIndex];
    // Cars selected earlier stay enabled.
    if (CurrentCar) CurrentCar->SetEnable(true);
}

void GameController::SetTimeScale(float newScale) {
    SlowMotion::SetTimeScale(newScale);
    if (TimeScaleText) TimeScaleText->text = TimeScaleLabel(SlowMotion::TimeScale());
}

void GameController::Update() {
    if (Input::GetKeyDown(ShowHideHelp) && HelpText) HelpText->SetActive(!HelpText->ActiveSelf());
    if (Input::GetKeyDown(SetNextCar)) SelectCar(CurrentCarIndex + 1);
    const float now = SlowMotion::TimeScale();
    // MoveTowards stops at the limit: 1.9 plus a step of 0.2 gives 2.
    if (Input::GetKeyDown(PlusTimeScale)) SetTimeScale(Mathf::MoveTowards(now, MaxTimeScale, TimeStepScale));
    // Reads the scale again because the plus key may have changed it in this same frame.
    if (Input::GetKeyDown(MinusTimeScale))
        SetTimeScale(Mathf::MoveTowards(SlowMotion::TimeScale(), MinTimeScale, TimeStepScale));
    if (Input::GetKeyDown(InteractionKey) && Stand) Stand->SetNextRegime();
}

}  // namespace sw
