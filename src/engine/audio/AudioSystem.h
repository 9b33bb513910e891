#pragma once
// The sound system of the engine: owns the output and moves every playing AudioSource along
// the frame clock. Add one per engine, before building objects that play on awake:
//
//     engine.AddSystem<AudioSystem>(headless ? AudioMode::Null : AudioMode::Device);
//
// Device opens the default sound device; when there is none it logs one line ("Sound: no
// audio device, running silent") and carries on with the null device. Null never touches
// OpenAL at all. Either way sources behave the same; only the speakers differ.

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace sw {

class AudioSource;

enum class AudioMode { Device, Null };

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(AudioMode mode);
    // Any output, e.g. a SilentBackend that tests read back.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system sources play through (the latest made that still exists), or nullptr.
    static AudioSystem* Current();

    AudioBackend& Backend() const { return *backend_; }
    // False when nothing reaches speakers (Null, or Device without a device).
    bool HasOutput() const { return backend_->HasOutput(); }
    // Sources with at least one sound going (playing or paused).
    int ActiveSourceCount() const;

    // Frame begin: advances sounds by the real frame time, ends finished one-shots, applies
    // changes. Render: applies changes made during the frame's updates.
    void OnFrameBegin() override;
    void OnRender() override;

private:
    friend class AudioSource;
    void Add(AudioSource* s);
    void Remove(AudioSource* s);
    void SyncMaster();
    void Compact();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    AudioSystem* previous_ = nullptr;
    float sentMasterGain_ = -1;
    bool iterating_ = false;
};

}  // namespace sw
