/*
 * Keeps the clock of each sound here and mirrors it to a backend voice through a handle, where 0
 * means tracked but unheard. Play and PlayOneShot attach the source to the current AudioSystem and
 * start voices; Advance moves their time, drops the finished ones and lets Sync send changed
 * parameters. The source stays registered while it has voices, and leaves the system when the last
 * one ends or Stop is called.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sw {

AudioSource::~AudioSource() {
    // Normally already stopped by OnDisable/OnDestroy; a source freed without them (its object
    // never woke) must still give its voices back.
    if (system_) {
        if (main_) Release(*main_, false);
        for (Voice& v : oneShots_) Release(v, false);
        system_->Remove(this);
    }
}

// Returns the system to start a voice on, registering this source if needed, or null when the
// sound is refused. Callers must do this before touching main_ or oneShots_, since a change of
// system clears both.
AudioSystem* AudioSource::Attach(const char* what) {
    if (!IsActiveAndEnabled()) {
        Log::Warning(std::string("Sound: ") + what + " on the switched-off AudioSource of '" +
                     (gameObject ? gameObject->name : std::string("?")) + "' was ignored");
        return nullptr;
    }
    AudioSystem* sys = AudioSystem::Current();
    if (!sys) {
        static bool warned = false;
        if (!warned) Log::Warning("Sound: no AudioSystem was added to the engine; sounds do not play");
        warned = true;
        return nullptr;
    }
    if (system_ && system_ != sys) {
        // The system changed under us (tools making a new one): the old voices belong to it.
        if (main_) Release(*main_, false);
        for (Voice& v : oneShots_) Release(v, false);
        main_.reset();
        oneShots_.clear();
        system_->Remove(this);
        system_ = nullptr;
    }
    if (!system_) {
        system_ = sys;
        sys->Add(this);
    }
    return sys;
}

// Unlike Stop, this calls neither the backend nor Remove: the handles are simply forgotten, and
// both of those are left to the caller.
void AudioSource::Detach() {
    if (main_) main_->handle = 0;
    for (Voice& v : oneShots_) v.handle = 0;
    main_.reset();
    oneShots_.clear();
    system_ = nullptr;
}

float AudioSource::Rate() const {
    float r = pitch;
    // A negative time scale counts as 0, so sounds never run backwards. Pitch 1.5 at time scale
    // 0.5 gives 0.75.
    if (followTimeScale) r *= std::max(0.0f, sw::Time::timeScale);
    return r;
}

VoiceParams AudioSource::ParamsFor(const Voice& v, bool isMain) const {
    VoiceParams p;
    p.gain = mute ? 0.0f : std::clamp(volume * v.volumeScale, 0.0f, 1.0f);
    p.pitch = Rate();
    // One-shots ignore the loop flag, otherwise they would never end.
    p.loop = isMain && loop;
    return p;
}

void AudioSource::Release(Voice& v, bool letFinish) {
    if (v.handle && system_) system_->Backend().Release(v.handle, letFinish);
    // Zeroing the handle makes a second Release of the same voice harmless.
    v.handle = 0;
}

void AudioSource::Play() {
    // UnPause also resumes the one-shots that were paused along with the clip.
    if (main_ && main_->paused && main_->clip == clip) {
        UnPause();
        return;
    }
    if (!clip) return;
    AudioSystem* sys = Attach("Play");
    if (!sys) return;
    if (main_) Release(*main_, false);
    Voice v;
    v.clip = clip;
    // The clip may have been swapped for a shorter one since SetTime, hence the min. The start
    // position is used up here, so a refused Play keeps it for the next try.
    v.time = std::min(startTime_, clip->LengthSeconds());
    startTime_ = 0;
    // Remembered so that Sync contacts the backend only when something differs from this.
    v.sent = ParamsFor(v, true);
    v.handle = sys->Backend().Start(v.clip, v.time, v.sent);
    main_ = std::move(v);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("Sound: PlayOneShot without a clip on '" + (gameObject ? gameObject->name : std::string("?")) +
                     "'");
        return;
    }
    AudioSystem* sys = Attach("PlayOneShot");
    if (!sys) return;
    if (static_cast<int>(oneShots_.size()) >= kMaxOneShots) {
        // New one-shots go to the back, so the front is the oldest. It is cut off at once to free
        // its voice.
        Release(oneShots_.front(), false);
        oneShots_.erase(oneShots_.begin());
    }
    Voice v;
    v.clip = std::move(oneShot);
    v.volumeScale = std::isnan(volumeScale) ? 1.0f : std::clamp(volumeScale, 0.0f, 1.0f);
    v.sent = ParamsFor(v, false);
    v.handle = sys->Backend().Start(v.clip, 0, v.sent);
    oneShots_.push_back(std::move(v));
}

void AudioSource::Stop() {
    if (main_) Release(*main_, false);
    for (Voice& v : oneShots_) Release(v, false);
    main_.reset();
    oneShots_.clear();
    startTime_ = 0;
    if (system_) system_->Remove(this);
    system_ = nullptr;
}

void AudioSource::Pause() {
    auto pause = [this](Voice& v) {
        if (v.paused) return;
        // The flag is set even for a voice without a handle, because Advance goes by it to hold
        // the time still.
        v.paused = true;
        if (v.handle && system_) system_->Backend().Pause(v.handle);
    };
    if (main_) pause(*main_);
    for (Voice& v : oneShots_) pause(v);
}

void AudioSource::UnPause() {
    auto resume = [this](Voice& v) {
        if (!v.paused) return;
        v.paused = false;
        if (v.handle && system_) system_->Backend().Resume(v.handle);
    };
    if (main_) resume(*main_);
    for (Voice& v : oneShots_) resume(v);
}

bool AudioSource::IsPlaying() const {
    if (main_ && !main_->paused) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return !v.paused; });
}

bool AudioSource::IsPaused() const {
    // The main clip alone decides when there is one. With it paused and a newer one-shot sounding,
    // both IsPaused and IsPlaying are true.
    if (main_) return main_->paused;
    return !oneShots_.empty() && !IsPlaying();
}

float AudioSource::Time() const { return static_cast<float>(main_ ? main_->time : startTime_); }

void AudioSource::SetTime(float seconds) {
    if (std::isnan(seconds)) return;
    const AudioClip* c = main_ ? main_->clip.get() : clip.get();
    double len = c ? c->LengthSeconds() : 0.0;
    double t = std::clamp(static_cast<double>(seconds), 0.0, len);
    if (!main_) {
        startTime_ = t;
        return;
    }
    // The end of a loop is its beginning. Without looping the position stays at the end, and the
    // next Advance finishes the clip unless it is paused.
    if (loop && t >= len) t = 0;
    main_->time = t;
    if (main_->handle && system_) system_->Backend().Seek(main_->handle, t);
}

void AudioSource::Advance(double realSeconds) {
    double rate = Rate();
    // Done once less than half a sample is left: there is nothing more to hear.
    auto advance = [&](Voice& v, bool looping) {
        if (v.paused) return true;
        v.time += realSeconds * rate;
        double len = v.clip->LengthSeconds();
        if (looping && len > 0) {
            // fmod copes with a step longer than the clip: at 1.9 s of a 2 s loop, a step of 0.3 s
            // lands on 0.2 s.
            if (v.time >= len) v.time = std::fmod(v.time, len);
            return true;
        }
        // An empty clip ends here on its first step, even when looping. At rate 0 the time stands
        // still, so an unfinished sound is held indefinitely.
        return v.time + 0.5 / v.clip->Frequency() < len;
    };
    if (main_ && !advance(*main_, loop)) {
        Release(*main_, true);
        main_.reset();
    }
    // The index moves on only when the voice stays, since erasing shifts the next one into its
    // place.
    for (size_t i = 0; i < oneShots_.size();) {
        if (advance(oneShots_[i], false)) {
            ++i;
        } else {
            Release(oneShots_[i], true);
            oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (!HasVoices()) {
        // The source can thus unregister in the middle of its own Advance, so a caller looping
        // over its sources must allow for that.
        if (system_) system_->Remove(this);
        system_ = nullptr;
        return;
    }
    Sync();
}

void AudioSource::Sync() {
    if (!system_) return;
    auto sync = [this](Voice& v, bool isMain) {
        VoiceParams p = ParamsFor(v, isMain);
        if (p == v.sent) return;
        v.sent = p;
        if (v.handle) system_->Backend().SetParams(v.handle, p);
    };
    if (main_) sync(*main_, true);
    for (Voice& v : oneShots_) sync(v, false);
}

void AudioSource::OnEnable() {
    // PlayOneShot sounds do not come back after a switch off and on; only the clip restarts, from
    // 0, since OnDisable stopped everything.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace sw
