#pragma once
// The game's sounds, made in code: no sound files ship with the game. Every clip is mono at
// kSampleRate, deterministic for a seed (the same seed always gives the same samples), free of
// DC, with its peak below full scale. One-shots open and close on silence; loops join end to
// start without a click and begin on a zero crossing, so starting one does not pop either.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

class AudioClip;

class SoundSynth {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr uint32_t kDefaultSeed = 1;

    // Interface tap, ~30 ms.
    static std::shared_ptr<AudioClip> Click(uint32_t seed = kDefaultSeed);
    // A beam placed: a bright rising blip.
    static std::shared_ptr<AudioClip> Create(uint32_t seed = kDefaultSeed);
    // A beam removed: a falling blip.
    static std::shared_ptr<AudioClip> Delete(uint32_t seed = kDefaultSeed);
    // Not allowed (over budget, no anchor): a low double buzz.
    static std::shared_ptr<AudioClip> Refuse(uint32_t seed = kDefaultSeed);
    // A member snapping: a crack, a crunch and a ringing of steel, ~0.6 s.
    static std::shared_ptr<AudioClip> MetalBreak(uint32_t seed = kDefaultSeed);
    // Engine loops, from high and smooth to low and lumpy.
    static std::shared_ptr<AudioClip> CarEngine(uint32_t seed = kDefaultSeed);
    static std::shared_ptr<AudioClip> TruckEngine(uint32_t seed = kDefaultSeed);
    static std::shared_ptr<AudioClip> TractorEngine(uint32_t seed = kDefaultSeed);
    // River under the bridge: a few seconds of lapping water, looped.
    static std::shared_ptr<AudioClip> Water(uint32_t seed = kDefaultSeed);
    // The menu's music bed: four gentle bars, looped.
    static std::shared_ptr<AudioClip> MenuMusic(uint32_t seed = kDefaultSeed);

    // By name: "click", "create", "delete", "refuse", "metal_break", "car", "truck",
    // "tractor", "water", "menu_music". nullptr for any other name. The clip's name is the same string.
    static std::shared_ptr<AudioClip> Make(std::string_view name, uint32_t seed = kDefaultSeed);
    static const std::vector<std::string>& Names();
    // Whether the named sound is meant to be played with loop on.
    static bool IsLoop(std::string_view name);
};

}  // namespace sw
