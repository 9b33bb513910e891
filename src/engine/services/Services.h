#pragma once
// Where the game finds its outside services. Until a provider is installed each has a working
// local one: game services in memory (nothing kept after the session), and remote
// configuration with no values (every look-up gives the caller's default).

#include <memory>

#include "engine/core/Engine.h"
#include "engine/services/GameServices.h"
#include "engine/services/RemoteConfig.h"

namespace sw {

class Services {
  public:
    static GameServices& Games();
    static void SetGames(std::unique_ptr<GameServices> provider);
    static RemoteConfig& Remote();
    static void SetRemote(std::unique_ptr<RemoteConfig> provider);
    // Back to the defaults (tests).
    static void Reset();
};

// Lets the remote configuration hand over a fetch at the start of every frame.
class RemoteConfigSystem : public EngineSystem {
  public:
    void OnFrameBegin() override { Services::Remote().Poll(); }
};

}  // namespace sw
