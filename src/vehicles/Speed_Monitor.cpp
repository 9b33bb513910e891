/*
 * Samples the vehicle each frame in Update, while a coroutine copies the figures to the labels
 * every 0.2 s. Start finds the vehicle only if record_speed is already set, so raising the flag
 * later has no effect.
 */
#include "vehicles/Speed_Monitor.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "vehicles/CarControl_Connect.h"
#include "vehicles/NewPower.h"

namespace sw {

std::string Speed_Monitor::OneDecimal(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

void Speed_Monitor::Start() {
    if (!record_speed) return;
    EngineScript = FindObjectOfType<CarControl_Connect>();
    if (EngineScript) {
        Engine_X2 = EngineScript->GetComponent<NewPower>();
        originalPos = EngineScript->transform->Position();
    }
    RefreshLabels();
    StartCoroutine(RefreshEvery(0.2f), "RefreshLabels");
}

Routine Speed_Monitor::RefreshEvery(float seconds) {
    for (;;) {
        co_await WaitForSeconds{seconds};
        RefreshLabels();
    }
}

void Speed_Monitor::RefreshLabels() {
    if (Text_Max_Speed) Text_Max_Speed->text = "Max = " + OneDecimal(Max_Speed);
    if (Text_Avg_Speed) Text_Avg_Speed->text = "Avg. = " + OneDecimal(Avg_Speed);
    if (Text_Current_Speed) Text_Current_Speed->text = "Speed = " + OneDecimal(Current_Speed);
}

void Speed_Monitor::Update() {
    if (!record_speed || !EngineScript) return;
    if (EngineScript->IgnitionEngine) {
        time += Time::deltaTime;
        // The distance as the previous frame left it.
        Avg_Speed = totaldistance / time;
        Current_Speed = EngineScript->Speed;
        Max_Speed = std::max(Max_Speed, EngineScript->Speed);
    } else if (!Engine_X2 || !Engine_X2->Finished) {
        time = 0;
        totaldistance = 0;
        Current_Speed = 0;
        Max_Speed = 0;
        Avg_Speed = 0;
    }
    latestPos = EngineScript->transform->Position();
    // Only world x counts, measured from the position at Start: from x = 4 to x = 34 is 30 units,
    // which over 10 s gives an average of 3.0.
    totaldistance = latestPos.x - originalPos.x;
}

}  // namespace sw
