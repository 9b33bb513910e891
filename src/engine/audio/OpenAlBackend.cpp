/*
 * Plays clips through OpenAL, one device source per voice and one device buffer per clip, shared
 * by the voices that play it. Start uploads the clip if needed and returns a handle; the other
 * calls look that handle up and ignore unknown ones. Release either deletes the source at once or
 * parks it in a draining list, which Tick empties as sounds end. Tick also frees the buffers of
 * clips that no longer exist.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace sw {

namespace {

// Set just before the first device open and never cleared, even if that open fails.
bool g_libraryTouched = false;

// Reports the first error of a call site once per process; a broken driver must not flood
// the log every frame.
void CheckAl(const char* what) {
    ALenum e = alGetError();
    if (e == AL_NO_ERROR) return;
    // One counter serves every call site, so the process logs eight errors in total. Later ones
    // are still fetched, which clears OpenAL's error state.
    static int reported = 0;
    if (reported++ < 8) Log::Warning(std::string("Sound: OpenAL error ") + std::to_string(e) + " in " + what);
}

// Owns the device and context passed in. Voices hold their clip strongly and buffers hold it
// weakly, so an expired clip proves that no playing or draining voice still uses its buffer.
class OpenAlOutput : public AudioBackend {
public:
    OpenAlOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER);
        deviceName_ = n ? n : "default device";
        // Sounds are not placed in space: every source sits on the listener.
        alDistanceModel(AL_NONE);
        // Drops any error left from setup so that a later check does not blame the wrong call.
        alGetError();
    }

    // The order matters: OpenAL refuses to delete a buffer still attached to a source, so sources
    // go first. The context must then stop being current before it is destroyed, and the device
    // closes last.
    ~OpenAlOutput() override {
        for (auto& [h, v] : voices_) DeleteSource(v.source);
        for (auto& d : draining_) DeleteSource(d.source);
        for (auto& [k, b] : buffers_) alDeleteBuffers(1, &b.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    std::string Name() const override { return "OpenAL Soft (" + deviceName_ + ")"; }
    bool HasOutput() const override { return true; }

    // Returns 0 when no voice could be made: a null or empty clip, a failed upload, no free
    // source, or an error while starting.
    VoiceHandle Start(const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
                      const VoiceParams& params) override {
        if (!clip || clip->SampleCount() == 0) return 0;
        ALuint buffer = BufferFor(clip);
        if (!buffer) return 0;
        // OpenAL keeps an error until it is read, so an old one would look like a failure of
        // alGenSources.
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR || !source) return 0;  // out of device voices: tracked silently
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        Apply(source, params);
        // Set after the buffer is attached and before play, so the sound begins at the offset
        // instead of jumping there.
        alSourcef(source, AL_SEC_OFFSET, static_cast<float>(offsetSeconds));
        alSourcePlay(source);
        if (alGetError() != AL_NO_ERROR) {
            CheckAl("starting a sound");
            DeleteSource(source);
            return 0;
        }
        VoiceHandle h = next_++;
        // Handle 0 means no voice, so the counter skips it when it wraps.
        if (next_ == 0) next_ = 1;
        voices_[h] = {source, clip};
        return h;
    }

    void SetParams(VoiceHandle voice, const VoiceParams& params) override {
        if (auto* v = Find(voice)) {
            Apply(v->source, params);
            CheckAl("changing a sound");
        }
    }

    void Seek(VoiceHandle voice, double offsetSeconds) override {
        if (auto* v = Find(voice)) {
            alSourcef(v->source, AL_SEC_OFFSET, static_cast<float>(offsetSeconds));
            CheckAl("seeking a sound");
        }
    }

    void Pause(VoiceHandle voice) override {
        if (auto* v = Find(voice)) alSourcePause(v->source);
    }

    void Resume(VoiceHandle voice) override {
        if (auto* v = Find(voice)) {
            ALint state = 0;
            alGetSourcei(v->source, AL_SOURCE_STATE, &state);
            // Playing a source that is already playing or has stopped would restart it from the
            // beginning, so only a paused one is touched.
            if (state == AL_PAUSED) alSourcePlay(v->source);
        }
    }

    // The handle dies at once, even if the sound rings on: the voice leaves the map and can no
    // longer be changed, paused or counted.
    void Release(VoiceHandle voice, bool letFinish) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        Voice v = std::move(it->second);
        voices_.erase(it);
        ALint state = 0, looping = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        alGetSourcei(v.source, AL_LOOPING, &looping);
        // Only a playing, non-looping sound may drain. A loop would never end by itself, and a
        // paused voice has no handle left to resume it.
        if (letFinish && state == AL_PLAYING && !looping && draining_.size() < kMaxDraining) {
            draining_.push_back(std::move(v));
            return;
        }
        DeleteSource(v.source);
    }

    void SetMasterGain(float gain) override {
        alListenerf(AL_GAIN, gain);
        CheckAl("setting the master volume");
    }

    void Tick() override {
        // Runs before the buffer sweep: erasing a drained voice drops its hold on the clip, so the
        // buffer can go in the same tick.
        draining_.erase(std::remove_if(draining_.begin(), draining_.end(),
                                       [](Voice& v) {
                                           ALint state = 0;
                                           alGetSourcei(v.source, AL_SOURCE_STATE, &state);
                                           // The count goes up before the test: a voice still
                                           // playing survives 29 ticks and is cut on the 30th.
                                           if (state == AL_PLAYING && ++v.drainTicks < kMaxDrainTicks) return false;
                                           DeleteSource(v.source);
                                           return true;
                                       }),
                        draining_.end());
        // A clip nobody holds any more (no voice keeps it either) loses its device copy.
        for (auto it = buffers_.begin(); it != buffers_.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = buffers_.erase(it);
            } else {
                ++it;
            }
        }
        CheckAl("housekeeping");
    }

    int VoiceCount() const override { return static_cast<int>(voices_.size()); }
    int ClipCount() const override { return static_cast<int>(buffers_.size()); }

private:
    // Finished one-shots whose last milliseconds may still be queued at most this many.
    static constexpr size_t kMaxDraining = 64;
    // ...and for at most this many frames (a nearly frozen pitch must not hold one for ever).
    static constexpr int kMaxDrainTicks = 30;

    struct Voice {
        ALuint source = 0;
        std::shared_ptr<const AudioClip> clip;  // keeps the buffer's clip alive while it sounds
        int drainTicks = 0;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    // Stops first because OpenAL rejects a buffer change on a playing source. Detaching then
    // leaves the buffer free to be deleted.
    static void DeleteSource(ALuint source) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }

    // Limits values to what OpenAL accepts: a gain of 1.5 is sent as 1, a pitch of -0.5 as 0.
    static void Apply(ALuint source, const VoiceParams& p) {
        alSourcef(source, AL_GAIN, std::clamp(p.gain, 0.0f, 1.0f));
        alSourcef(source, AL_PITCH, std::max(p.pitch, 0.0f));
        alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    }

    Voice* Find(VoiceHandle h) {
        auto it = voices_.find(h);
        return it == voices_.end() ? nullptr : &it->second;
    }

    // Returns the clip's cached device buffer, or converts and uploads the samples on first use.
    // Returns 0 if the upload fails; nothing is cached then, so the next Start tries again.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers_.find(clip.get());
        if (it != buffers_.end()) {
            if (!it->second.clip.expired()) return it->second.buffer;
            // A new clip at the address of a freed one.
            alDeleteBuffers(1, &it->second.buffer);
            buffers_.erase(it);
        }
        std::vector<int16_t> pcm(clip->Samples().size());
        // Scales to 16 bits symmetrically: 1.0 gives 32767, -1.0 gives -32767, 0.25 gives 8191.75
        // and rounds to 8192. Clamping first keeps louder samples from wrapping round.
        for (size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = static_cast<int16_t>(std::lrint(std::clamp(clip->Samples()[i], -1.0f, 1.0f) * 32767.0f));
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        // OpenAL copies the data during this call, so the temporary vector may go afterwards.
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                     clip->Frequency());
        if (alGetError() != AL_NO_ERROR) {
            Log::Warning("Sound: could not load clip '" + clip->name + "' into the device");
            alDeleteBuffers(1, &buffer);
            alGetError();
            return 0;
        }
        buffers_[clip.get()] = {clip, buffer};
        return buffer;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::string deviceName_;
    std::unordered_map<VoiceHandle, Voice> voices_;
    std::vector<Voice> draining_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    VoiceHandle next_ = 1;
};

}  // namespace

bool OpenAlBackend::LibraryInitialised() { return g_libraryTouched; }

std::unique_ptr<AudioBackend> OpenAlBackend::Open(std::string& whyNot) {
    // OpenAL Soft's own error chatter would bury our one line about running silent; a player
    // who sets ALSOFT_LOGLEVEL still gets theirs.
    if (!g_libraryTouched) setenv("ALSOFT_LOGLEVEL", "0", 0);
    g_libraryTouched = true;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        whyNot = "OpenAL found no output device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        whyNot = "OpenAL could not start on the device";
        // The context belongs to the device, so it is destroyed before the device closes.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // From here the output owns both handles and releases them in its destructor.
    return std::make_unique<OpenAlOutput>(device, context);
}

}  // namespace sw
