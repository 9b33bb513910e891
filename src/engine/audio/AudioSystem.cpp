/*
 * Owns the one output backend and keeps a list of non-owning source pointers. At frame begin each
 * listed source is advanced, emptied slots are dropped, the master gain is pushed and the backend
 * gets its tick; at render the sources push their late changes. Systems stack: a new one becomes
 * current and its destructor hands the role back.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sw {

namespace {
AudioSystem* g_current = nullptr;

std::unique_ptr<AudioBackend> MakeBackend(AudioMode mode) {
    if (mode == AudioMode::Null) return std::make_unique<SilentBackend>();
    std::string whyNot;
    if (auto device = OpenAlBackend::Open(whyNot)) {
        Log::Write("Sound: playing through " + device->Name());
        return device;
    }
    Log::Warning("Sound: no audio device, running silent (" + whyNot + ")");
    return std::make_unique<SilentBackend>();
}
}  // namespace

AudioSystem::AudioSystem(AudioMode mode) : AudioSystem(MakeBackend(mode)) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<SilentBackend>();
    previous_ = g_current;
    g_current = this;
    SyncMaster();
}

AudioSystem::~AudioSystem() {
    // Sources normally stop when their objects go (before the engine drops its systems); any
    // left over lose their voices here, while the backend still exists.
    for (AudioSource* s : sources_)
        if (s) s->Detach();
    sources_.clear();
    // A system that is no longer the current one leaves the pointer alone.
    if (g_current == this) g_current = previous_;
}

AudioSystem* AudioSystem::Current() { return g_current; }

int AudioSystem::ActiveSourceCount() const {
    return static_cast<int>(std::count_if(sources_.begin(), sources_.end(), [](AudioSource* s) { return s; }));
}

void AudioSystem::Add(AudioSource* s) {
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Remove(AudioSource* s) {
    auto it = std::find(sources_.begin(), sources_.end(), s);
    if (it == sources_.end()) return;
    // During the frame loop the slot is only blanked, because erasing would shift later sources
    // down an index and one would be skipped. Compact drops the blanks afterwards.
    if (iterating_)
        *it = nullptr;
    else
        sources_.erase(it);
}

void AudioSystem::Compact() { sources_.erase(std::remove(sources_.begin(), sources_.end(), nullptr), sources_.end()); }

void AudioSystem::SyncMaster() {
    float g = AudioListener::volume;
    // The member starts at -1, so an ordinary first volume always differs and gets sent.
    if (g == sentMasterGain_) return;
    sentMasterGain_ = g;
    backend_->SetMasterGain(g);
}

void AudioSystem::OnFrameBegin() {
    double dt = std::max(0.0f, Time::unscaledDeltaTime);
    iterating_ = true;
    // Indexed, with the size read again each round, since Advance may add sources and reallocate
    // the vector.
    for (size_t i = 0; i < sources_.size(); ++i)
        if (AudioSource* s = sources_[i]) s->Advance(dt);
    iterating_ = false;
    Compact();
    SyncMaster();
    backend_->Tick();
}

void AudioSystem::OnRender() {
    for (AudioSource* s : sources_) s->Sync();
    SyncMaster();
}

}  // namespace sw
