#pragma once
// Plays a replay in the window: the stage is loaded, the bridge drawn and the run started the
// way the replay was recorded (StageSession), then watched on a timeline: pause, a step at a
// time, 0.25x to 4x, and a slider to scrub. The camera stays the player's. Scrubbing back
// re-simulates from the start up to that step with drawing off (the physics keeps no snapshots,
// and a run is short: a few hundred steps); scrubbing on runs the steps from where it stands.
// When the re-simulated run is decided it is checked against the replay once more.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "content/Replay.h"
#include "content/StageSession.h"
#include "engine/core/Engine.h"

namespace sw {

class Slider;
class Text;

class ReplayPlayer : public Component {
  public:
    Replay replay;
    StageData stage;
    std::string where;  // names the replay in messages
    // Set when the replay is of a run the player has just made in this window: a different end
    // is then told as "not your run". Closing calls onClose (none: no close button).
    bool ofLiveRun = false;
    std::function<void()> onClose;

    static constexpr float kSpeeds[] = {0.25f, 0.5f, 1, 2, 4};
    int speed = 2;  // index into kSpeeds
    bool paused = false;

    Ref<Text> timeLabel, speedLabel, statusLabel, pauseLabel, noteLabel;
    Ref<Slider> slider;
    Ref<GameObject> closeButton;

    // Steps of the run so far, and where the timeline ends: a second past the decision.
    int Step() const;
    int EndStep() const { return replay.steps + 50; }
    // Whether the run decided as the replay records (set once it was decided).
    bool Checked() const { return checked_; }
    const std::string& Status() const { return status_; }

    // Loads, draws and starts the run: frames of their own, so never inside a frame.
    void Begin();
    // To that step of the run, after this frame (re-simulating from the start when it is behind).
    void Seek(int step);
    void TogglePause();
    void Faster();
    void Slower();
    void StepOnce();
    // Writes the replay to replays/<stage>-<n>.json in the data folder; the path, or why not.
    bool SaveCopy(std::filesystem::path& file, std::string& error);
    // Back to where the replay was opened from (after this frame).
    void Close();

    void Update() override;

    static ReplayPlayer* Current();

  private:
    void SeekNow(int step);
    void ApplySpeed();

    std::unique_ptr<StageSession> session_;
    bool checked_ = false;
    bool seeking_ = false;
    std::string status_;
};

// Opens the replay's timeline and plays it from the start (in the window's scene building).
ReplayPlayer* PlayReplay(const Replay& replay, const StageData& stage, const std::string& where);

}  // namespace sw
